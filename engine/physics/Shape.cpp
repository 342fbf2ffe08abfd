#include "engine/physics/Shape.h"

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>

namespace engine {
namespace {

float Dot(Vector3 a, Vector3 b) {
    return Vector3::Dot(a, b);
}
float At(Vector3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

[[gnu::always_inline]] inline Vector3 ToLocal(const Shape& box, Vector3 p) {
    Vector3 d = p - box.center;
    return {Dot(d, box.axis[0]), Dot(d, box.axis[1]), Dot(d, box.axis[2])};
}
// ToLocal of both ends of a rounded volume's segment, by the same sums in four lanes: lane i of each row of
// products is one term of the dot product with the box's axis i, and the rows are added x, then y, then z,
// as Dot adds them, so every lane rounds as ToLocal does. Each load takes the float after a point too (still
// inside the shape); that lane is never broadcast, and the axes' rows are transposed against a zero row.
static_assert(std::is_standard_layout_v<Shape> &&
              offsetof(Shape, axis) + 3 * sizeof(Vector3) + sizeof(float) <= sizeof(Shape) &&
              offsetof(Shape, halfExtents) + sizeof(float[4]) <= sizeof(Shape) &&
              offsetof(Shape, p1) + sizeof(float[4]) <= sizeof(Shape) &&
              offsetof(Shape, center) + sizeof(float[4]) <= sizeof(Shape) && sizeof(Vector3) == 12);
[[gnu::always_inline]] inline __m128 ShapeLanes(const Shape& s, size_t offset) {
    __m128 v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&s) + offset, sizeof v);
    return v;
}
struct LocalEnds {
    __m128 p0, p1;  // the ends in the box's frame; the fourth lane is of no meaning
};
[[gnu::always_inline]] inline LocalEnds EndsToLocalLanes(const Shape& box, const Shape& r) {
    __m128 x = ShapeLanes(box, offsetof(Shape, axis));
    __m128 y = ShapeLanes(box, offsetof(Shape, axis) + sizeof(Vector3));
    __m128 z = ShapeLanes(box, offsetof(Shape, axis) + 2 * sizeof(Vector3));
    __m128 w = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(x, y, z, w);  // x: the axes' x components, y their y, z their z
    const __m128 c = ShapeLanes(box, offsetof(Shape, center));
    auto local = [&](size_t offset) {
        const __m128 d = _mm_sub_ps(ShapeLanes(r, offset), c);
        return _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(d, d, _MM_SHUFFLE(0, 0, 0, 0)), x),
                                     _mm_mul_ps(_mm_shuffle_ps(d, d, _MM_SHUFFLE(1, 1, 1, 1)), y)),
                          _mm_mul_ps(_mm_shuffle_ps(d, d, _MM_SHUFFLE(2, 2, 2, 2)), z));
    };
    return {local(offsetof(Shape, p0)), local(offsetof(Shape, p1))};
}
[[gnu::always_inline]] inline Vector3 LanesToVector(__m128 v) {
    float f[4];
    _mm_storeu_ps(f, v);
    return {f[0], f[1], f[2]};
}
[[gnu::always_inline]] inline void EndsToLocal(const Shape& box, const Shape& r, Vector3& l0, Vector3& l1) {
    const LocalEnds ends = EndsToLocalLanes(box, r);
    l0 = LanesToVector(ends.p0);
    l1 = LanesToVector(ends.p1);
}
Vector3 LocalDirToWorld(const Shape& box, Vector3 l) {
    return box.axis[0] * l.x + box.axis[1] * l.y + box.axis[2] * l.z;
}
Vector3 ToWorld(const Shape& box, Vector3 l) {
    return box.center + LocalDirToWorld(box, l);
}
Vector3 ClampToBox(Vector3 l, Vector3 h) {
    return {std::clamp(l.x, -h.x, h.x), std::clamp(l.y, -h.y, h.y), std::clamp(l.z, -h.z, h.z)};
}

// Parameter in [0, 1] of the point of segment a–b nearest to p.
float ClosestT(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float l2 = ab.sqrMagnitude();
    if (l2 <= 0.0f) return 0.0f;
    return std::clamp(Dot(p - a, ab) / l2, 0.0f, 1.0f);
}
Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    return a + (b - a) * ClosestT(p, a, b);
}

