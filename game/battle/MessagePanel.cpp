#include "game/battle/MessagePanel.h"

#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/text/Translations.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/publisher/PlayerPrefsManager.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/UIWindowKit.h"

namespace game {

namespace {
constexpr float kButtonDelay = 2.0f;
constexpr float kInterstitialDelay = 3.0f;
constexpr engine::Vector2 kSwordShiftA{-200, 200};
constexpr engine::Vector2 kSwordShiftB{200, 200};
}  // namespace

void MessagePanel::Awake() {
    bannerColours_.clear();
    for (const engine::Ref<engine::Graphic>& g : banner) bannerColours_.push_back(g ? g->color() : colorOn);
    Colour(colorOff);
    OnCreated();
    if (engine::CanvasGroup* group = closeButtonText.get()) {
        const float shown = group->alpha;
        group->alpha = 0.0f;
        engine::Ref<engine::CanvasGroup> g = closeButtonText;
        buttonTween = engine::Tweens::To([g] { return g ? g->alpha : 0.0f; },
                                         [g](float a) {
                                             if (g) g->alpha = a;
                                         },
                                         shown, 0.3f)
                          ->SetUpdate(true)
                          ->SetAutoKill(false)
                          ->SetLink(engine::Ref<engine::Object>(this));
        buttonTween->Pause();
    }
    IsOverTutorial = engine::PlayerPrefs::GetInt("IsOverTutorial", 0) == 1;
    if (backdrop) backdrop->SetActive(IsOverTutorial);
    if (IsOverTutorial) {
        if (lastWindow) lastWindow->SetActive(false);
        if (engine::RectTransform* panel = newWindow.get()) {
            panel->gameObject().SetActive(true);
            const engine::Vector2 rest = panel->anchoredPosition();
            panel->SetAnchoredPosition({rest.x, -500});
            engine::Ref<engine::RectTransform> p = newWindow;
            engine::Tweens::AnchorPos([p] { return p ? p->anchoredPosition() : engine::Vector2{}; },
                                      [p](engine::Vector2 v) {
                                          if (p) p->SetAnchoredPosition(v);
                                      },
                                      engine::Ref<engine::Object>(panel), rest, 0.5f)
                ->SetEase(engine::Ease::InOutElastic)
                ->SetUpdate(true);
        }
    } else {
        if (lastWindow) lastWindow->SetActive(true);
        if (newWindow) newWindow->gameObject().SetActive(false);
        AnimationStepA();
    }
}

void MessagePanel::OnEnable() {
    PlayerPrefsManager::isFighting = false;
    if (closeButton) closeButton->SetActive(false);
    if (!IsOverTutorial) return;
    engine::Time::SetTimeScale(0.0f);
    isShow = false;
    timer = engine::Time::realtimeSinceStartup();
    PlayerPrefsManager::isPause = true;
}

void MessagePanel::Update() {
    if (!IsOverTutorial) return;
    const float shownFor = engine::Time::realtimeSinceStartup() - timer;
    if (shownFor > kButtonDelay && !buttonShown_) {
        buttonShown_ = true;
        if (closeButton) closeButton->SetActive(true);
        if (buttonTween) buttonTween->PlayForward();
    }
    if (shownFor > kInterstitialDelay && !isShow) {
        isShow = true;
        ShowInterstitial();
    }
}

void MessagePanel::OnDestroy() {
    if (buttonTween) buttonTween->Kill();
    if (colourTween) colourTween->Kill();
}

void MessagePanel::CloseButtonClicked() {
    engine::Time::SetTimeScale(1.0f);
    PlayerPrefsManager::isPause = false;
    engine::Destroy(&gameObject());
}

void MessagePanel::Colour(engine::Color c) {
    // The fade tints each picture's own colour, as a tint over a sprite would.
    for (std::size_t i = 0; i < banner.size() && i < bannerColours_.size(); ++i) {
        const engine::Color own = bannerColours_[i];
        if (engine::Graphic* g = banner[i].get()) g->SetColor({own.r * c.r, own.g * c.g, own.b * c.b, own.a * c.a});
    }
}

void MessagePanel::AnimationStepA() {
    engine::Ref<MessagePanel> self(this);
    auto colour = std::make_shared<engine::Color>(colorOff);
    colourTween = engine::Tweens::To([colour] { return *colour; },
                                     [self, colour](engine::Color c) {
                                         *colour = c;
                                         if (self) self->Colour(c);
                                     },
                                     colorOn, animationAppearTime)
                      ->SetEase(appearEasing)
                      ->SetUpdate(true)
                      ->SetLink(engine::Ref<engine::Object>(this))
                      ->OnComplete([self] {
                          if (self) self->AnimationStepB();
                      });
    OnFadeIn();
}

void MessagePanel::AnimationStepB() {
    engine::Ref<MessagePanel> self(this);
    auto colour = std::make_shared<engine::Color>(colorOn);
    colourTween = engine::Tweens::To([colour] { return *colour; },
                                     [self, colour](engine::Color c) {
                                         *colour = c;
                                         if (self) self->Colour(c);
                                     },
                                     colorOff, animationDessappearTime)
                      ->SetEase(disappearEasing)
                      ->SetDelay(animationDelayTime)
                      ->SetUpdate(true)
                      ->SetLink(engine::Ref<engine::Object>(this))
                      ->OnComplete([self] {
                          if (self) self->FinishedAnimation();
                      });
    OnFadeOut();
}

void MessagePanel::FinishedAnimation() {
    engine::Destroy(&gameObject());
}

// ---- The win panel ----

void MessageWin::OnCreated() {
    if (imageBackgroundWindow) imageBackgroundWindow->SetColor(colorOff);
    engine::RectTransform* swords[2] = {transformSwordA.get(), transformSwordB.get()};
    const engine::Vector2 shifts[2] = {kSwordShiftA, kSwordShiftB};
    for (int i = 0; i < 2; ++i) {
        if (!swords[i]) continue;
        positionFinalSword[i] = swords[i]->anchoredPosition();
        swords[i]->SetAnchoredPosition(positionFinalSword[i] + shifts[i]);
    }
}

void MessageWin::OnFadeIn() {
    if (engine::Graphic* background = imageBackgroundWindow.get()) {
        engine::Ref<engine::Graphic> b = imageBackgroundWindow;
        engine::Tweens::To([b] { return b ? b->color() : engine::Color{}; },
                           [b](engine::Color c) {
                               if (b) b->SetColor(c);
                           },
                           colorBlackOn, animationAppearTime)
            ->SetEase(appearEasing)
            ->SetUpdate(true)
            ->SetTarget(engine::Ref<engine::Object>(background));
    }
    StartBackgroundAnimation();
    const float swordTime = (animationAppearTime + animationDelayTime) * 0.2f;
    engine::Ref<engine::RectTransform> swords[2] = {transformSwordA, transformSwordB};
    const float times[2] = {swordTime, swordTime * 0.8f};
    for (int i = 0; i < 2; ++i) {
        engine::Ref<engine::RectTransform> s = swords[i];
        if (!s) continue;
        engine::Tweens::AnchorPos([s] { return s ? s->anchoredPosition() : engine::Vector2{}; },
                                  [s](engine::Vector2 v) {
                                      if (s) s->SetAnchoredPosition(v);
                                  },
                                  engine::Ref<engine::Object>(s.get()), positionFinalSword[i], times[i])
            ->SetUpdate(true);
    }
}

void MessageWin::OnFadeOut() {
    if (engine::Graphic* background = imageBackgroundWindow.get()) {
        engine::Ref<engine::Graphic> b = imageBackgroundWindow;
        engine::Tweens::To([b] { return b ? b->color() : engine::Color{}; },
                           [b](engine::Color c) {
                               if (b) b->SetColor(c);
                           },
                           colorOff, animationDessappearTime)
            ->SetEase(disappearEasing)
            ->SetDelay(animationDelayTime)
            ->SetUpdate(true)
            ->SetTarget(engine::Ref<engine::Object>(background));
    }
}

void MessageWin::StartBackgroundAnimation() {
    // The banner's glow is drawn by the fade itself; there is no separate animator to trigger.
}

void MessageWin::ShowInterstitial() {
    if (auto sdk = VyrelCallSDK::Instance()) sdk->GameSuccesed();
}

void MessageLose::ShowInterstitial() {
    if (auto sdk = VyrelCallSDK::Instance()) sdk->FaileGame();
}

// ---- The panels' resources ----

namespace {

constexpr engine::Color kWinBanner = engine::Color::FromBytes(196, 150, 48);
constexpr engine::Color kLoseBanner = engine::Color::FromBytes(92, 30, 20);
constexpr engine::Color kSword = engine::Color::FromBytes(206, 210, 216);

// Both forms: the banner (first form) and the edition's panel with its close button.
template <class Panel>
Panel& BuildPanel(engine::GameObject& root, const char* term, engine::Color bannerColor) {
    MakeGameCanvas(root, UIWindowKit::kWindowSortingOrder + 20);
    engine::Image& windowBackground =
        engine::UiFactory::CreateImage(root, "ImageBackgroundWindow", engine::Color::clear());
    windowBackground.rectTransform().Stretch();
    windowBackground.SetRaycastTarget(false);
    // Keeps the pointer off the frozen battle; the banner lets the battle go on under it.
    engine::Image& backdrop = engine::UiFactory::CreateImage(root, "Backdrop", UIWindowKit::kBackdrop);
    backdrop.rectTransform().Stretch();
    engine::GameObject* bannerObject = engine::GameObject::Create("LastWindow");
    bannerObject->transform().SetParent(&root.transform(), false);
    auto& bannerRect = *bannerObject->AddComponent<engine::RectTransform>();
    bannerRect.Place({0.5f, 0.5f}, {0, 80}, {640, 150});
    auto* panel = root.AddComponent<Panel>();
    engine::Image& back = engine::UiFactory::CreateImage(*bannerObject, "ImageBackground", bannerColor);
    back.rectTransform().Stretch();
    engine::Text& text = engine::UiFactory::CreateText(*bannerObject, "Text", "");
    text.rectTransform().Stretch();
    text.SetFontSize(54);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    UIWindowKit::Translate(text, term);
    panel->banner = {&back, &text};
    panel->backdrop = &backdrop.gameObject();
    if constexpr (std::is_same_v<Panel, MessageWin>) panel->imageBackgroundWindow = &windowBackground;
    panel->lastWindow = bannerObject;

    engine::RectTransform& window = UIWindowKit::Panel(root, {560, 300}, "NewWindow");
    UIWindowKit::Title(window.gameObject(), term);
    engine::Button& close = UIWindowKit::LabelledButton(window.gameObject(), "ButtonClose", "NORMAL/close",
                                                        {0.5f, 0}, {0, 40}, {200, 60});
    close.onClick.AddListener(engine::Callback<>::Bind(static_cast<MessagePanel*>(panel),
                                                       &MessagePanel::CloseButtonClicked));
    panel->newWindow = &window;
    panel->closeButton = &close.gameObject();
    panel->closeButtonText = close.gameObject().AddComponent<engine::CanvasGroup>();
    return *panel;
}

void BuildWin(engine::GameObject& root) {
    MessageWin& panel = BuildPanel<MessageWin>(root, "MESSAGE/win", kWinBanner);
    engine::GameObject& banner = *panel.lastWindow;
    engine::Image& a = engine::UiFactory::CreateImage(banner, "ImageSwordA", kSword);
    a.rectTransform().Place({0.0f, 0.5f}, {40, 0}, {24, 150});
    engine::Image& b = engine::UiFactory::CreateImage(banner, "ImageSwordB", kSword);
    b.rectTransform().Place({1.0f, 0.5f}, {-40, 0}, {24, 150});
    panel.transformSwordA = &a.rectTransform();
    panel.transformSwordB = &b.rectTransform();
    panel.banner.push_back(&a);
    panel.banner.push_back(&b);
}

void BuildLose(engine::GameObject& root) {
    BuildPanel<MessageLose>(root, "MESSAGE/lose", kLoseBanner);
}

}  // namespace

void MessageWin::RegisterTemplates() {
    engine::Resources::RegisterTemplate(PANEL_PATH, BuildWin);
}

void MessageLose::RegisterTemplates() {
    engine::Resources::RegisterTemplate(PANEL_PATH, BuildLose);
}

}  // namespace game
