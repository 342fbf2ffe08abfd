#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    count = std::max(0, count);
    Vector3 fill = positions_.empty() ? Vector3{} : positions_.back();
    positions_.resize(count, fill);
    ++pointsSerial_;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[index] : Vector3{};
}

Vector3 LineRenderer::World(size_t i) const {
    return useWorldSpace ? positions_[i] : transform().TransformPoint(positions_[i]);
}

float LineRenderer::WidthAt(float t) const {
    return Mathf::LerpUnclamped(startWidth, endWidth, t) * widthMultiplier;
}

const std::vector<StripPoint>& LineRenderer::Points() const {
    thread_local std::vector<StripPoint> lineRendererPoints;
    std::vector<StripPoint>& pts = lineRendererPoints;
    pts.clear();
    size_t n = positions_.size();
    pts.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        float t = n > 1 ? static_cast<float>(i) / (n - 1) : 0.0f;
        pts.push_back({World(i), WidthAt(t), Color::Lerp(startColor, endColor, t)});
    }
    return pts;
}

const LineRenderer::Placement& LineRenderer::PlaceAnew() const {
    // Worked out from the positions alone, as the strip's bounds would be. The width runs straight from
    // end to end, so no point between the ends is wider than both (rounding keeps that order).
    Placement& c = placed_;
    ++placeSerial_;
    c.points = pointsSerial_;
    c.worldSpace = useWorldSpace;
    c.startWidth = startWidth;
    c.endWidth = endWidth;
    c.widthMultiplier = widthMultiplier;
    if (!useWorldSpace) OwnTransform().worldPose(c.stamp);
    const size_t n = positions_.size();
    c.drawn = n >= 2;
    if (!c.drawn) return c;
    Vector3 lo = World(0), hi = lo;
    for (size_t i = 1; i < n; ++i) {
        const Vector3 w = World(i);
        lo = Vector3::Min(lo, w);
        hi = Vector3::Max(hi, w);
    }
    const float wide = std::max({0.0f, WidthAt(0.0f), WidthAt(1.0f)});
    c.center = (lo + hi) * 0.5f;
    c.radius = (hi - lo).magnitude() * 0.5f + wide * 0.5f;
    return c;
}

bool LineRenderer::PieceInFront(const CameraView& view) const {
    for (size_t i = 0; i < positions_.size(); ++i)
        if (view.ViewZ(World(i)) >= view.nearClip) return true;
    return false;
}

void LineRenderer::Render(const CameraView& view, DrawList& out) const {
    if (!out.buildsGeometry()) {
        // Counting, only whether a point stands in front matters (as the strip counts it): the item of
        // one piece is added in one step, and a line wholly behind the near plane adds none (as an
        // opened item left empty is dropped). Every projectile's trail comes this way each frame.
        if (positions_.size() >= 2 && PieceInFront(view)) out.AddCountedPiece(texture.get());
        return;
    }
    out.Begin(texture);
    LineStrip::Emit(view, Points(), out);
}

}  // namespace engine