// The nearest points of segments p1–q1 and p2–q2.
// In line: the touching test and the pushes between soldiers ask it millions of times a battle.
[[gnu::always_inline]] inline void ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2,
                                                         Vector3& c1, Vector3& c2) {
    constexpr float kTiny = 1e-12f;
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kTiny && e <= kTiny) {
        s = t = 0.0f;
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Dot(d1, d2);
            float denom = a * e - b * b;
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// How far v lies beyond [-h, h]: never negative, never NaN.
[[gnu::always_inline]] inline float Excess(float v, float h) {
    return v > h ? v - h : (v < -h ? -h - v : 0.0f);
}

// Squared distance from a point to the box [-h, h] (in the box's frame) by the searches' sums: Excess in each
// lane (both tests false, NaN included, leave +0), squared, and added x, y, z in turn.
[[gnu::always_inline]] inline float PointBoxDist2Lanes(__m128 p, __m128 h) {
    const __m128 negH = _mm_xor_ps(h, _mm_set1_ps(-0.0f));
    const __m128 above = _mm_and_ps(_mm_cmpgt_ps(p, h), _mm_sub_ps(p, h));
    const __m128 below = _mm_and_ps(_mm_cmplt_ps(p, negH), _mm_sub_ps(negH, p));
    const __m128 e = _mm_or_ps(above, below);
    float q[4];
    _mm_storeu_ps(q, _mm_mul_ps(e, e));
    return (q[0] + q[1]) + q[2];
}

// Squared distance from the point a + t·d to the box [-h, h] (all in the box's frame).
float LocalPointBoxDist2(Vector3 a, Vector3 d, float t, Vector3 h) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float v = At(a, i) + t * At(d, i), hi = At(h, i);
        float e = v > hi ? v - hi : (v < -hi ? -hi - v : 0.0f);
        sum += e * e;
    }
    return sum;
}

struct SegmentBoxResult {
    float t;
    float dist2;
};

