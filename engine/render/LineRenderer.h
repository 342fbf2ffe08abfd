#pragma once
// A line through a few points, facing the camera: width and colour run from the first point to the
// last. Points are in world space, or in the object's own space when useWorldSpace is false.
#include <memory>
#include <vector>

#include "engine/core/Pool.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineStrip.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
  public:
    LineRenderer() : Renderer(RendererKind::Line) {}

    float startWidth = 0.1f, endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white(), endColor = Color::white();
    bool useWorldSpace = true;
    std::shared_ptr<Texture> texture;  // stretched along the line; null for plain colour

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with copies of the last point (or the origin), or drops points from the end.
    void SetPositionCount(int count);
    // An index out of range is ignored. In line: a flying projectile's trail writes its points every frame.
    void SetPosition(int index, Vector3 position) {
        if (index < 0 || index >= positionCount()) return;
        positions_[static_cast<size_t>(index)] = position;
        ++pointsSerial_;
    }
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& positions) {
        positions_.assign(positions.begin(), positions.end());
        ++pointsSerial_;
    }
    void SetColor(Color c) { startColor = endColor = c; }
    void SetWidth(float w) { startWidth = endWidth = w; }

    bool WorldBounds(Vector3& center, float& radius) const override {
        const Placement& p = Place();
        center = p.center;
        radius = p.radius;
        return p.drawn;
    }
    void Render(const CameraView& view, DrawList& out) const override;
    // Counting: whether a point stands in front of the view's near plane (what Render counts when the
    // list builds no geometry).
    bool PieceInFront(const CameraView& view) const;
    const std::shared_ptr<Texture>& drawnTexture() const { return texture; }

  private:
    // The line's bounds, worked out from its points and widths and kept while none of them changes, nor
    // (for points in the object's own space) the transform's pose: a stuck projectile's trail stays put
    // until it goes, and the render system keeps its look at it meanwhile.
    struct Placement {
        uint32_t points = ~uint32_t{0};  // pointsSerial_ when worked out
        uint64_t stamp = 0;              // the pose's stamp, for points in the object's own space
        bool worldSpace = true;
        float startWidth = 0, endWidth = 0, widthMultiplier = 0;
        Vector3 center;
        float radius = 0;
        bool drawn = false;  // two points or more
    };
    // Kept in line: a frame asks every line, and most trails of the frame answer from what they keep.
    const Placement& Place() const {
        const Placement& c = placed_;
        if (c.points == pointsSerial_ && c.worldSpace == useWorldSpace &&
            SameBits(c.startWidth, startWidth) && SameBits(c.endWidth, endWidth) &&
            SameBits(c.widthMultiplier, widthMultiplier)) {
            if (useWorldSpace) return c;
            uint64_t stamp;
            OwnTransform().worldPose(stamp);
            if (c.stamp == stamp) return c;
        }
        return PlaceAnew();
    }
    const Placement& PlaceAnew() const;
    mutable Placement placed_;
    // Bumped by every change of the points.
    uint32_t pointsSerial_ = 0;

    // The strip's points in world space, in a buffer shared by every line and kept between frames
    // (it is read at once, before another line fills it).
    const std::vector<StripPoint>& Points() const;
    Vector3 World(size_t i) const;  // position i in world space
    float WidthAt(float t) const;   // the width at t in 0..1 along the line
    // From the pool: a projectile's trail is made and dropped with the projectile.
    std::vector<Vector3, pool::Allocator<Vector3>> positions_;
};

}  // namespace engine
