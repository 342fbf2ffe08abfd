#include "game/battle/UIWindowTutorial.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/WindowIcons.h"
#include "game/battle/TimeController.h"
#include "game/battle/TutorialController.h"
#include "game/battle/TutorialScroll.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/NewComerGiftPanel.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/services/SfxUI.h"
#include "game/services/SfxUIController.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/UIWindowKit.h"

namespace game {

void UIWindowTutorial::ResetStatics() {
    WindowOpen = false;
}

void UIWindowTutorial::FindServices() {
    ZandoltInjector& injector = ZandoltInjector::the();
    tutorialController = injector.InjectInstance<TutorialController>();
    sfxUIController = injector.InjectInstance<SfxUIController>();
    timeController = injector.InjectInstance<TimeController>();
    zandoltEngineFirebase = injector.InjectInstance<ZandoltEngineFirebase>();
}

void UIWindowTutorial::Start() {
    FindServices();
    if (_tutorialIndex != kNotCounted) WindowOpen = true;
    if (_tutorialIndex == kFreezing && timeController) timeController->FreezeGame();
    if (_tutorialIndex == kLastMessage) {
        // The last step is stored the moment its message shows: the camp no longer starts afresh.
        PlayerPrefsController::tutorialSteps[27] = true;
        if (zandoltEngineFirebase) zandoltEngineFirebase->SendNamedAnalitic("TutorialCompleted");
        PlayerPrefsController::SaveTutorial();
    }
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::WindowOpen);
}

void UIWindowTutorial::SendUnique(const char* event) const {
    if (zandoltEngineFirebase) zandoltEngineFirebase->SendUniqueAnalitic(event, 1.0f);
}

void UIWindowTutorial::ButtonPressCloseWindow() {
    // A second press in the same frame would run the step twice.
    if (closed_) return;
    closed_ = true;
    if (!zandoltEngineFirebase) FindServices();
    engine::Log::Info("_tutorialIndex>>>>>>>>>>>>>>>>" + std::to_string(_tutorialIndex));
    if (_tutorialIndex != kNotCounted) WindowOpen = false;
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::ClickClose);
    TutorialController* tutorial = tutorialController.get();
    switch (_tutorialIndex) {
        case 0:
            VyrelCallSDK::VyrCallSDKGameProgress("Voruri_Start_Course", "", "", "", "");
            SendUnique("TutorialStep_3");
            if (tutorial) tutorial->ActivateStep(1);
            break;
        case 4:
            SendUnique("TutorialStep_6");
            if (tutorial) tutorial->ActivateStep(5);
            break;
        case 10:
            SendUnique("TutorialStep_13");
            if (tutorial) tutorial->ActivateStep(11);
            break;
        case 24:
            SendUnique("TutorialStep_29");
            if (tutorial) tutorial->ActivateStep(25);
            break;
        case kLastMessage:
            SendUnique("TutorialStep_32");
            break;
        case kFreezing:
            if (timeController) timeController->UnfreezeGame();
            break;
        default:
            break;
    }
    if (_tutorialIndex == kLastMessage) {
        engine::PlayerPrefs::SetInt(TutorialController::IS_OVER_TUTORIAL_KEY, 1);
        PlayerPrefsController::CheckpointSave();
        // Through the panel's own opener, so that the gift button cannot open a second one.
        NewComerGiftPanel::Open();
    }
    engine::Destroy(&gameObject());
}

// ---- The canvases ----

