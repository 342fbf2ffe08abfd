/*
 * Builds a bare scene from a main camera and a canvas with one centred label showing the scene
 * name it is given. The label ignores raycasts, so it takes no pointer hits.
 */
#include "game/scenes/PlaceholderScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/scenes/SceneCamera.h"
#include "game/ui/GameCanvas.h"

namespace game {

void BuildPlaceholderScene(const std::string& sceneName) {
    CreateMainCamera({0.12f, 0.14f, 0.18f, 1.0f});

    engine::Canvas& canvas = CreateGameCanvas("Canvas");
    engine::Text& label = engine::UiFactory::CreateText(canvas.gameObject(), "SceneName", sceneName, 48);
    label.SetAlignment(engine::TextAnchor::MiddleCenter);
    label.SetRaycastTarget(false);
    engine::RectTransform::Of(label.gameObject()).Place({0.5f, 0.5f}, {0, 0}, {900, 120});
}

}  // namespace game
