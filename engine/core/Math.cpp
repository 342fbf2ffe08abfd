/*
 * Converts rotations between quaternions, Euler angles and facing directions, and blends between
 * two of them. RotateTowards turns a limit in degrees into a fraction of the whole angle and
 * leaves the blending to Slerp. The formulas expect unit quaternions.
 */
#include "engine/core/Math.h"

namespace engine {

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Y * X * Z. Rotation matrix terms of this quaternion:
    float xx = x * x, yy = y * y, zz = z * z;
    float xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
    float m12 = 2.0f * (yz - wx);  // row 1, column 2
    // Rounding can push the sine just past 1, where asin would give NaN.
    float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // Within about 0.26 degrees of straight up or down, Y and Z turn about nearly the same axis
    // and cannot be told apart. The other branch gives the whole turn to Y and sets Z to 0.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(2.0f * (xz + wy), 1.0f - 2.0f * (xx + yy));
        ez = std::atan2(2.0f * (xy + wz), 1.0f - 2.0f * (xx + zz));
    } else {
        ey = std::atan2(-2.0f * (xz - wy), 1.0f - 2.0f * (yy + zz));
        ez = 0.0f;
    }
    // fmod keeps the sign, so -30 becomes 330. Values a hair under 360 become 0, so that rounding
    // noise around zero does not read as a full turn.
    auto wrap = [](float deg) {
        float r = std::fmod(deg, 360.0f);
        if (r < 0) r += 360.0f;
        if (r >= 359.9999f) r = 0.0f;
        return r;
    };
    return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    // normalized() gives an exact zero for a vector too short to have a direction, so comparing
    // with 0 is enough.
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    // Looking along the up vector leaves no sideways axis, so +z stands in for up.
    if (r.sqrMagnitude() == 0.0f) r = Vector3::Cross(Vector3::forward(), f).normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // The branches choose a component large enough that the divisor s, four times that component,
    // stays at about 2 or more. Facing backwards gives a diagonal of -1, 1, -1: the trace is -1,
    // the third branch runs, s is 4 and y is 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = bIn;
    float d = Dot(a, b);
    // A quaternion and its negative are the same rotation; flipping one makes the blend take the
    // shorter way round.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(th) approaches zero and the division below loses precision,
    // so a straight blend, brought back to unit length, is used.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Also keeps the division below from dividing by zero.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; with 10 to go, t is capped at 1 and the
    // turn ends on the target.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine
