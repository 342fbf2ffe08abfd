/*
 * Builds the tavern's sign in the world and keeps its symbol, ring, glow and position in step with
 * the quest cycle. BuildSign assembles the pictures and stores references to them; Start finds the
 * services, draws the first state and subscribes to the time, quest and timer signals.
 * UpdateTavernIcon redraws the look from the tavern controller's state and ends by settling glow
 * and position, while Update moves just the ring of a running quest. SetNoConnection lays a
 * spinning look over the sign until UpdateTavernIcon clears it. OnDestroy undoes the
 * subscriptions, the endless tweens and the registration.
 */
#include "game/campaign/tavern/TavernUIIcon.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/art/SceneryKit.h"
#include "game/art/SceneryPainter.h"
#include "game/art/TavernPainter.h"
#include "game/battle/MainController.h"
#include "game/battle/Touch_Battle.h"
#include "game/campaign/tavern/TavernBartenderController.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/challenge/conditions/AbstractChallengeCondition.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/framework/ZandoltTimer.h"
#include "game/services/SfxUIController.h"
#include "game/services/ZandoltEngineTimeRetriever.h"
#include "game/ui/ArrowAnimation.h"
#include "game/ui/FakeFadeBehaviour.h"
#include "game/ui/GemIconAnimation.h"
#include "game/ui/Rotate.h"
#include "game/ui/UILayersController.h"