namespace {

constexpr int kTutorialSortingOrder = 150;
constexpr engine::Color kBanner = engine::Color::FromBytes(242, 230, 200, 240);
constexpr engine::Color kArrowInk = engine::Color::FromBytes(250, 210, 60);

enum class Arrow { None, Down, Right, Left, Up };

// A hint: a banner placed at `position` from `anchor` of the screen, with an arrow at `arrowPosition`
// (same anchor) pointing at the button the step waits for.
struct Hint {
    int step;
    const char* term;
    engine::Vector2 anchor;
    engine::Vector2 position;
    Arrow arrow;
    engine::Vector2 arrowPosition;
};

// The targets on the 1280 x 720 reference: the camp's right column (next wave at y 70, map 160, all
// 240 wide ending 150 from the right), troops at y 330 and general at 415 in the column left of it
// (ending 400 from the right), the building rows at the bottom left, the sword spawn button at (20, 20).
constexpr Hint kHints[] = {
    {1, "TUTORIAL/step_1", {1, 0}, {-450, 60}, Arrow::Right, {-395, 85}},
    {2, "TUTORIAL/step_2", {0, 0}, {140, 270}, Arrow::Left, {112, 45}},
    {5, "TUTORIAL/step_5", {0, 0}, {20, 200}, Arrow::Down, {195, 172}},
    {7, "TUTORIAL/step_7", {1, 0}, {-710, 310}, Arrow::Right, {-650, 340}},
    {8, "TUTORIAL/step_8", {0.5f, 0}, {0, 40}, Arrow::None, {}},
    {12, "TUTORIAL/step_12", {1, 0}, {-710, 395}, Arrow::Right, {-650, 425}},
    {13, "TUTORIAL/step_13", {0.5f, 0}, {0, 40}, Arrow::None, {}},
    {15, "TUTORIAL/step_15", {0, 0}, {20, 200}, Arrow::Down, {95, 172}},
    {16, "TUTORIAL/step_16", {0.5f, 0}, {0, 40}, Arrow::None, {}},
    {19, "TUTORIAL/step_19", {1, 0}, {-460, 400}, Arrow::Right, {-400, 170}},
    {20, "TUTORIAL/step_20", {0.5f, 0}, {0, 40}, Arrow::None, {}},
    {21, "TUTORIAL/step_21", {0.5f, 0.5f}, {200, -110}, Arrow::None, {}},
    {25, "TUTORIAL/step_25", {0.5f, 0}, {0, 40}, Arrow::None, {}},
};

// A message: its window index, title and text.
struct Message {
    const char* suffix;
    int index;
    const char* title;
    const char* term;
};

constexpr Message kMessages[] = {
    {"0", 0, "TUTORIAL/title_0", "TUTORIAL/step_0"},
    {"4", 4, "TUTORIAL/title_4", "TUTORIAL/step_4"},
    {"10", 10, "TUTORIAL/title_10", "TUTORIAL/step_10"},
    {"24", 24, "TUTORIAL/title_24", "TUTORIAL/step_24"},
    {"27", UIWindowTutorial::kLastMessage, "TUTORIAL/title_27", "TUTORIAL/step_27"},
    {"FirstWaveArmy", UIWindowTutorial::kFreezing, "TUTORIAL/title_army", "TUTORIAL/first_army"},
    {"FirstWaveElephants", UIWindowTutorial::kFreezing, "TUTORIAL/title_elephants",
     "TUTORIAL/first_elephants"},
};

const char* ArrowGlyph(Arrow arrow) {
    switch (arrow) {
        case Arrow::Down:
            return "\xE2\x96\xBC";  // U+25BC
        case Arrow::Right:
            return "\xE2\x96\xB6";  // U+25B6
        case Arrow::Left:
            return "\xE2\x97\x80";  // U+25C0
        case Arrow::Up:
            return "\xE2\x96\xB2";  // U+25B2
        default:
            return "";
    }
}

engine::Vector2 ArrowBob(Arrow arrow) {
    switch (arrow) {
        case Arrow::Down:
            return {0, -12};
        case Arrow::Right:
            return {12, 0};
        case Arrow::Left:
            return {-12, 0};
        case Arrow::Up:
            return {0, 12};
        default:
            return {};
    }
}

// A hint canvas lets every tap through: the player presses the button it points at.
engine::Text& HintText(engine::GameObject& parent, const std::string& term) {
    engine::Text& text = engine::UiFactory::CreateText(parent, "Text", "", 24, UIWindowKit::kInk);
    text.rectTransform().Stretch({14, 10}, {14, 10});
    text.SetWrapping(true);
    text.SetRaycastTarget(false);
    UIWindowKit::Translate(text, term);
    return text;
}

void AddArrow(engine::GameObject& root, Arrow arrow, engine::Vector2 anchor, engine::Vector2 position) {
    if (arrow == Arrow::None) return;
    engine::Text& glyph = engine::UiFactory::CreateText(root, "Arrow", ArrowGlyph(arrow), 44, kArrowInk);
    auto& rect = glyph.rectTransform();
    rect.Place(anchor, position, {50, 50});
    glyph.SetRaycastTarget(false);
    engine::Ref<engine::RectTransform> r(&rect);
    const engine::Vector2 end = position + ArrowBob(arrow);
    // Bobs on real time: the hint of step 2 shows over a frozen game.
    engine::Tweens::AnchorPos([r] { return r ? r->anchoredPosition() : engine::Vector2{}; },
                              [r](engine::Vector2 v) {
                                  if (r) r->SetAnchoredPosition(v);
                              },
                              engine::Ref<engine::Object>(&rect), end, 0.5f)
        ->SetEase(engine::Ease::InOutSine)
        ->SetLoops(-1, engine::LoopType::Yoyo)
        ->SetUpdate(true);
}

void BuildHint(engine::GameObject& root, const Hint& hint) {
    MakeGameCanvas(root, kTutorialSortingOrder);
    // A framed banner: over a window's parchment it reads as the tutorial's, not as the window's.
    engine::Image& banner = engine::UiFactory::CreateImage(root, "Banner", UIWindowKit::kFrame);
    banner.rectTransform().Place(hint.anchor, hint.position, {460, 110});
    banner.SetRaycastTarget(false);
    engine::Image& inner = engine::UiFactory::CreateImage(banner.gameObject(), "Inner", kBanner);
    inner.rectTransform().Stretch({4, 4}, {4, 4});
    inner.SetRaycastTarget(false);
    HintText(banner.gameObject(), hint.term);
    AddArrow(root, hint.arrow, hint.anchor, hint.arrowPosition);
}

void BuildMessage(engine::GameObject& root, const Message& message) {
    UIWindowKit::WindowCanvas(root, kTutorialSortingOrder);
    auto* window = root.AddComponent<UIWindowTutorial>();
    window->_tutorialIndex = message.index;
    engine::RectTransform& panel = UIWindowKit::Panel(root, {620, 340});
    UIWindowKit::Title(panel.gameObject(), message.title);
    UIWindowKit::Body(panel.gameObject(), "Text", {30, 96}, {30, 70}, message.term);
    engine::Button& ok = UIWindowKit::LabelledButton(panel.gameObject(), "ButtonClose", "NORMAL/ok",
                                                     {0.5f, 0}, {0, 24}, {200, 56});
    ok.onClick.AddListener(engine::Callback<>::Bind(window, &UIWindowTutorial::ButtonPressCloseWindow));
    // The general points at the button that goes on.
    engine::Image& hand = engine::UiFactory::CreateImage(panel.gameObject(), "Hand", engine::Color::white(),
                                                         art::PointingHandTexture());
    // Turned a quarter so that the finger points left, at the button.
    hand.rectTransform().Place({0.5f, 0}, {174, 30}, {40, 48});
    hand.transform().SetLocalEulerAngles({0, 0, 90});
    hand.SetRaycastTarget(false);
    AddArrow(panel.gameObject(), Arrow::Left, {0.5f, 0}, {142, 28});
}

// The hint by the speed button: fast forward makes the waves go by quicker.
void BuildSpeedHint(engine::GameObject& root) {
    MakeGameCanvas(root, kTutorialSortingOrder);
    engine::Image& banner = engine::UiFactory::CreateImage(root, "Banner", kBanner);
    banner.rectTransform().Place({1, 0}, {-20, 250}, {380, 90});
    banner.SetRaycastTarget(false);
    HintText(banner.gameObject(), "TUTORIAL/speed");
    AddArrow(root, Arrow::Down, {1, 0}, {-70, 195});
}

// The swipe hint: a hand with a circle under its finger that drags the camp's view to the left.
void BuildScrollHint(engine::GameObject& root) {
    MakeGameCanvas(root, kTutorialSortingOrder);
    engine::Image& banner = engine::UiFactory::CreateImage(root, "Banner", kBanner);
    banner.rectTransform().Place({0.5f, 1}, {0, -90}, {460, 80});
    banner.SetRaycastTarget(false);
    HintText(banner.gameObject(), "TUTORIAL/scroll");
    engine::Image& circle =
        engine::UiFactory::CreateImage(root, "Circle", engine::Color::FromBytes(255, 255, 0));
    circle.rectTransform().Place({0.5f, 0.5f}, {160, 0}, {70, 70});
    circle.SetRaycastTarget(false);
    engine::Image& hand =
        engine::UiFactory::CreateImage(root, "Hand", engine::Color::white(), art::PointingHandTexture());
    hand.rectTransform().Place({0.5f, 0.5f}, {160, -30}, {58, 70});
    hand.SetRaycastTarget(false);
    auto* scroll = root.AddComponent<TutorialScroll>();
    scroll->transformHand = &hand.rectTransform();
    scroll->transformCircle = &circle.rectTransform();
    scroll->imageHand = &hand;
    scroll->imageCircle = &circle;
}

}  // namespace

void UIWindowTutorial::RegisterTemplates() {
    const std::string& path = TutorialController::TUTORIAL_PATH;
    for (const Hint& hint : kHints)
        engine::Resources::RegisterTemplate(path + std::to_string(hint.step),
                                            [&hint](engine::GameObject& root) { BuildHint(root, hint); });
    for (const Message& message : kMessages)
        engine::Resources::RegisterTemplate(
            path + message.suffix, [&message](engine::GameObject& root) { BuildMessage(root, message); });
    engine::Resources::RegisterTemplate(path + "SpeedButton", BuildSpeedHint);
    engine::Resources::RegisterTemplate(path + "Scroll", BuildScrollHint);
}

}  // namespace game
