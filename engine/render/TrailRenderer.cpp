/*
 * Records where a moving object has been and turns that into a coloured ribbon for drawing.
 * LateUpdate ages and extends the list of points; Render has Points rebuild the strip from it and
 * hands the strip to LineStrip. The bounds and the strip both add the object's current position
 * while it emits, because the last stored point can lag behind by up to minVertexDistance.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace engine {

void TrailRenderer::LateUpdate() {
    double now = Engine::Get().gameTime();
    while (!points_.empty() && now - points_.front().born >= time) points_.pop_front();
    if (!emitting) return;
    Vector3 p = transform().position();
    if (points_.empty() || Vector3::Distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now});
}

const std::vector<StripPoint>& TrailRenderer::Points() const {
    std::vector<StripPoint>& pts = strip_;
    pts.clear();
    pts.reserve(points_.size() + 1);
    double now = Engine::Get().gameTime();
    // A time of zero would otherwise divide by zero below.
    float life = std::max(time, 1e-4f);
    auto add = [&](Vector3 p, double born) {
        float t = Mathf::Clamp01(static_cast<float>((now - born) / life));
        pts.push_back({p, Mathf::LerpUnclamped(startWidth, endWidth, t) * widthMultiplier,
                       Color::Lerp(startColor, endColor, t)});
    };
    // The object itself leads the trail while it emits.
    if (emitting) {
        Vector3 head = transform().position();
        if (points_.empty() || !(points_.back().position == head)) add(head, now);
    }
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->position, it->born);
    return pts;
}

bool TrailRenderer::WorldBounds(Vector3& center, float& radius) const {
    if (points_.empty()) return false;
    Vector3 lo = points_.front().position, hi = lo;
    for (const Point& p : points_) {
        lo = Vector3::Min(lo, p.position);
        hi = Vector3::Max(hi, p.position);
    }
    if (emitting) {
        Vector3 head = transform().position();
        lo = Vector3::Min(lo, head);
        hi = Vector3::Max(hi, head);
    }
    center = (lo + hi) * 0.5f;
    // The half diagonal reaches the outermost points; half the larger width covers the ribbon's
    // edge beyond them.
    radius = (hi - lo).magnitude() * 0.5f + std::max(startWidth, endWidth) * widthMultiplier * 0.5f;
    return true;
}

void TrailRenderer::Render(const CameraView& view, DrawList& out) const {
    out.Begin(texture);
    LineStrip::Emit(view, Points(), out);
}

}  // namespace engine