namespace game {
namespace {

using SignalCallback = ZandoltSignal::SignalCallback;
using Status = AbstractZandoltEngineComponent::ComponentStatus;

// The sign's canvas: 100 × 100 canvas units drawn 1.5 world units wide.
constexpr float kSignUnits = 100.0f;
constexpr float kSignScale = 0.015f;

// Stretches an image over its parent and sets its edges, the upper right corner first. On the
// sign's 100-unit canvas a max of -20 and a min of 20 leave 60 by 60 units; a positive max or a
// negative min reaches past the canvas.
void Offsets(engine::Image& image, engine::Vector2 max, engine::Vector2 min) {
    engine::RectTransform& rect = image.rectTransform();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMax(max);
    rect.SetOffsetMin(min);
}

}  // namespace

// The component sits on the root and the pictures on a child canvas, so hiding tavernIcon hides
// the sign without switching off the component that listens for the quest signals.
void TavernUIIcon::BuildSign(engine::GameObject& root) {
    auto* sign = root.AddComponent<TavernUIIcon>();

    engine::GameObject& canvasObject = *engine::GameObject::Create("IconCanvas", &root.transform());
    engine::Canvas& canvas = engine::UiFactory::MakeCanvas(canvasObject);
    canvas.SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    engine::RectTransform& canvasRect = engine::RectTransform::Of(canvasObject);
    canvasRect.SetSizeDelta({kSignUnits, kSignUnits});
    canvasObject.transform().SetLocalScale({kSignScale, kSignScale, kSignScale});
    canvasObject.transform().SetLocalPosition({-0.6f, 1.0f, 4.0f});

    engine::Image& glow = engine::UiFactory::CreateImage(canvasObject, "Glow");
    glow.SetSprite(art::SpotTexture(art::pal::Hero));
    glow.rectTransform().Stretch({-30, -30}, {-30, -30});
    glow.SetRaycastTarget(false);
    // Alpha 0 is where the first glow tween starts from; the image stays disabled until
    // TryIconGlow finds a reason to light it.
    glow.SetColor(engine::Color{1, 1, 1, 0});
    glow.SetEnabled(false);

    engine::Image& pointer = engine::UiFactory::CreateImage(canvasObject, "Pointer");
    pointer.SetSprite(art::TavernPointerTexture());
    pointer.rectTransform().Place({0.5f, 1}, {0, 52}, {32, 40});
    pointer.SetRaycastTarget(false);
    // A fifth of a world unit down and back: enough to catch the eye across the field.
    pointer.gameObject().AddComponent<ArrowAnimation>()->movePlusVector = {0, -0.2f, 0};
    pointer.gameObject().SetActive(false);
    sign->pointer = &pointer.gameObject();

    engine::Button& button = engine::UiFactory::CreateButton(canvasObject, "Button");
    engine::RectTransform::Of(button.gameObject()).Stretch();
    // The button's own graphic is made transparent and keeps its raycasts, while the other
    // pictures made here have theirs off, so a tap anywhere on the sign reaches the button.
    if (auto* graphic = button.gameObject().GetComponent<engine::Image>()) graphic->SetColor({0, 0, 0, 0});
    button.onClick.AddListener(SignalCallback::Bind(sign, &TavernUIIcon::OpenMissionUI));

    engine::Image& background = engine::UiFactory::CreateImage(canvasObject, "ProgressBackground");
    background.SetSprite(art::TavernRingTexture(true));
    background.SetColor(engine::Color{0.2f, 0.16f, 0.12f, 0.85f});
    background.rectTransform().Stretch({3, 3}, {3, 3});
    background.SetRaycastTarget(false);

    engine::Image& fill = engine::UiFactory::CreateImage(canvasObject, "ProgressFill");
    // Radial filling is what makes SetFillAmount draw an arc. The ring and the symbol get no
    // sprite here: UpdateTavernIcon chooses both by state.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Radial360);
    fill.SetRaycastTarget(false);

    engine::Image& symbol = engine::UiFactory::CreateImage(canvasObject, "Icon");
    symbol.SetRaycastTarget(false);
    sign->iconAnimator = symbol.gameObject().AddComponent<GemIconAnimation>();
    sign->iconAnimator->SetEnabled(false);

    sign->iconCanvas = &canvas;
    sign->icon = &symbol;
    sign->iconProgressFillBackground = &background;
    sign->iconProgressFill = &fill;
    sign->glowImage = &glow;
    sign->tavernIcon = &canvasObject;
    sign->timerProgressFill = art::TavernRingTexture(true);
    sign->missionProgressFill = art::TavernRingTexture(false);
    sign->timerIconSprite = art::TavernSymbolTexture(art::TavernSymbol::Timer);
    sign->missionIconSprite = art::TavernSymbolTexture(art::TavernSymbol::Mission);
    sign->archerIconSprite = art::TavernSymbolTexture(art::TavernSymbol::Archer);
    sign->chestIconSprite = art::TavernSymbolTexture(art::TavernSymbol::Chest);
    sign->noConnectionIconSprite = art::TavernSymbolTexture(art::TavernSymbol::NoConnection);

    // This place and the canvas position above equal the first row of the table in SetBartender;
    // change them together.
    sign->bartender = &TavernBartenderController::Build(root, {-1.5f, 0.6f, 3.0f});
    // The lamp by the door, its light breathing as a flame does.
    engine::GameObject& lamp = art::AddPicture(root, "LampGlow", {-0.9f, 0.3f, -0.2f}, {1.1f, 1.1f},
                                               art::SpotTexture(art::pal::Fire), 2);
    lamp.AddComponent<FakeFadeBehaviour>()->velocityModifier = 2.0f;
    // The house's sign, a bronze cup on a chain by the door, turning in the wind off the river.
    art::AddPicture(root, "CupSign", {1.6f, 2.0f, -0.3f}, {0.45f, 0.6f}, art::TavernCupSignTexture(), 2)
        .AddComponent<Rotate>();
}

void TavernUIIcon::Awake() {
    ZandoltInjector::the().SetObject<TavernUIIcon>(engine::Ref<TavernUIIcon>(this));
}

// Looks up just the references that are still empty, so it can be called again at each refresh and
// picks up a service registered later. A lookup may still leave one null, which is why the callers
// test before use.
void TavernUIIcon::Collaborators() {
    auto& injector = ZandoltInjector::the();
    if (!tavernController) tavernController = injector.InjectInstance<TavernController>();
    if (!timeRetriever) timeRetriever = injector.InjectInstance<ZandoltEngineTimeRetriever>();
    if (!sfxUiController) sfxUiController = injector.InjectInstance<SfxUIController>();
    if (!mainController) mainController = injector.InjectInstance<MainController>();
}

void TavernUIIcon::Start() {
    if (engine::Ref<engine::Camera> camera = Touch_Battle::CampCamera(); iconCanvas && camera)
        iconCanvas->SetProjector(engine::Canvas::ThroughCamera(camera));
    Collaborators();
    if (timeRetriever)
        timeRetriever->onTimeRetrieved.AddCallback(
            SignalCallback::Bind(this, &TavernUIIcon::OnTimeRetrieved));
    isInitialized = true;
    // UpdateTavernIcon places the bartender as well, but it can return before it gets there when a
    // picture or the controller is missing; this call does not depend on either.
    SetBartender();
    UpdateTavernIcon();
    TryMoveToIcon();
    if (tavernController) {
        tavernController->challengeCompleted.AddCallback(
            SignalCallback::Bind(this, &TavernUIIcon::OnChallengeCompleted));
        // Keeps the very timer that gets the handler, so that OnDestroy takes it off the same
        // object even if the controller is gone or holds another timer by then.
        listenedTimer_ = tavernController->tavernTimer;
        if (listenedTimer_)
            listenedTimer_->onFinish.AddCallback(SignalCallback::Bind(this, &TavernUIIcon::TryMoveToIcon));
    }
}

// Until Start has filled tavernController this does nothing, and Start makes the first move
// itself; later enablings ask again whether the camera should go to the tavern.
void TavernUIIcon::OnEnable() {
    if (tavernController) TryMoveToIcon();
}

void TavernUIIcon::OnDestroy() {
    // The timer and the time retriever live for the process: a handler left on them would reach a
    // sign that is gone.
    if (timeRetriever)
        timeRetriever->onTimeRetrieved.RemoveCallback(
            SignalCallback::Bind(this, &TavernUIIcon::OnTimeRetrieved));
    if (tavernController)
        tavernController->challengeCompleted.RemoveCallback(
            SignalCallback::Bind(this, &TavernUIIcon::OnChallengeCompleted));
    if (listenedTimer_)
        listenedTimer_->onFinish.RemoveCallback(SignalCallback::Bind(this, &TavernUIIcon::TryMoveToIcon));
    // The no-connection spin and the glow loop without end, so neither would finish by itself once
    // the sign is gone.
    KillIconTweens();
    if (glowTween_) glowTween_->Kill();
    // Another sign may have registered itself since; the entry is removed only while it still
    // points to this one.
    if (ZandoltInjector::the().InjectInstance<TavernUIIcon>().get() == this)
        ZandoltInjector::the().RemoveObject<TavernUIIcon>(false);
}

// Finds the tweens by their target, the symbol's transform, since the spin started in
// SetNoConnection is not kept in a field.
void TavernUIIcon::KillIconTweens() {
    if (icon) engine::Tweens::Kill(engine::Ref<engine::Object>(&icon->transform()));
}

void TavernUIIcon::Update() {
    // The null tests come first because the last one calls the controller. Past this line a quest
    // is running, which the next line relies on when it reads challengeSelected; in other states
    // the ring is left as it was.
    if (!tavernController || !icon || !iconProgressFill || !tavernController->CheckChallengeRunning()) return;
    const float progress = tavernController->challengeSelected->GetProgress();
    // An amount of 0 would give infinity or not-a-number: the ring keeps what it shows.
    if (!std::isfinite(progress)) return;
    // A progress of 0 is drawn as 0.01, 0.4 stays 0.4, and 1.3 is cut to a full ring.
    iconProgressFill->SetFillAmount(std::clamp(progress, kMinimumFill, 1.0f));
}

// Starts by clearing what an earlier look may have left, then sets the quest layout as the
// default, which the timer branch overrides. Without a tavern controller it stops after that reset
// and leaves symbol, glow and place alone.
void TavernUIIcon::UpdateTavernIcon() {
    if (!icon || !iconProgressFill || !iconProgressFillBackground) return;
    if (iconAnimator) iconAnimator->SetEnabled(false);
    // The spin must be stopped before the rotation is reset, or its next step would turn the
    // symbol again.
    KillIconTweens();
    Offsets(*icon, {-20, -20}, {20, 20});
    icon->transform().SetLocalRotation(engine::Quaternion::identity());
    iconProgressFill->SetSprite(missionProgressFill);
    Offsets(*iconProgressFill, {-3, -3}, {3, 3});
    Collaborators();
    if (!tavernController) return;
    const TavernController& tavern = *tavernController;
    // The order of the tests decides the look: no quest or a claimed reward shows the timer, then
    // a running quest its symbol, then a completed day the chest. What remains, a quest that is
    // met with the day not yet completed, shows the archer.
    if (!tavern.CheckChallengeSelected() || TavernController::CheckClaimedReward()) {
        icon->SetSprite(timerIconSprite);
        iconProgressFill->SetSprite(timerProgressFill);
        // The timer's ring is drawn larger and off centre: on 100 units it becomes 100 + 15 + 13 =
        // 128 wide and 100 + 2 + 3 = 105 high.
        Offsets(*iconProgressFill, {15, 2}, {-13, -3});
        iconProgressFillBackground->gameObject().SetActive(true);
        const auto& timer = tavern.tavernTimer;
        // A missing timer or configuration gives length 0, and the next line then skips both the
        // division and the timer itself. With 30 left of 120 the share is 0.25.
        const float length = timer && timer->configuration() ? timer->configuration()->time : 0.0f;
        const float share = length > 0.0f ? timer->currentValue() / length : 0.0f;
        iconProgressFill->SetFillAmount(std::isfinite(share) ? share : 0.0f);
    } else {
        // Full for the archer and the chest; for a running quest Update replaces it with the real
        // progress.
        iconProgressFill->SetFillAmount(1.0f);
        if (tavern.CheckChallengeRunning()) {
            icon->SetSprite(missionIconSprite);
            iconProgressFillBackground->gameObject().SetActive(true);
        } else if (TavernController::CheckDailyCompleted()) {
            icon->SetSprite(chestIconSprite);
            iconProgressFillBackground->gameObject().SetActive(false);
            // The chest is the one state that wants the nudge; the animator was switched off at
            // the top for the others.
            if (iconAnimator) iconAnimator->SetEnabled(true);
        } else {
            icon->SetSprite(archerIconSprite);
            iconProgressFillBackground->gameObject().SetActive(true);
        }
    }
    TryIconGlow();
    SetBartender();
}

// Four independent reasons to glow: a first visit, a completed day whose reward is unclaimed, a
// met quest whose day is not completed, and a new mission. Once the reward is claimed, only the
// first and the last can still light the sign.
bool TavernUIIcon::CheckTavernGlow() const {
    const bool metNotWon = tavernController && tavernController->CheckChallengeCompleted() &&
                           !TavernController::CheckDailyCompleted();
    const bool rewardWaits =
        TavernController::CheckDailyCompleted() && !TavernController::CheckClaimedReward();
    return TavernController::CheckFirstTime() || rewardWaits || metNotWon ||
           TavernController::newMissionAvailable();
}

void TavernUIIcon::TryIconGlow() {
    if (!glowImage) return;
    // The old tween goes first: two of them would write the same colour in turn, and the off case
    // below needs none running.
    if (glowTween_) glowTween_->Kill();
    glowTween_.reset();
    // A single failed condition is enough: time not yet retrieved, no reason to glow, a window
    // from the sign still open, or a screen other than the upgrade one. The arrow follows the same
    // answer.
    const bool off = !timeRetriever || timeRetriever->status() != Status::INITIALIZED || !CheckTavernGlow() ||
                     tavernWindow || MainController::worldScreen != WorldScreen::Upgrade;
    if (pointer) pointer->SetActive(!off);
    if (off) {
        glowImage->SetEnabled(false);
        return;
    }
    glowImage->SetEnabled(true);
    // The tween's functions hold this reference instead of the sign, and test it on each call, so
    // an image destroyed in mid-tween is not touched.
    engine::Ref<engine::Image> glow = glowImage;
    glowTween_ =
        engine::Tweens::ColorTo([glow] { return glow ? glow->color() : engine::Color{}; },
                                [glow](engine::Color c) {
                                    if (glow) glow->SetColor(c);
                                },
                                engine::Color{1, 1, 1, 0.25f}, 0.4f, engine::Ref<engine::Object>(glow.get()));
    // Fades for 0.4 seconds each way, back and forth without end, and goes on while game time is
    // paused.
    glowTween_->SetEase(engine::Ease::InOutSine)->SetLoops(-1, engine::LoopType::Yoyo)->SetUpdate(true);
}

// Reads the flag without clearing it, so as long as it stays set each call sends the camera to the
// edge again.
void TavernUIIcon::TryMoveToIcon() {
    if (MainController::worldScreen != WorldScreen::Upgrade || !TavernController::moveToIcon()) return;
    if (auto touch = ZandoltInjector::the().InjectInstance<Touch_Battle>()) touch->MoveCameraToEdge();
}

void TavernUIIcon::OpenMissionUI() {
    Collaborators();
    if (sfxUiController) sfxUiController->PlaySound(SfxUI::ClickDefault);
    // The other layers are closed before the new window is made, so that the sweep cannot take the
    // new one with it.
    if (auto stack = ZandoltInjector::the().InjectInstance<UILayersController>()) stack->CloseAllLayers(true);
    if (mainController) mainController->HideOffer();
    tavernWindow = engine::Ref<engine::GameObject>(engine::InstantiatePath(TAVERN_WINDOW_PATH));
    if (TavernController::CheckFirstTime() || TavernController::newMissionAvailable()) {
        // Both marks are written whichever of them was set. tavernWindow is already filled, so the
        // TryIconGlow that follows puts the glow and the arrow out.
        TavernController::firstTime(1);
        TavernController::hasNewMission(0);
        TryIconGlow();
    }
}

void TavernUIIcon::OnTimeRetrieved() {
    // The glow stays off until the time retriever is initialized, so this refresh is a chance for
    // it to light after Start drew the sign without it.
    UpdateTavernIcon();
}

void TavernUIIcon::OnChallengeCompleted() {
    TryMoveToIcon();
    UpdateTavernIcon();
}

void TavernUIIcon::SetNoConnection() {
    if (!icon || !iconProgressFillBackground) return;
    // Stops an earlier spin, so that repeated calls do not pile up tweens on the symbol.
    KillIconTweens();
    icon->SetSprite(noConnectionIconSprite);
    // A full turn ends where it began, so restarting at constant speed shows no jump. The rotate
    // mode keeps 360 from being taken as no turn at all. UpdateTavernIcon stops the spin and
    // straightens the symbol.
    engine::Tweens::LocalRotate(icon->transform(), {0, 0, 360}, 1.5f, engine::RotateMode::FastBeyond360)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Restart)
        ->SetUpdate(true);
    Offsets(*icon, {-10, -10}, {10, 10});
    iconProgressFillBackground->gameObject().SetActive(false);
}

