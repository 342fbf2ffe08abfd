#pragma once
// The few pieces the scenery builders assemble models from: textured boxes, upright pictures, empty
// pivots and particle effects, all named so that behaviours and tests find them.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "game/art/Palette.h"

namespace engine {
class GameObject;
class Texture;
class ParticleSystem;
}  // namespace engine

namespace game::art {

engine::Color ToColor(Rgba c);

engine::GameObject& AddPivot(engine::GameObject& parent, const std::string& name, engine::Vector3 localPosition,
                             engine::Vector3 localEuler = {});
// A box centred on its local position.
engine::GameObject& AddBox(engine::GameObject& parent, const std::string& name, engine::Vector3 localPosition,
                           engine::Vector3 size, std::shared_ptr<engine::Texture> texture, Rgba tint = pal::White);
// An upright picture standing on its local position (its bottom edge there), facing the home camera.
engine::GameObject& AddPicture(engine::GameObject& parent, const std::string& name, engine::Vector3 localPosition,
                               engine::Vector2 size, std::shared_ptr<engine::Texture> texture, int sortingOrder = 0);
// A flat tile on the ground (a quad turned to lie in the XZ plane), drawn before what stands on it.
engine::GameObject& AddGroundTile(engine::GameObject& parent, const std::string& name, engine::Vector3 localPosition,
                                  engine::Vector2 size, std::shared_ptr<engine::Texture> texture, int sortingOrder);
// Particles of one colour; `burst` > 0 makes a one-off puff, else they flow at `rate` per second.
engine::ParticleSystem& AddParticles(engine::GameObject& object, Rgba colour, float size, float speed,
                                     float lifetime, int burst, float rate);

}  // namespace game::art
