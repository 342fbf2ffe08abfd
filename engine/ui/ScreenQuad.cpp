#include "engine/ui/ScreenQuad.h"

#include <cmath>

namespace engine {
namespace {

float Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Heckbert's square-to-quad map: (u, v) -> ((a u + b v + c) / w, (d u + e v + f) / w), w = g u + h v + 1.
struct Projective {
    float a, b, c, d, e, f, g, h;
};

Projective SquareToQuad(const ScreenQuad& q) {
    // Unit corners (0,0), (1,0), (1,1), (0,1) map to bottom-left, bottom-right, top-right, top-left.
    Vector2 q0 = q.p[0], q1 = q.p[3], q2 = q.p[2], q3 = q.p[1];
    float dx1 = q1.x - q2.x, dx2 = q3.x - q2.x, dx3 = q0.x - q1.x + q2.x - q3.x;
    float dy1 = q1.y - q2.y, dy2 = q3.y - q2.y, dy3 = q0.y - q1.y + q2.y - q3.y;
    Projective m{};
    float scale = std::fabs(dx1) + std::fabs(dx2) + std::fabs(dy1) + std::fabs(dy2) + 1e-12f;
    if (std::fabs(dx3) + std::fabs(dy3) <= scale * 1e-6f) {
        m.g = m.h = 0;
    } else {
        float det = dx1 * dy2 - dx2 * dy1;
        if (det == 0.0f) det = 1e-12f;
        m.g = (dx3 * dy2 - dx2 * dy3) / det;
        m.h = (dx1 * dy3 - dx3 * dy1) / det;
    }
    m.a = q1.x - q0.x + m.g * q1.x;
    m.b = q3.x - q0.x + m.h * q3.x;
    m.c = q0.x;
    m.d = q1.y - q0.y + m.g * q1.y;
    m.e = q3.y - q0.y + m.h * q3.y;
    m.f = q0.y;
    return m;
}

}  // namespace

float ScreenQuad::SignedArea2() const {
    // The corners run bottom-left, top-left, top-right, bottom-right: clockwise when facing the viewer.
    return -(Cross(p[0], p[1], p[2]) + Cross(p[0], p[2], p[3]));
}

bool ScreenQuad::Contains(Vector2 point) const {
    float area = SignedArea2();
    if (std::fabs(area) < 1e-6f) return false;
    float s = area > 0 ? -1.0f : 1.0f;  // edge tests in the quad's own winding
    for (int i = 0; i < 4; ++i)
        if (Cross(p[i], p[(i + 1) % 4], point) * s < 0) return false;
    return true;
}

bool ScreenQuad::ToUnit(Vector2 point, Vector2& unit) const {
    if (std::fabs(SignedArea2()) < 1e-6f) return false;
    Projective m = SquareToQuad(*this);
    // Inverse of [[a b c] [d e f] [g h 1]] through its adjugate.
    float A = m.e - m.f * m.h, B = m.c * m.h - m.b, C = m.b * m.f - m.c * m.e;
    float D = m.f * m.g - m.d, E = m.a - m.c * m.g, F = m.c * m.d - m.a * m.f;
    float G = m.d * m.h - m.e * m.g, H = m.b * m.g - m.a * m.h, I = m.a * m.e - m.b * m.d;
    float w = G * point.x + H * point.y + I;
    if (std::fabs(w) < 1e-12f) return false;
    unit = {(A * point.x + B * point.y + C) / w, (D * point.x + E * point.y + F) / w};
    return std::isfinite(unit.x) && std::isfinite(unit.y);
}

Vector2 ScreenQuad::FromUnit(Vector2 u) const {
    Projective m = SquareToQuad(*this);
    float w = m.g * u.x + m.h * u.y + 1.0f;
    return {(m.a * u.x + m.b * u.y + m.c) / w, (m.d * u.x + m.e * u.y + m.f) / w};
}

Rect ScreenQuad::Bounds() const {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
