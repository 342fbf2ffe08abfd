#pragma once
// A line through a few points, facing the camera: width and colour run from the first point to the
// last. Points are in world space, or in the object's own space when useWorldSpace is false.
#include <memory>
#include <vector>

#include "engine/core/Pool.h"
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
    void SetPositions(const std::vector<Vector3>& positions) { positions_.assign(positions.begin(), positions.end()); }
    void SetColor(Color c) { startColor = endColor = c; }
    void SetWidth(float w) { startWidth = endWidth = w; }

    bool WorldBounds(Vector3& center, float& radius) const override;
    void Render(const CameraView& view, DrawList& out) const override;

  private:
    // The strip's points in world space, in a buffer shared by every line and kept between frames
    // (it is read at once, before another line fills it).
    const std::vector<StripPoint>& Points() const;
    Vector3 World(size_t i) const;  // position i in world space
    float WidthAt(float t) const;   // the width at t in 0..1 along the line
    // From the pool: a projectile's trail is made and dropped with the projectile.
    std::vector<Vector3, pool::Allocator<Vector3>> positions_;
};

}  // namespace engine
