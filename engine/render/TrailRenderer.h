#pragma once
// A trail left behind a moving object: a point is dropped whenever the object has moved
// minVertexDistance, and each point fades out over `time` seconds of game time. Width and colour run
// from the object (start) to the oldest point (end).
#include <deque>
#include <memory>

#include "engine/render/Graphics.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
  public:
    float time = 5.0f;  // seconds a point lives
    float startWidth = 1.0f, endWidth = 0.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white(), endColor = Color::white();
    float minVertexDistance = 0.1f;
    bool emitting = true;
    std::shared_ptr<Texture> texture;

    // Drops every point.
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }

    void LateUpdate() override;
    bool WorldBounds(Vector3& center, float& radius) const override;
    void Render(const CameraView& view, DrawList& out) const override;

  private:
    // The strip's points, head first, in a buffer kept between frames.
    const std::vector<StripPoint>& Points() const;
    mutable std::vector<StripPoint> strip_;
    struct Point {
        Vector3 position;
        double born;
    };
    std::deque<Point> points_;  // oldest first
};

}  // namespace engine
