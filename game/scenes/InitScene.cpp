/*
 * Builds the start-up scene in code: a black camera, a canvas with a full-size notice made of a
 * title and a body, a hidden loading line, and an InitManager that is handed the notice and the
 * loading line. RegisterInitScene gives the builder to the scene manager under kInitSceneName. The
 * InitManager object comes last because its fields point at objects made before it.
 */
#include "game/scenes/InitScene.h"

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/publisher/InitManager.h"
#include "game/scenes/SceneCamera.h"
#include "game/ui/TranslationsController.h"
#include "game/ui/GameCanvas.h"

namespace game {

namespace {

// The healthy-play notice shown by games in China at start-up.
constexpr const char* kNoticeTitle = "健康游戏忠告";
constexpr const char* kNotice =
    "抵制不良游戏，拒绝盗版游戏。\n注意自我保护，谨防受骗上当。\n适度游戏益脑，沉迷游戏伤身。\n合理安排时间，"
    "享受健康生活。";

}  // namespace

void BuildInitScene() {
    // The language is chosen first, before any translated text shows.
    engine::GameObject::Create("TranslationsController")->AddComponent<TranslationsController>();
    CreateMainCamera(engine::Color::black());

    engine::Canvas& canvas = CreateGameCanvas("Canvas");
    engine::GameObject& root = canvas.gameObject();
    engine::RectTransform& notice = engine::UiFactory::CreateRect(root, "JianKang");
    notice.Stretch();
    engine::Text& title = engine::UiFactory::CreateText(notice.gameObject(), "Title", kNoticeTitle, 40);
    title.SetAlignment(engine::TextAnchor::MiddleCenter);
    engine::RectTransform::Of(title.gameObject()).Place({0.5f, 0.5f}, {0, 150}, {900, 70});
    engine::Text& body = engine::UiFactory::CreateText(notice.gameObject(), "Notice", kNotice, 30);
    body.SetAlignment(engine::TextAnchor::MiddleCenter);
    body.SetLineSpacing(1.3f);
    // The centres of title and body lie 170 apart (150 and -20) and their half heights add up to
    // 155 (35 + 120), so 15 units stay free between them; a taller body needs a new offset.
    engine::RectTransform::Of(body.gameObject()).Place({0.5f, 0.5f}, {0, -20}, {900, 240});

    // Hangs on the canvas root, not on the notice, so hiding the notice does not hide this line
    // too.
    engine::Text& loading = engine::UiFactory::CreateText(root, "Loading", "加载中...", 26);
    loading.SetAlignment(engine::TextAnchor::MiddleCenter);
    engine::RectTransform::Of(loading.gameObject()).Place({0.5f, 0.0f}, {0, 60}, {400, 50});
    loading.gameObject().SetActive(false);
    for (engine::Text* text : {&title, &body, &loading}) text->SetRaycastTarget(false);

    auto* init = engine::GameObject::Create("InitManager")->AddComponent<InitManager>();
    // Set after AddComponent has returned, so nothing InitManager does inside that call can rely
    // on these two fields.
    init->jiankang = &notice.gameObject();
    init->_loading = &loading.gameObject();
}

void RegisterInitScene() {
    engine::SceneManager::RegisterScene(kInitSceneName, &BuildInitScene);
}

}  // namespace game