// The point of segment a + t·d (t in [0, 1]) nearest to the box [-h, h], in the box's frame. The squared
// distance is a quadratic of t between the parameters where the segment crosses a face plane, so its
// minimum is found exactly on each piece.
SegmentBoxResult SegmentBoxLocal(Vector3 a, Vector3 d, Vector3 h) {
    float ts[8];
    int n = 0;
    ts[n++] = 0.0f;
    ts[n++] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        float di = At(d, i);
        if (di == 0.0f) continue;
        for (float plane : {-At(h, i), At(h, i)}) {
            float t = (plane - At(a, i)) / di;
            if (t > 0.0f && t < 1.0f) ts[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i)  // at most eight values
        for (int j = i; j > 0 && ts[j] < ts[j - 1]; --j) std::swap(ts[j], ts[j - 1]);
    SegmentBoxResult best{0.0f, LocalPointBoxDist2(a, d, 0.0f, h)};
    auto consider = [&](float t) {
        float f = LocalPointBoxDist2(a, d, t, h);
        if (f < best.dist2) best = {t, f};
    };
    for (int k = 1; k < n; ++k) consider(ts[k]);
    for (int k = 0; k + 1 < n; ++k) {
        float t0 = ts[k], t1 = ts[k + 1];
        if (!(t1 > t0)) continue;
        float tm = 0.5f * (t0 + t1);
        float qa = 0.0f, qb = 0.0f;  // f(t) = qa·t² + 2·qb·t + c on this piece
        for (int i = 0; i < 3; ++i) {
            float ai = At(a, i), di = At(d, i), hi = At(h, i);
            float v = ai + tm * di;
            float alpha, beta;
            if (v > hi) {
                alpha = ai - hi;
                beta = di;
            } else if (v < -hi) {
                alpha = -hi - ai;
                beta = -di;
            } else {
                continue;
            }
            qa += beta * beta;
            qb += alpha * beta;
        }
        if (qa > 0.0f) consider(std::clamp(-qb / qa, t0, t1));
    }
    return best;
}

// SegmentBoxLocal for a segment that runs along the box's axis K only (the other two components of d are
// zero, or all three are). Off axis K the point is the same at every t, so those axes add the same squared
// excess wherever it is; each value below is formed by the same operations, in the same order, as the general
// search forms it, so the result is the same to the bit. That needs every t to be finite, which holds while
// the fixed excesses and d[K]² are finite; otherwise `ok` turns false and the caller takes the general
// search. It stops at the first value within `enough`, as a test against a distance needs no more.
template <int K>
[[gnu::always_inline]] inline SegmentBoxResult SegmentAlongAxis(const Vector3& a, const Vector3& d,
                                                                const Vector3& h, float enough, bool& ok) {
    constexpr float kMax = std::numeric_limits<float>::max();
    const float ak = At(a, K), dk = At(d, K), hk = At(h, K);
    float fixed[3] = {Excess(a.x, h.x), Excess(a.y, h.y), Excess(a.z, h.z)};
    for (float& f : fixed) f *= f;
    // The general sum starts at 0, and 0 + q[0] is q[0] as q[0] >= +0.
    auto sum = [&](float qk) {
        float q[3] = {fixed[0], fixed[1], fixed[2]};
        q[K] = qk;
        return (q[0] + q[1]) + q[2];
    };
    ok = sum(0.0f) <= kMax && dk * dk <= kMax;
    if (!ok) return {};
    auto excess2 = [&](float t) {
        float e = Excess(ak + t * dk, hk);
        return sum(e * e);
    };
    // At t = 0 the point is `a`, whose excess along K is fixed[K].
    SegmentBoxResult best{0.0f, sum(fixed[K])};
    if (best.dist2 <= enough) return best;
    // Starting level with the box along K, or beyond it and not heading back, the excess along K never falls
    // below its value at t = 0, and a rounded sum does not fall when a term grows: no later value can be
    // smaller, and the search would keep t = 0.
    if (fixed[K] == 0.0f || (ak > hk ? dk >= 0.0f : dk <= 0.0f)) return best;
    float ts[4];
    int n = 0;
    ts[n++] = 0.0f;
    ts[n++] = 1.0f;
    if (dk != 0.0f) {
        for (float plane : {-hk, hk}) {
            float t = (plane - ak) / dk;
            if (t > 0.0f && t < 1.0f) ts[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && ts[j] < ts[j - 1]; --j) std::swap(ts[j], ts[j - 1]);
    auto consider = [&](float t) {
        float f = excess2(t);
        if (f < best.dist2) best = {t, f};
        return f <= enough;
    };
    for (int k = 1; k < n; ++k)
        if (consider(ts[k])) return best;
    for (int k = 0; k + 1 < n; ++k) {
        float t0 = ts[k], t1 = ts[k + 1];
        if (!(t1 > t0)) continue;
        float v = ak + 0.5f * (t0 + t1) * dk;
        float alpha, beta;
        if (v > hk) {
            alpha = ak - hk;
            beta = dk;
        } else if (v < -hk) {
            alpha = -hk - ak;
            beta = -dk;
        } else {
            continue;  // inside along K: the fixed axes alone, flat over the piece
        }
        // The fixed axes add (+-0)² to qa and excess·(+-0) to qb: nothing, or a zero whose sign cannot
        // matter.
        float qa = beta * beta, qb = alpha * beta;
        if (qa > 0.0f && consider(std::clamp(-qb / qa, t0, t1))) return best;
    }
    return best;
}

// SegmentBoxLocal, by the short way when the segment runs along one axis of the box (a capsule standing up
// in an upright box) or is a point (a sphere). Stops at a distance within `enough`, as SegmentAlongAxis.
[[gnu::always_inline]] inline SegmentBoxResult SegmentBox(const Vector3& a, const Vector3& d,
                                                          const Vector3& h, float enough) {
    bool ok = false;
    SegmentBoxResult r;
    if (d.y == 0.0f && d.z == 0.0f)
        r = SegmentAlongAxis<0>(a, d, h, enough, ok);
    else if (d.x == 0.0f && d.z == 0.0f)
        r = SegmentAlongAxis<1>(a, d, h, enough, ok);
    else if (d.x == 0.0f && d.y == 0.0f)
        r = SegmentAlongAxis<2>(a, d, h, enough, ok);
    if (ok) return r;
    if (enough >= 0.0f) {  // most overlaps show at an end already (a capsule standing on the floor)
        float f = LocalPointBoxDist2(a, d, 0.0f, h);
        if (f <= enough) return {0.0f, f};
        f = LocalPointBoxDist2(a, d, 1.0f, h);
        if (f <= enough) return {1.0f, f};
    }
    return SegmentBoxLocal(a, d, h);
}

std::optional<float> RaySphere(Vector3 o, Vector3 d, Vector3 c, float r) {
    Vector3 m = o - c;
    float b = Dot(m, d);
    float cc = Dot(m, m) - r * r;
    if (cc > 0.0f && b > 0.0f) return std::nullopt;
    float disc = b * b - cc;
    if (disc < 0.0f) return std::nullopt;
    return std::max(0.0f, -b - std::sqrt(disc));
}

// Separating-axis test of two boxes; with `out`, also the axis of least overlap.
bool BoxBox(const Shape& A, const Shape& B, float margin, Shape::Penetration* out) {
    if (A.aligned && B.aligned && !out) {
        Bounds a = A.bounds(), b = B.bounds();
        a.extents += Vector3(margin, margin, margin);
        return a.Intersects(b);
    }
    // R[i][j] = A's axis i in B's axis j; t = B's centre from A's, in A's frame.
    float R[3][3], AbsR[3][3], t[3];
    Vector3 tw = B.center - A.center;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Dot(A.axis[i], B.axis[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;  // keeps near-parallel edges from a false separation
        }
        t[i] = Dot(tw, A.axis[i]);
    }
    float a[3] = {A.halfExtents.x, A.halfExtents.y, A.halfExtents.z};
    float b[3] = {B.halfExtents.x, B.halfExtents.y, B.halfExtents.z};
    float bestDepth = std::numeric_limits<float>::infinity();
    Vector3 bestNormal = Vector3::up();
    // One axis: `proj` is the centres' distance along it, `len` its length.
    auto separated = [&](float proj, float ra, float rb, float len, auto axisInWorld) {
        if (std::fabs(proj) > ra + rb + margin * len) return true;
        if (out && len > 1e-3f) {
            float depth = (ra + rb - std::fabs(proj)) / len;
            if (depth < bestDepth) {
                bestDepth = depth;
                bestNormal = axisInWorld() / len * (proj > 0.0f ? -1.0f : 1.0f);
            }
        }
        return false;
    };
    for (int i = 0; i < 3; ++i) {
        float rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
        if (separated(t[i], a[i], rb, 1.0f, [&] { return A.axis[i]; })) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j];
        float proj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (separated(proj, ra, b[j], 1.0f, [&] { return B.axis[j]; })) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float len2 = 1.0f - R[i][j] * R[i][j];
            if (len2 < 1e-6f) continue;  // edges nearly parallel: the face axes decide
            float ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
            float rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
            float proj = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            float len = (margin > 0.0f || out) ? std::sqrt(len2) : 0.0f;
            if (separated(proj, ra, rb, len, [&] { return Vector3::Cross(A.axis[i], B.axis[j]); }))
                return false;
        }
    }
    if (out) {
        out->normal = bestNormal;
        out->depth = bestDepth;
        out->point = B.ClosestPoint(A.center);
    }
    return true;
}

// BoxBox without `out`, by the same arithmetic: two aligned boxes compare their bounds in place, from the
// extents Box() keeps, and the separating axes are unrolled, without the bookkeeping of the deepest axis.
bool BoxesOverlap(const Shape& A, const Shape& B, float margin) {
    if (A.aligned && B.aligned) {
        for (int k = 0; k < 3; ++k) {
            float ea = At(A.boundsExtents, k) + margin, eb = At(B.boundsExtents, k);
            float ca = At(A.center, k), cb = At(B.center, k);
            if (!(ca - ea <= cb + eb && ca + ea >= cb - eb)) return false;
        }
        return true;
    }
    float R[3][3], AbsR[3][3], t[3];
    Vector3 tw = B.center - A.center;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Dot(A.axis[i], B.axis[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
        t[i] = Dot(tw, A.axis[i]);
    }
    const float a[3] = {A.halfExtents.x, A.halfExtents.y, A.halfExtents.z};
    const float b[3] = {B.halfExtents.x, B.halfExtents.y, B.halfExtents.z};
    for (int i = 0; i < 3; ++i) {
        float rb = b[0] * AbsR[i][0] + b[1] * AbsR[i][1] + b[2] * AbsR[i][2];
        if (std::fabs(t[i]) > a[i] + rb + margin) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = a[0] * AbsR[0][j] + a[1] * AbsR[1][j] + a[2] * AbsR[2][j];
        float proj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(proj) > ra + b[j] + margin) return false;
    }
    constexpr int kNext[3] = {1, 2, 0}, kAfter[3] = {2, 0, 1};
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
        const int i1 = kNext[i], i2 = kAfter[i];
#pragma GCC unroll 3
        for (int j = 0; j < 3; ++j) {
            const int j1 = kNext[j], j2 = kAfter[j];
            float len2 = 1.0f - R[i][j] * R[i][j];
            if (len2 < 1e-6f) continue;
            float ra = a[i1] * AbsR[i2][j] + a[i2] * AbsR[i1][j];
            float rb = b[j1] * AbsR[i][j2] + b[j2] * AbsR[i][j1];
            float proj = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            float len = margin > 0.0f ? std::sqrt(len2) : 0.0f;
            if (std::fabs(proj) > ra + rb + margin * len) return false;
        }
    }
    return true;
}

