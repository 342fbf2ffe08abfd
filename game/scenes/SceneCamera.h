#pragma once
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace game {

// The scene's main camera: orthographic, looking at the origin from in front, clearing to a colour.
engine::Camera& CreateMainCamera(engine::Color background);

}  // namespace game
