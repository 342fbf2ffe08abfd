/*
 * Creates the tagged main camera that scenes start from, ten units back along z, and returns it so
 * that a caller can adjust size and clip planes.
 */
#include "game/scenes/SceneCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace game {

engine::Camera& CreateMainCamera(engine::Color background) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->backgroundColor = background;
    return *camera;
}

}  // namespace game
