/*
 * Runs a loading screen from its first layout to the change of scene. Awake puts the texts at
 * their start positions and picks a tip, Start registers the screen as a layer and sets off the
 * slides, and the end of the background fade starts the coroutine that loads the next scene. That
 * coroutine holds the scene back until the wait has run out. BuildLoadingScreen puts the same
 * screen together in code and fills the component's fields, and RegisterTemplates ties that
 * builder to LOADING_PATH.
 */
#include "game/ui/LoadingInvasionAnimation.h"

#include <random>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/TavernPainter.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/TweenRotateLoop.h"
#include "game/ui/UILayersController.h"
#include "game/ui/UIWindowKit.h"

namespace game {

std::string GameTips::TranslateTip() {
    tip = engine::ToUpperInvariant(engine::Translations::Get(tipBodyTranslation));
    return tip;
}

std::string GameTips::TranslateTitle() const {
    return engine::ToUpperInvariant(engine::Translations::Get(tipTitleTranslation));
}

std::vector<GameTips> LoadingInvasionAnimation::DefaultTips() {
    std::vector<GameTips> tips;
    // The terms are made from the index, so i = 3 gives "TIPS/body_3" and "TIPS/title_3". The
    // first field stays empty until TranslateTip fills it.
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        tips.push_back({"", "TIPS/body_" + n, "TIPS/title_" + n});
    }
    return tips;
}

namespace {

std::shared_ptr<engine::Tween> Slide(engine::RectTransform* rect, engine::Vector2 end) {
    // Both callbacks hold this reference and test it at each call, so a slide whose rect is gone
    // reads zero and writes nothing.
    engine::Ref<engine::RectTransform> r(rect);
    return engine::Tweens::AnchorPos([r] { return r ? r->anchoredPosition() : engine::Vector2{}; },
                                     [r](engine::Vector2 v) {
                                         if (r) r->SetAnchoredPosition(v);
                                     },
                                     engine::Ref<engine::Object>(rect), end,
                                     LoadingInvasionAnimation::kSlideTime)
        ->SetEase(engine::Ease::InOutSine);
}

engine::RectTransform* RectOf(const engine::Ref<engine::Text>& text) {
    return text ? &engine::RectTransform::Of(text->gameObject()) : nullptr;
}

void Place(engine::RectTransform* rect, engine::Vector2 position) {
    if (rect) rect->SetAnchoredPosition(position);
}

}  // namespace

void LoadingInvasionAnimation::Awake() {
    // The builder sets textLoading but not its rect, so the rect is looked up here, before Place
    // below and MenuAnimation use it.
    if (textLoading) transformTextLoading = &engine::RectTransform::Of(textLoading->gameObject());
    if (imageBackground) imageBackground->SetColor(initialColorBackground);
    // These are the points the slides start from, and MenuAnimation holds the matching ends: the
    // title comes down from 150 to -170, the loading text rises from -480 to -310. Change the two
    // places together.
    Place(transformTitle.get(), {0, 150});
    Place(transformTextLoading.get(), {0, -480});
    Place(RectOf(tipText), {0, -100});
    Place(RectOf(tipTitle), {0, -100});
    SetTip();
}

void LoadingInvasionAnimation::SetTip() {
    if (tipObjects.empty()) return;
    // One generator, seeded on first use, serves every instance. The distribution includes both
    // its ends, hence size() - 1, which the empty check above keeps from wrapping round.
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, tipObjects.size() - 1);
    // Taken by reference, so that the text TranslateTip stores in tip stays in the list's own
    // entry.
    GameTips& chosen = tipObjects[pick(random)];
    if (tipText) tipText->SetText(chosen.TranslateTip());
    if (tipTitle) tipTitle->SetText(chosen.TranslateTitle());
}

void LoadingInvasionAnimation::Start() {
    uiLayersController = ZandoltInjector::the().InjectInstance<UILayersController>();
    MenuAnimation();
    if (uiLayersController) uiLayersController->AddLayer(&gameObject(), false);
}

void LoadingInvasionAnimation::MenuAnimation() {
    if (transformTextLoading) Slide(transformTextLoading.get(), {0, -310});
    if (transformTitle) Slide(transformTitle.get(), {0, -170});
    if (tipText) Slide(RectOf(tipText), {0, 11});
    if (tipTitle) Slide(RectOf(tipTitle), {0, 59.5f});
    engine::Ref<engine::Image> background = imageBackground;
    engine::Ref<LoadingInvasionAnimation> self(this);
    // Without a background there is nothing to wait for: the loading starts after the same slide.
    std::shared_ptr<engine::Tween> fade =
        background ? engine::Tweens::ColorTo(
                         [background] { return background ? background->color() : engine::Color{}; },
                         [background](engine::Color c) {
                             if (background) background->SetColor(c);
                         },
                         finalColorBackground, kSlideTime, engine::Ref<engine::Object>(background.get()))
                         ->SetEase(engine::Ease::InOutSine)
                   : engine::Tweens::DelayedCall(
                         kSlideTime, [] {}, false, engine::Ref<engine::Object>(this));
    // Either branch lasts kSlideTime, as long as the slides, so the loading starts about when the
    // texts come to rest. The callback tests self again before it calls into the screen.
    fade->SetLink(engine::Ref<engine::Object>(this))->OnComplete([self] {
        if (self) self->StartLoading();
    });
}

