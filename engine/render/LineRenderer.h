#pragma once
// A line through a few points, facing the camera: width and colour run from the first point to the
// last. Points are in world space, or in the object's own space when useWorldSpace is false.
#include <memory>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
  public:
    float startWidth = 0.1f, endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white(), endColor = Color::white();
    bool useWorldSpace = true;
    std::shared_ptr<Texture> texture;  // stretched along the line; null for plain colour

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with copies of the last point (or the origin), or drops points from the end.
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);  // an index out of range is ignored
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& positions() const { return positions_; }
    void SetColor(Color c) { startColor = endColor = c; }
    void SetWidth(float w) { startWidth = endWidth = w; }

    bool WorldBounds(Vector3& center, float& radius) const override;
    void Render(const CameraView& view, DrawList& out) const override;

  private:
    // The strip's points in world space, in a buffer every line shares (drawing runs on the main
    // thread, one renderer at a time), so a line new this frame allocates nothing to be drawn. Valid
    // until the next line's call.
    const std::vector<StripPoint>& Points() const;
    std::vector<Vector3> positions_;
};

}  // namespace engine