// Each row whose mark is reached overwrites the one before, so the last reached row wins; if none
// is, both stay where they are. The marks must have at least as many entries as the table has
// rows.
void TavernUIIcon::SetBartender() {
    struct Place {
        engine::Vector3 bartender, sign;
    };
    static constexpr Place kPlaces[] = {{{-1.5f, 0.6f, 3.0f}, {-0.6f, 1.0f, 4.0f}},
                                        {{-1.0f, 0.6f, 2.8f}, {-0.5f, 1.0f, 4.7f}},
                                        {{-2.6f, 0.6f, 3.6f}, {-1.35f, 1.2f, 4.7f}}};
    const auto& marks = ConfigPrefsController::tavernWallUnlockCondition;
    for (size_t i = 0; i < std::size(kPlaces); ++i) {
        // A row counts from one level below its mark. With marks of 1, 5 and 9, a wall level of 4
        // passes the first two, since 4 is not below 5 - 1, and fails the third, so the second row
        // holds.
        if (PlayerPrefsController::WallLvl < marks[i] - 1) continue;
        if (bartender) bartender->transform().SetLocalPosition(kPlaces[i].bartender);
        if (iconCanvas) iconCanvas->transform().SetLocalPosition(kPlaces[i].sign);
    }
}

}  // namespace game