// `point`: whether to work out the contact point too; the normal and the depth are the same either way.
template <bool point>
std::optional<Shape::Penetration> RoundedRounded(const Shape& a, const Shape& b, float margin) {
    Vector3 ca, cb;
    ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, ca, cb);
    Vector3 d = ca - cb;
    float reach = a.radius + b.radius;
    float dist2 = d.sqrMagnitude();
    if (dist2 > (reach + margin) * (reach + margin)) return std::nullopt;
    float dist = std::sqrt(dist2);
    Vector3 n = dist > 1e-6f ? d / dist : Vector3::up();
    if constexpr (!point) return Shape::Penetration{n, reach - dist, {}};
    return Shape::Penetration{n, reach - dist, cb + n * b.radius};
}

// The shortcuts are chosen when compiled: the step calls the short way millions of times.
template <bool shortcuts, bool point>
std::optional<Shape::Penetration> RoundedBox(const Shape& a, const Shape& box, float margin) {
    Vector3 la, lb;
    if constexpr (shortcuts) {
        EndsToLocal(box, a, la, lb);
    } else {
        la = ToLocal(box, a.p0);
        lb = ToLocal(box, a.p1);
    }
    Vector3 ld = lb - la;
    Vector3 h = box.halfExtents;
    SegmentBoxResult sb = shortcuts ? SegmentBox(la, ld, h, -std::numeric_limits<float>::infinity())
                                    : SegmentBoxLocal(la, ld, h);
    float reach = a.radius + margin;
    if (sb.dist2 > reach * reach) return std::nullopt;
    Vector3 p = la + ld * sb.t;
    Vector3 q = ClampToBox(p, h);
    if (sb.dist2 > 1e-12f) {
        float dist = std::sqrt(sb.dist2);
        Vector3 n = LocalDirToWorld(box, (p - q) / dist);
        if constexpr (!point) return Shape::Penetration{n, a.radius - dist, {}};
        return Shape::Penetration{n, a.radius - dist, ToWorld(box, q)};
    }
    // The segment reaches into the box: push out across the face that needs the least travel.
    float bestDepth = std::numeric_limits<float>::infinity();
    Vector3 bestNormal = box.axis[1];
    for (int i = 0; i < 3; ++i) {
        float s0 = At(la, i), s1 = At(la, i) + At(ld, i), hi = At(h, i);
        float smin = std::min(s0, s1), smax = std::max(s0, s1);
        float up = hi - smin + a.radius;
        float down = smax + hi + a.radius;
        if (up < bestDepth) {
            bestDepth = up;
            bestNormal = box.axis[i];
        }
        if (down < bestDepth) {
            bestDepth = down;
            bestNormal = -box.axis[i];
        }
    }
    return Shape::Penetration{bestNormal, bestDepth, ToWorld(box, q)};
}

}  // namespace

