#pragma once
// A textured quad in the object's local XY plane, facing along -z, at any 3D rotation.
#include <memory>

#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
  public:
    std::shared_ptr<Texture> sprite;  // null draws a plain quad of the colour
    Color color = Color::white();
    Vector2 size{1, 1};         // world units, before the transform's scale
    Vector2 pivot{0.5f, 0.5f};  // the point of the quad at the object's position, 0..1 from the bottom-left
    bool flipX = false, flipY = false;
    Vector2 uvOffset{0, 0};  // scrolls the picture; it repeats past its edges

    bool WorldBounds(Vector3& center, float& radius) const override;
    void Render(const CameraView& view, DrawList& out) const override;
};

}  // namespace engine
