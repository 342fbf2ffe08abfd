/*
 * Shows the result of a battle in one of two forms, chosen in Awake by the saved IsOverTutorial
 * value. The banner form fades in, holds, fades out and destroys itself while the battle goes on
 * beneath it. The window form stops game time, brings up its close button after a delay, reports
 * the result to the SDK, and stays until the button is clicked. Win and lose panels add their own
 * parts through hooks called at creation and at the start of each fade. The builders at the end
 * create both forms under one root and fill in the fields that Awake reads.
 */
#include "game/battle/MessagePanel.h"

#include <type_traits>

#include "engine/anim/Animator.h"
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
#include "game/art/WindowIcons.h"
#include "game/publisher/PlayerPrefsManager.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/UIWindowKit.h"

namespace game {

namespace {
// Both delays are in real seconds from OnEnable, since game time stands still while the window is
// open.
constexpr float kButtonDelay = 2.0f;
constexpr float kInterstitialDelay = 3.0f;
// Offsets from each sword's resting place to its starting point: the first comes in from the upper
// left, the second from the upper right.
constexpr engine::Vector2 kSwordShiftA{-200, 200};
constexpr engine::Vector2 kSwordShiftB{200, 200};
}  // namespace

void MessagePanel::Awake() {
    // The pictures' own colours have to be stored before the first Colour call overwrites them. A
    // missing picture still gets an entry, which keeps both lists in step by index.
    bannerColours_.clear();
    for (const engine::Ref<engine::Graphic>& g : banner) bannerColours_.push_back(g ? g->color() : colorOn);
    Colour(colorOff);
    OnCreated();
    if (engine::CanvasGroup* group = closeButtonText.get()) {
        // The alpha set on the button becomes the end value of its fade. The tween is made here,
        // paused and kept alive, so that Update only has to play it when the button is due.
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
    // Decides the form for the panel's whole life; OnEnable and Update read the result. A missing
    // key counts as 0 and gives the banner.
    IsOverTutorial = engine::PlayerPrefs::GetInt("IsOverTutorial", 0) == 1;
    if (backdrop) backdrop->SetActive(IsOverTutorial);
    if (IsOverTutorial) {
        if (lastWindow) lastWindow->SetActive(false);
        if (engine::RectTransform* panel = newWindow.get()) {
            panel->gameObject().SetActive(true);
            // The resting place is read before the window is moved down to y -500, so that the
            // tween can bring it back there. It runs on real time, because OnEnable stops the game
            // clock and a scaled tween would never move.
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

// Both forms mark the fight as over and hide the close button. Only the window form goes on to
// freeze the game, and it notes the real clock because the scaled one no longer advances.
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
    // Opened at real time 100, the window shows its button on the first frame after 102 and calls
    // ShowInterstitial on the first after 103. The flags make each happen once. If the player
    // closes the window between the two, the panel is destroyed and the second call does not
    // happen.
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

// The button's tween has auto-kill off and would not end by itself after playing. colourTween
// holds whichever fade was started last.
void MessagePanel::OnDestroy() {
    if (buttonTween) buttonTween->Kill();
    if (colourTween) colourTween->Kill();
}

// Lifts the freeze that OnEnable put on the game. Both the time scale and the pause flag have to
// be released here, since nothing else in the panel does it.
void MessagePanel::CloseButtonClicked() {
    engine::Time::SetTimeScale(1.0f);
    PlayerPrefsManager::isPause = false;
    engine::Destroy(&gameObject());
}

void MessagePanel::Colour(engine::Color c) {
    // The fade tints each picture's own colour, as a tint over a sprite would.
    for (std::size_t i = 0; i < banner.size() && i < bannerColours_.size(); ++i) {
        // Multiplies channel by channel: a picture with alpha 0.8 under a fade colour with alpha
        // 0.5 is drawn at 0.4. The stored colour is used, not the current one, or each frame would
        // darken the result of the last.
        const engine::Color own = bannerColours_[i];
        if (engine::Graphic* g = banner[i].get()) g->SetColor({own.r * c.r, own.g * c.g, own.b * c.b, own.a * c.a});
    }
}

// First half of the banner's life. The running colour sits in shared memory owned by the tween's
// callbacks, so it lasts as long as they do, and the checked reference to the panel covers a panel
// destroyed in mid-fade. Completion leads to AnimationStepB.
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

// The delay before this fade is the time the banner stands at full strength. If the appear, delay
// and disappear times were 0.5, 2 and 0.5, the banner would be gone after 3 seconds.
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
    // Called when the hold begins, not when the fade does, so whatever a hook starts here must
    // wait animationDelayTime itself.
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
    // The swords land well before the banner fades. With an appear time of 0.5 and a delay of 2,
    // sword A takes 0.5 seconds and sword B 0.4, so B arrives first.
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
    // The trigger name is the same constant that RaysController ties to the turning state, so the
    // two cannot drift apart.
    if (engine::Animator* animator = animatorBackground.get()) animator->SetTrigger(START_ANIMATION_TRIGGER);
}

// Update calls this once for a window that stays open long enough. Without an SDK instance nothing
// happens.
void MessageWin::ShowInterstitial() {
    if (auto sdk = VyrelCallSDK::Instance()) sdk->GameSuccesed();
}

void MessageLose::ShowInterstitial() {
    if (auto sdk = VyrelCallSDK::Instance()) sdk->FaileGame();
}

// ---- The panels' resources ----

namespace {

constexpr float kRaysTurnSeconds = 8.0f;
constexpr const char* kRaysIdleState = "Still";
constexpr const char* kRaysTurnState = "Turning";

engine::Image& Picture(engine::GameObject& parent, const std::string& name, std::shared_ptr<engine::Texture> art,
                       engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    engine::Image& image = engine::UiFactory::CreateImage(parent, name, engine::Color::white(), std::move(art));
    image.rectTransform().Place(anchor, position, size);
    // Decoration must not catch the pointer, or it would block what lies beneath it.
    image.SetRaycastTarget(false);
    return image;
}

// The rays stand still until the banner's fade-in starts them, then turn for as long as they show.
std::shared_ptr<engine::AnimatorController> RaysController() {
    auto c = std::make_shared<engine::AnimatorController>();
    // This clip has a name but no pose, so it moves nothing.
    engine::AnimationClip still;
    still.name = kRaysIdleState;
    c->AddState(kRaysIdleState, std::move(still));
    engine::AnimationClip turn;
    turn.name = kRaysTurnState;
    turn.length = kRaysTurnSeconds;
    turn.loop = true;
    // Half-way, at 4 seconds, the rays have turned 180 degrees and grown by 12 percent. The last
    // key is a full turn at the first key's size, so the loop restarts without a visible jump.
    turn.pose = {{0.0f, "", {}, {0, 0, 0}, {1, 1, 1}},
                 {kRaysTurnSeconds / 2, "", {}, {0, 0, -180}, {1.12f, 1.12f, 1}},
                 {kRaysTurnSeconds, "", {}, {0, 0, -360}, {1, 1, 1}}};
    c->AddState(kRaysTurnState, std::move(turn));
    c->AddAnyStateTrigger(MessageWin::START_ANIMATION_TRIGGER, kRaysTurnState);
    return c;
}

// Both forms: the banner (first form) and the edition's panel with its close button.
template <class Panel>
Panel& BuildPanel(engine::GameObject& root, const char* term, bool won) {
    // Children are created from back to front: background, backdrop, banner, window. Awake later
    // shows either the banner or the backdrop with the window.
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
    engine::Image& back = engine::UiFactory::CreateImage(*bannerObject, "ImageBackground", engine::Color::white(),
                                                         art::BannerClothTexture(won));
    back.rectTransform().Stretch();
    back.SetRaycastTarget(false);
    engine::Text& text = engine::UiFactory::CreateText(*bannerObject, "Text", "");
    text.rectTransform().Stretch();
    text.SetFontSize(54);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    UIWindowKit::Translate(text, term);
    // The list of pictures that Colour fades. BuildWin and BuildLose append theirs, and a picture
    // left out would stay at full strength through the fades.
    panel->banner = {&back, &text};
    panel->backdrop = &backdrop.gameObject();
    // Compiled for the win panel alone, so other panel types need no such field.
    if constexpr (std::is_same_v<Panel, MessageWin>) panel->imageBackgroundWindow = &windowBackground;
    panel->lastWindow = bannerObject;

    engine::RectTransform& window = UIWindowKit::Panel(root, {560, 300}, "NewWindow");
    UIWindowKit::Title(window.gameObject(), term);
    engine::Button& close = UIWindowKit::LabelledButton(window.gameObject(), "ButtonClose", "NORMAL/close",
                                                        {0.5f, 0}, {0, 40}, {200, 60});
    // The handler belongs to the base class, so the panel is cast to it before binding.
    close.onClick.AddListener(engine::Callback<>::Bind(static_cast<MessagePanel*>(panel),
                                                       &MessagePanel::CloseButtonClicked));
    panel->newWindow = &window;
    panel->closeButton = &close.gameObject();
    // The group sits on the button itself, so the fade covers the whole button and not just its
    // label.
    panel->closeButtonText = close.gameObject().AddComponent<engine::CanvasGroup>();
    return *panel;
}

void BuildWin(engine::GameObject& root) {
    MessageWin& panel = BuildPanel<MessageWin>(root, "MESSAGE/win", true);
    engine::GameObject& banner = *panel.lastWindow;
    // Behind the cloth: first among the banner's children.
    engine::Image& rays = Picture(banner, "ImageBackgroundAnimation", art::VictoryRaysTexture(), {0.5f, 0.5f},
                                  {0, 0}, {420, 420});
    rays.transform().SetSiblingIndex(0);
    auto* animator = rays.gameObject().AddComponent<engine::Animator>();
    animator->SetController(RaysController());
    // On real time, as the banner's fade is.
    animator->SetUnscaledTime(true);
    panel.animatorBackground = animator;
    engine::Image& a = Picture(banner, "ImageSwordA", art::BannerSwordTexture(false), {0.0f, 0.5f}, {40, 0},
                               {140, 140});
    engine::Image& b = Picture(banner, "ImageSwordB", art::BannerSwordTexture(true), {1.0f, 0.5f}, {-40, 0},
                               {140, 140});
    panel.transformSwordA = &a.rectTransform();
    panel.transformSwordB = &b.rectTransform();
    // The rays and swords join the banner's fade here; their movement is driven separately by the
    // animator and by OnFadeIn.
    panel.banner.push_back(&rays);
    panel.banner.push_back(&a);
    panel.banner.push_back(&b);
    // The edition's panel: the two swords crossed over a laurel, between the title and the button.
    engine::GameObject& window = panel.newWindow->gameObject();
    // These pictures belong to the window and are kept out of panel.banner, so the fade colours do
    // not touch them. The laurel comes first so that the swords are drawn over it.
    Picture(window, "ImageLaurel", art::LaurelWreathTexture(), {0.5f, 0.5f}, {0, 14}, {124, 124});
    Picture(window, "ImageSwordA", art::BannerSwordTexture(false), {0.5f, 0.5f}, {-4, 14}, {92, 92});
    Picture(window, "ImageSwordB", art::BannerSwordTexture(true), {0.5f, 0.5f}, {4, 14}, {92, 92});
}

void BuildLose(engine::GameObject& root) {
    MessageLose& panel = BuildPanel<MessageLose>(root, "MESSAGE/lose", false);
    engine::GameObject& banner = *panel.lastWindow;
    engine::Image& skull =
        Picture(banner, "ImageSkull", art::BannerSkullTexture(), {0.0f, 0.5f}, {70, 0}, {110, 110});
    engine::Image& bow = Picture(banner, "ImageBow", art::BannerBowTexture(), {1.0f, 0.5f}, {-70, 0}, {120, 120});
    // The skull and bow only fade with the cloth; unlike the win banner's swords they have no
    // movement of their own.
    panel.banner.push_back(&skull);
    panel.banner.push_back(&bow);
    // The edition's panel: the skull over the broken bow.
    engine::GameObject& window = panel.newWindow->gameObject();
    Picture(window, "ImageBow", art::BannerBowTexture(), {0.5f, 0.5f}, {30, 10}, {104, 104});
    Picture(window, "ImageSkull", art::BannerSkullTexture(), {0.5f, 0.5f}, {-20, 18}, {86, 86});
}

}  // namespace

// Ties the panel's path to its builder. This has to run before anything creates a panel from that
// path.
void MessageWin::RegisterTemplates() {
    engine::Resources::RegisterTemplate(PANEL_PATH, BuildWin);
}

void MessageLose::RegisterTemplates() {
    engine::Resources::RegisterTemplate(PANEL_PATH, BuildLose);
}

}  // namespace game