Shape Shape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    Shape s;
    s.kind = Kind::Box;
    s.center = center;
    Quaternion q = rotation.Normalized();
    s.axis[0] = q * Vector3::right();
    s.axis[1] = q * Vector3::up();
    s.axis[2] = q * Vector3::forward();
    auto onAWorldAxis = [](Vector3 v) {
        float x = std::fabs(v.x), y = std::fabs(v.y), z = std::fabs(v.z);
        return (x > 1.0f - 1e-6f && y < 1e-6f && z < 1e-6f) || (y > 1.0f - 1e-6f && x < 1e-6f && z < 1e-6f) ||
               (z > 1.0f - 1e-6f && x < 1e-6f && y < 1e-6f);
    };
    s.aligned = onAWorldAxis(s.axis[0]) && onAWorldAxis(s.axis[1]) && onAWorldAxis(s.axis[2]);
    s.halfExtents = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    for (int k = 0; k < 3; ++k) {
        float hk = At(s.halfExtents, k);
        s.boundsExtents.x += std::fabs(s.axis[k].x) * hk;
        s.boundsExtents.y += std::fabs(s.axis[k].y) * hk;
        s.boundsExtents.z += std::fabs(s.axis[k].z) * hk;
    }
    s.p0 = s.p1 = center;
    return s;
}

