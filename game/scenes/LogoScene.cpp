#include "game/scenes/LogoScene.h"

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/scenes/PlaceholderScene.h"
#include "game/scenes/SceneForwarder.h"
#include "game/scenes/SplashScene.h"

namespace game {

void RegisterLogoScene() {
    engine::SceneManager::RegisterScene(kLogoSceneName, [] {
        BuildPlaceholderScene(kLogoSceneName);
        auto* forwarder = engine::GameObject::Create("Logo")->AddComponent<SceneForwarder>();
        forwarder->nextScene = kSplashSceneName;
        forwarder->delay = 1.0f;
    });
}

}  // namespace game
