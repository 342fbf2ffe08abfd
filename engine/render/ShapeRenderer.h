#pragma once
// Simple solid shapes standing in for models (walls, towers, gates, scenery): a box drawn as its
// visible faces, a quad and a disc in the local XY plane, each flatly shaded by the main light.
#include <cstdint>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ShapeKind { Box, Quad, Disc };

class ShapeRenderer final : public Renderer {
  public:
    ShapeRenderer() : Renderer(RendererKind::Shape) {}

    ShapeKind shape = ShapeKind::Box;
    Vector3 size{1, 1, 1};  // the box's extents; a quad uses x and y, a disc x and y as its diameters
    Color color = Color::white();
    std::shared_ptr<Texture> texture;  // on every face; null for plain colour
    Vector2 uvOffset{0, 0};            // scrolls the texture (boxes and quads repeat it past its edges)
    bool shaded = true;
    int segments = 32;  // of a disc, 3..60

    bool WorldBounds(Vector3& center, float& radius) const override {
        const Placement& p = Place();
        center = p.center;
        radius = p.radius;
        return color.a > 0 && radius > 0;
    }
    void Render(const CameraView& view, DrawList& out) const override;
    // Counting: whether anything Render would add is left after the near plane's cut, found from the
    // same corners without building them.
    bool PieceInFront(const CameraView& view) const {
        const Placement& p = Place();
        return AnyPieceInFront(view, p.center, p.ax, p.ay, p.az);
    }
    const std::shared_ptr<Texture>& drawnTexture() const { return texture; }

  private:
    // The shape in the world, worked out from the transform's pose and kept while neither the pose (its
    // stamp) nor the kind, size or segments of the shape changes: walls, towers and scenery stand still.
    struct Placement {
        uint64_t stamp = ~uint64_t{0};
        ShapeKind shape = ShapeKind::Box;
        int segments = 0;
        Vector3 size;
        Quaternion rotation;
        Vector3 center, ax, ay, az;  // ax, ay, az: the half extents along the local axes
        float radius = 0;
    };
    // Kept in line: a frame asks every shape, and almost all answer from what they keep.
    const Placement& Place() const {
        uint64_t stamp;
        const Transform::WorldPose& pose = OwnTransform().worldPose(stamp);
        const Placement& c = placed_;
        if (c.stamp == stamp && c.shape == shape && c.segments == segments && SameBits(c.size, size)) return c;
        return PlaceAnew(pose, stamp);
    }
    const Placement& PlaceAnew(const Transform::WorldPose& pose, uint64_t stamp) const;
    mutable Placement placed_;

    Color Shade(Vector3 worldNormal, bool twoSided) const;
    // PieceInFront from the placement's centre c and half extents ax, ay, az.
    bool AnyPieceInFront(const CameraView& view, Vector3 c, Vector3 ax, Vector3 ay, Vector3 az) const;
};

}  // namespace engine
