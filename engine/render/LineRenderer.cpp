#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    count = std::max(0, count);
    Vector3 fill = positions_.empty() ? Vector3{} : positions_.back();
    positions_.resize(count, fill);
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount()) positions_[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[index] : Vector3{};
}

const std::vector<StripPoint>& LineRenderer::Points() const {
    static std::vector<StripPoint> pts;
    pts.clear();
    size_t n = positions_.size();
    pts.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        float t = n > 1 ? static_cast<float>(i) / (n - 1) : 0.0f;
        Vector3 w = useWorldSpace ? positions_[i] : transform().TransformPoint(positions_[i]);
        pts.push_back({w, Mathf::LerpUnclamped(startWidth, endWidth, t) * widthMultiplier,
                       Color::Lerp(startColor, endColor, t)});
    }
    return pts;
}

bool LineRenderer::WorldBounds(Vector3& center, float& radius) const {
    return positions_.size() >= 2 && LineStrip::Bounds(Points(), center, radius);
}

void LineRenderer::Render(const CameraView& view, DrawList& out) const {
    out.Begin(texture);
    LineStrip::Emit(view, Points(), out);
}

}  // namespace engine