void LoadingInvasionAnimation::StartLoading() {
    // A second call would start a second coroutine, and with it a second load of the same scene.
    if (loadingStarted_) return;
    loadingStarted_ = true;
    StartCoroutine(LoadingRoutine());
}

engine::Routine LoadingInvasionAnimation::LoadingRoutine() {
    operation_ = engine::SceneManager::LoadSceneAsync(NEXT_SCENE);
    if (!operation_) co_return;
    // Activation is switched off straight after the request, before the first wait for a frame, so
    // that a quick load cannot cut the screen short.
    operation_->SetAllowSceneActivation(false);
    // The loop ends only when the load is done and the wait is over. Activation is released once,
    // in the pass where timeWait reaches timeFlag: with timeFlag 4 and frames of 0.5 s that is the
    // eighth pass. Later passes only wait for the load.
    while (!operation_->isDone() || timeWait < timeFlag) {
        if (timeWait < timeFlag) {
            timeWait += engine::Time::deltaTime();
            if (timeWait >= timeFlag) operation_->SetAllowSceneActivation(true);
        }
        co_await engine::NextFrame{};
    }
}

// ---- The screen ----

namespace {

void BuildLoadingScreen(engine::GameObject& root) {
    // The 50 on top of the dialog order puts this canvas above one made at kDialogSortingOrder
    // itself.
    MakeGameCanvas(root, UIWindowKit::kDialogSortingOrder + 50);
    auto* screen = root.AddComponent<LoadingInvasionAnimation>();
    engine::Image& background = engine::UiFactory::CreateImage(root, "Background");
    background.rectTransform().Stretch();
    screen->imageBackground = &background;
    screen->initialColorBackground = engine::Color::FromBytes(20, 14, 10, 0);
    screen->finalColorBackground = engine::Color::FromBytes(36, 22, 14, 255);

    // Makes one centred, wrapping text at offset zero from its anchor; Awake sets the real start
    // positions. It captures root by reference, so it must not be kept beyond this function.
    auto text = [&root](const std::string& name, engine::Vector2 anchor, engine::Vector2 size, int fontSize,
                        engine::Color color) -> engine::Text& {
        engine::Text& t = engine::UiFactory::CreateText(root, name, "", fontSize, color);
        t.rectTransform().Place(anchor, {0, 0}, size);
        t.SetAlignment(engine::TextAnchor::MiddleCenter);
        t.SetWrapping(true);
        return t;
    };
    const engine::Color gold = engine::Color::FromBytes(240, 200, 90);
    const engine::Color parchment = UIWindowKit::kParchment;
    engine::Text& title = text("Title", {0.5f, 1}, {900, 70}, 48, gold);
    UIWindowKit::Translate(title, "LOADING/invasion_title");
    // Only the title's rect is kept, since the screen moves the title but does not change its
    // text.
    screen->transformTitle = &title.rectTransform();
    engine::Text& loading = text("TextLoading", {0.5f, 0.5f}, {600, 50}, 30, parchment);
    UIWindowKit::Translate(loading, "LOADING/invasion");
    screen->textLoading = &loading;
    screen->tipTitle = &text("TipTitle", {0.5f, 0.5f}, {900, 50}, 34, gold);
    screen->tipText = &text("TipText", {0.5f, 0.5f}, {900, 90}, 26, parchment);
    screen->tipObjects = LoadingInvasionAnimation::DefaultTips();
    // The turning hourglass in the corner tells the player the battle is on its way.
    engine::Image& wait = engine::UiFactory::CreateImage(root, "WaitIcon");
    wait.SetSprite(art::TavernSymbolTexture(art::TavernSymbol::Timer));
    // The anchor (1, 0) is the bottom right corner, and the offset moves the icon 70 units left
    // and 70 up from it.
    wait.rectTransform().Place({1, 0}, {-70, 70}, {72, 72});
    wait.SetRaycastTarget(false);
    wait.gameObject().AddComponent<TweenRotateLoop>()->image = &wait;
}

}  // namespace

void LoadingInvasionAnimation::RegisterTemplates() {
    engine::Resources::RegisterTemplate(LOADING_PATH, BuildLoadingScreen);
}

}  // namespace game
