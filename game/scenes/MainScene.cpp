#include "game/scenes/MainScene.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/MainController.h"
#include "game/battle/TimeController.h"
#include "game/battle/Touch_Battle.h"
#include "game/battle/TutorialController.h"
#include "game/battle/UIController.h"
#include "game/battle/UIWaveController.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/WaveController.h"
#include "game/battle/WaveRoman.h"
#include "game/campaign/cards/CardsController.h"
#include "game/campaign/economy/BankController.h"
#include "game/campaign/economy/OfferController.h"
#include "game/challenge/achievements/AchievementsController.h"
#if CASTRA_DEV_TOOLS
#include "game/devtools/test.h"
#endif
#include "game/framework/ZandoltEventHandler.h"
#include "game/scenes/SceneCamera.h"
#include "game/scenes/ScenePlayers.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/UILayersController.h"

namespace game {

namespace {

// The battlefield's ray targets: the far backdrop on "CameraColliders" tells the camera which x it
// sees at the screen's sides (wide enough that the rays always find it), the ground band on
// "Warfare" takes aimed shots: the field from x 24.7 to 69.9, the lower part of the view.
void BuildBattlefieldColliders() {
    auto box = [](const char* name, std::string_view layer, engine::Vector3 centre, engine::Vector3 size) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetLayer(BattleLayers::Layer(layer));
        object->transform().SetPosition(centre);
        object->AddComponent<engine::BoxCollider>()->SetSize(size);
    };
    box("CameraColliders", BattleLayers::CAMERA_COLLIDERS, {47.3f, 0.0f, 20.0f}, {400.0f, 40.0f, 1.0f});
    box("WarfareGround", BattleLayers::WARFARE, {47.3f, -2.0f, 5.0f}, {45.2f, 6.0f, 1.0f});
}

// The root object "MainController" with the scene's controllers. It is built inactive so that the
// editor's fields are set before any of them wakes; the main controller comes last and finds the
// others on its object.
void BuildMainSceneRoot() {
    // The invasion army's holder outlives the scenes; the map's attack window hands it the army.
    WaveRoman::EnsureHolder();
    engine::GameObject::Create("ZandoltEventHandler")->AddComponent<ZandoltEventHandler>();
    engine::GameObject* light = engine::GameObject::Create("Directional Light");
    engine::Light* sceneLight = light->AddComponent<engine::Light>();
    engine::Canvas& canvas = CreateGameCanvas("CanvasMain");
    engine::GameObject::Create("UILayersController")->AddComponent<UILayersController>();
    BuildBattlefieldColliders();

    engine::GameObject* root = engine::GameObject::Create("MainController");
    root->SetActive(false);
    root->AddComponent<TimeController>();
    root->AddComponent<CardsController>();
    root->AddComponent<OfferController>();
    root->AddComponent<AchievementsController>();
    root->AddComponent<BankController>();
    root->AddComponent<TutorialController>();
    root->AddComponent<UpgradesController>();
    root->AddComponent<Touch_Battle>();
    auto* ui = root->AddComponent<UIController>();
    root->AddComponent<WaveController>();
    auto* waveBar = root->AddComponent<UIWaveController>();
    auto* main = root->AddComponent<MainController>();
    main->sceneLight = engine::Ref<engine::Light>(sceneLight);
    ui->BuildHud(canvas.gameObject());
    waveBar->BuildBar(canvas.gameObject());
    root->SetActive(true);
}

}  // namespace

void RegisterMainScene() {
    UIWaveController::RegisterTemplates();
    engine::SceneManager::RegisterScene("MainScene", [] {
        CreateMainCamera({0.12f, 0.14f, 0.18f, 1.0f});
        // The music and sound players come first: the main controller finds them when it wakes.
        AddScenePlayers(true);
        BuildMainSceneRoot();
#if CASTRA_DEV_TOOLS
        test::Create();
#endif
    });
}

}  // namespace game
