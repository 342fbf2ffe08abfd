#pragma once
// A textured quad in the object's local XY plane, facing along -z, at any 3D rotation.
#include <cstdint>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer final : public Renderer {
  public:
    SpriteRenderer() : Renderer(RendererKind::Sprite) {}

    std::shared_ptr<Texture> sprite;  // null draws a plain quad of the colour
    Color color = Color::white();
    Vector2 size{1, 1};         // world units, before the transform's scale
    Vector2 pivot{0.5f, 0.5f};  // the point of the quad at the object's position, 0..1 from the bottom-left
    bool flipX = false, flipY = false;
    Vector2 uvOffset{0, 0};  // scrolls the picture; it repeats past its edges

    bool WorldBounds(Vector3& center, float& radius) const override {
        const Placement& p = Place();
        center = p.center;
        radius = p.radius;
        return color.a > 0 && radius > 0;
    }
    void Render(const CameraView& view, DrawList& out) const override;
    // Counting: whether a corner of the quad is in front of the view's near plane, its depths summed as
    // the built quad's are (what Render counts when the list builds no geometry).
    bool PieceInFront(const CameraView& view) const;
    const std::shared_ptr<Texture>& drawnTexture() const { return sprite; }

  private:
    // The quad in the world, worked out from the transform's pose and kept while neither the pose (its
    // stamp) nor the size or pivot changes: most sprites stand still between frames.
    struct Placement {
        uint64_t stamp = ~uint64_t{0};
        Vector2 size, pivot;
        Vector3 center, corner, ax, ay;  // corner: the quad's bottom-left; ax, ay: its sides
        float radius = 0;
    };
    // Kept in line: a frame asks every sprite, and almost all answer from what they keep.
    const Placement& Place() const {
        uint64_t stamp;
        const Transform::WorldPose& pose = OwnTransform().worldPose(stamp);
        const Placement& c = placed_;
        if (c.stamp == stamp && SameBits(c.size, size) && SameBits(c.pivot, pivot)) return c;
        return PlaceAnew(pose, stamp);
    }
    const Placement& PlaceAnew(const Transform::WorldPose& pose, uint64_t stamp) const;
    mutable Placement placed_;
};

}  // namespace engine