Shape Shape::Sphere(Vector3 center, float radius) {
    return Capsule(center, center, radius);
}

Shape Shape::Capsule(Vector3 p0, Vector3 p1, float radius) {
    Shape s;
    s.kind = Kind::Rounded;
    s.p0 = p0;
    s.p1 = p1;
    s.center = (p0 + p1) * 0.5f;
    s.radius = std::fabs(radius);
    return s;
}

void Shape::Translate(Vector3 delta) {
    center += delta;
    p0 += delta;
    p1 += delta;
}

bool Shape::Contains(Vector3 p, float tolerance) const {
    if (kind == Kind::Box) {
        Vector3 l = ToLocal(*this, p);
        return std::fabs(l.x) <= halfExtents.x + tolerance && std::fabs(l.y) <= halfExtents.y + tolerance &&
               std::fabs(l.z) <= halfExtents.z + tolerance;
    }
    float reach = radius + tolerance;
    return (p - ClosestOnSegment(p, p0, p1)).sqrMagnitude() <= reach * reach;
}

Vector3 Shape::ClosestPoint(Vector3 p) const {
    if (kind == Kind::Box) return ToWorld(*this, ClampToBox(ToLocal(*this, p), halfExtents));
    Vector3 c = ClosestOnSegment(p, p0, p1);
    Vector3 v = p - c;
    float d = v.magnitude();
    return d <= radius ? p : c + v / d * radius;
}

std::optional<Shape::RayHit> Shape::Raycast(Vector3 o, Vector3 d, float maxDistance) const {
    if (kind == Kind::Box) {
        Vector3 lo = ToLocal(*this, o);
        Vector3 ld = {Dot(d, axis[0]), Dot(d, axis[1]), Dot(d, axis[2])};
        float tmin = 0.0f, tmax = maxDistance;
        int entryAxis = -1;
        float entrySign = 1.0f;
        for (int i = 0; i < 3; ++i) {
            float oi = At(lo, i), di = At(ld, i), hi = At(halfExtents, i);
            if (std::fabs(di) < 1e-12f) {
                if (oi < -hi || oi > hi) return std::nullopt;
                continue;
            }
            float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
            float sign = -1.0f;  // entering through the face on the negative side
            if (t1 > t2) {
                std::swap(t1, t2);
                sign = 1.0f;
            }
            if (t1 > tmin) {
                tmin = t1;
                entryAxis = i;
                entrySign = sign;
            }
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return std::nullopt;
        }
        Vector3 n = entryAxis >= 0 ? axis[entryAxis] * entrySign : -d;
        return RayHit{tmin, n};
    }
    std::optional<float> best;
    auto take = [&](std::optional<float> t) {
        if (t && *t <= maxDistance && (!best || *t < *best)) best = t;
    };
    take(RaySphere(o, d, p0, radius));
    Vector3 axisV = p1 - p0;
    float len = axisV.magnitude();
    if (len > 1e-6f) {
        take(RaySphere(o, d, p1, radius));
        Vector3 u = axisV / len;
        Vector3 m = o - p0;
        float md = Dot(m, u), nd = Dot(d, u);
        float a = 1.0f - nd * nd;
        if (a > 1e-9f) {
            float k = Dot(m, m) - md * md - radius * radius;
            float b = Dot(m, d) - md * nd;
            float disc = b * b - a * k;
            if (disc >= 0.0f) {
                float t = (-b - std::sqrt(disc)) / a;
                float s = md + t * nd;
                if (t >= 0.0f && s >= 0.0f && s <= len) take(t);
            }
        }
    }
    if (!best) return std::nullopt;
    Vector3 p = o + d * *best;
    Vector3 n = (p - ClosestOnSegment(p, p0, p1)).normalized();
    if (n.sqrMagnitude() == 0.0f) n = -d;
    return RayHit{*best, n};
}

namespace {

template <bool shortcuts>
bool OverlapImpl(const Shape& a, const Shape& b, float margin) {
    using Kind = Shape::Kind;
    if (a.kind == Kind::Box && b.kind == Kind::Box)
        return shortcuts ? BoxesOverlap(a, b, margin) : BoxBox(a, b, margin, nullptr);
    if (a.kind == Kind::Rounded && b.kind == Kind::Rounded) {
        Vector3 ca, cb;
        ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, ca, cb);
        float reach = a.radius + b.radius + margin;
        return (ca - cb).sqrMagnitude() <= reach * reach;
    }
    const Shape& r = a.kind == Kind::Rounded ? a : b;
    const Shape& box = a.kind == Kind::Box ? a : b;
    float reach2 = (r.radius + margin) * (r.radius + margin);
    if constexpr (shortcuts) {
        const LocalEnds ends = EndsToLocalLanes(box, r);
        const __m128 run = _mm_sub_ps(ends.p1, ends.p0);
        // While the run is finite, every search weighs the start (t = 0) and the end (t = 1, at start + run)
        // by these same sums, and keeps the least: either one within reach answers yes.
        if ((_mm_movemask_ps(_mm_cmpord_ps(_mm_sub_ps(run, run), _mm_setzero_ps())) & 7) == 7) {
            const __m128 h = ShapeLanes(box, offsetof(Shape, halfExtents));
            if (PointBoxDist2Lanes(ends.p0, h) <= reach2) return true;
            if (PointBoxDist2Lanes(_mm_add_ps(ends.p0, run), h) <= reach2) return true;
        }
        return SegmentBox(LanesToVector(ends.p0), LanesToVector(run), box.halfExtents, reach2).dist2 <=
               reach2;
    }
    const Vector3 la = ToLocal(box, r.p0), lb = ToLocal(box, r.p1);
    const Vector3 d = lb - la;
    // Most overlaps show at an end already (a capsule standing on the floor).
    if (LocalPointBoxDist2(la, d, 0.0f, box.halfExtents) <= reach2) return true;
    if (LocalPointBoxDist2(la, d, 1.0f, box.halfExtents) <= reach2) return true;
    return SegmentBoxLocal(la, d, box.halfExtents).dist2 <= reach2;
}

template <bool shortcuts, bool point = true>
std::optional<Shape::Penetration> PenetrateImpl(const Shape& a, const Shape& b, float margin) {
    using Kind = Shape::Kind;
    if (a.kind == Kind::Box && b.kind == Kind::Box) {
        Shape::Penetration p{};
        if (!BoxBox(a, b, margin, &p)) return std::nullopt;
        return p;
    }
    if (a.kind == Kind::Rounded && b.kind == Kind::Rounded) return RoundedRounded<point>(a, b, margin);
    if (a.kind == Kind::Rounded) return RoundedBox<shortcuts, point>(a, b, margin);
    auto p = RoundedBox<shortcuts, point>(b, a, margin);
    if (!p) return std::nullopt;
    p->normal = -p->normal;
    if constexpr (point) p->point = b.ClosestPoint(p->point);
    return p;
}

}  // namespace

bool Shape::Overlap(const Shape& a, const Shape& b, float margin) {
    return OverlapImpl<true>(a, b, margin);
}

std::optional<Shape::Penetration> Shape::Penetrate(const Shape& a, const Shape& b, float margin) {
    return PenetrateImpl<true>(a, b, margin);
}

std::optional<Shape::Penetration> Shape::Separation(const Shape& a, const Shape& b, float margin) {
    return PenetrateImpl<true, false>(a, b, margin);
}

bool Shape::OverlapByGeneralPath(const Shape& a, const Shape& b, float margin) {
    return OverlapImpl<false>(a, b, margin);
}

std::optional<Shape::Penetration> Shape::PenetrateByGeneralPath(const Shape& a, const Shape& b,
                                                                float margin) {
    return PenetrateImpl<false>(a, b, margin);
}

}  // namespace engine
