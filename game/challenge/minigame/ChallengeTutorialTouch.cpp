/*
 * Runs the touch guide as a small state machine. Start saves the layout's positions and scales,
 * then SetTutorialState kills the running tweens and starts the visuals of the state it enters.
 * The bow's start signal moves the guide to HOLD, where Update counts real time until the guide
 * completes, calls the controller for the first dummy and destroys its own object. The tweens
 * carry a RectTransform as their target, and ClearTweens finds them by it.
 */
#include "game/challenge/minigame/ChallengeTutorialTouch.h"

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/challenge/minigame/ChallengeArcherBehaviour.h"
#include "game/challenge/minigame/ChallengeTutorialController.h"
#include "game/framework/ZandoltSignal.h"

namespace game {

namespace {
constexpr engine::Ease kEase = engine::Ease::InOutSine;

// Start and OnDestroy both build the callback here, so the removal names the same object and
// method as the registration.
ZandoltSignal::SignalCallback HoldCallback(ChallengeTutorialTouch* self) {
    return ZandoltSignal::SignalCallback::Bind(self, &ChallengeTutorialTouch::SetTutorialHold);
}

engine::Ref<engine::Object> Target(const engine::Ref<engine::RectTransform>& rect) {
    return engine::Ref<engine::Object>(rect.get());
}

// The guide's tweens play on real time: the tutorial may run while the game is frozen.
std::shared_ptr<engine::Tween> Owned(std::shared_ptr<engine::Tween> tween, engine::RectTransform& rect,
                                     engine::GameObject& owner) {
    // The target is the rect even when the tween drives an image's colour; with another target
    // ClearTweens, which kills by rect, would miss it.
    return tween->SetTarget(engine::Ref<engine::Object>(&rect))
        ->SetUpdate(true)
        ->SetLink(engine::Ref<engine::Object>(&owner));
}

std::shared_ptr<engine::Tween> ColorTween(engine::Image& image, engine::Color end, float duration,
                                          engine::RectTransform& rect, engine::GameObject& owner) {
    // The getter and setter hold a Ref and test it on each call, so a tween that outlives its
    // image writes nothing.
    engine::Ref<engine::Image> ref(&image);
    return Owned(engine::Tweens::ColorTo([ref] { return ref ? ref->color() : engine::Color{}; },
                                         [ref](engine::Color c) {
                                             if (ref) ref->SetColor(c);
                                         },
                                         end, duration),
                 rect, owner);
}
}  // namespace

void ChallengeTutorialTouch::Start() {
    if (imageHand) transformHand = engine::Ref<engine::RectTransform>(&imageHand->rectTransform());
    if (imageCircle) transformCircle = engine::Ref<engine::RectTransform>(&imageCircle->rectTransform());
    if (imagePowerArrow)
        transformPowerArrow = engine::Ref<engine::RectTransform>(&imagePowerArrow->rectTransform());
    if (transformHand) {
        handInitialPosition = transformHand->anchoredPosition3D();
        handInitialScale = transformHand->transform().localScale();
    }
    if (transformCircle) circleInitialScale = transformCircle->transform().localScale();
    if (transformPowerArrow) powerArrowInitialPosition = transformPowerArrow->anchoredPosition3D();
    if (powerArrowHolder) powerArrowHolder->SetActive(false);
    // Must follow the captures above: TouchLoop and HoldHint place and scale the widgets from the
    // saved values.
    SetTutorialState(state);
    if (challengeArcherBehaviour) challengeArcherBehaviour->onBowStart.AddCallback(HoldCallback(this));
}

void ChallengeTutorialTouch::SetTutorialState(TutorialState tutorialState) {
    ClearTweens();
    state = tutorialState;
    switch (state) {
        case TutorialState::TOUCH:
            // On only in TOUCH: entering HOLD clears it, and OnDestroy clears it again for a guide
            // destroyed before the first draw.
            if (challengeArcherBehaviour) challengeArcherBehaviour->tutorialPowerOff = true;
            TouchLoop();
            break;
        case TutorialState::HOLD:
            if (challengeArcherBehaviour) challengeArcherBehaviour->tutorialPowerOff = false;
            HoldHint();
            break;
        case TutorialState::COMPLETED:
            CompleteTouchTutorial();
            break;
    }
}

// Later draws come here too. They restart the hint but leave holdCounter as it is, so drawing
// again does not lengthen the guide.
void ChallengeTutorialTouch::SetTutorialHold() {
    if (completed_) return;
    SetTutorialState(TutorialState::HOLD);
}

// One round lasts 0.75 s, and the end of the circle's scale tween starts the next. The others fit
// inside it: hand colour 0.4, hand scale 0.5, circle colour 2 x 0.375 = 0.75, there and back.
void ChallengeTutorialTouch::TouchLoop() {
    if (state != TutorialState::TOUCH || !transformHand || !transformCircle || !imageHand || !imageCircle)
        return;
    imageHand->SetColor(colorOff);
    imageCircle->SetColor(colorOff);
    transformHand->SetAnchoredPosition3D(handInitialPosition);
    transformHand->transform().SetLocalScale(handInitialScale * 1.2f);
    transformCircle->transform().SetLocalScale(circleInitialScale);
    if (powerArrowHolder) powerArrowHolder->SetActive(false);
    engine::GameObject& owner = gameObject();
    ColorTween(*imageHand, colorHandOn, 0.4f, *transformHand, owner);
    Owned(engine::Tweens::Scale(transformHand->transform(), handInitialScale, 0.5f), *transformHand, owner)
        ->SetEase(kEase);
    Owned(engine::Tweens::Scale(transformCircle->transform(), engine::Vector3{1, 1, 1}, 0.75f),
          *transformCircle, owner)
        ->SetEase(kEase)
        ->OnComplete([this] { TouchLoop(); });
    ColorTween(*imageCircle, colorCircleOn, 0.375f, *transformCircle, owner)
        ->SetEase(kEase)
        ->SetLoops(2, engine::LoopType::Yoyo);
}

void ChallengeTutorialTouch::HoldHint() {
    // A killed bob leaves the arrow partway, so each entry to HOLD first puts it back at its saved
    // place.
    if (transformPowerArrow) transformPowerArrow->SetAnchoredPosition3D(powerArrowInitialPosition);
    if (powerArrowHolder) powerArrowHolder->SetActive(true);
    if (imageHand) imageHand->SetColor(colorOff);
    if (imageCircle) imageCircle->SetColor(colorOff);
    if (transformHand) transformHand->transform().SetLocalScale(handInitialScale);
    if (!transformPowerArrow) return;
    engine::Ref<engine::RectTransform> arrow = transformPowerArrow;
    // Bobs over 10 units, 0.4 s each way: a saved y of 30 goes down to 20 and back, without end
    // until the tween is killed.
    Owned(engine::Tweens::To([arrow] { return arrow ? arrow->anchoredPosition3D() : engine::Vector3{}; },
                             [arrow](engine::Vector3 v) {
                                 if (arrow) arrow->SetAnchoredPosition3D(v);
                             },
                             powerArrowInitialPosition - engine::Vector3{0, 10, 0}, 0.4f),
          *transformPowerArrow, gameObject())
        ->SetLoops(-1, engine::LoopType::Yoyo);
}

void ChallengeTutorialTouch::Update() {
    if (state != TutorialState::HOLD) return;
    // Unscaled time still runs at a time scale of 0, so a frozen game cannot hold the guide open.
    holdCounter += engine::Time::unscaledDeltaTime();
    if (holdCounter > holdTextTime) {
        ClearTweens();
        state = TutorialState::COMPLETED;
        CompleteTouchTutorial();
    }
}

void ChallengeTutorialTouch::CompleteTouchTutorial() {
    // A second pass would call StartDummyTutorial again and schedule another first dummy.
    if (completed_) return;
    completed_ = true;
    if (challengeTutorialController) challengeTutorialController->StartDummyTutorial();
    engine::Destroy(&gameObject());
}

void ChallengeTutorialTouch::ClearTweens() {
    // Killed rather than paused: nothing resumes them, and the touch loop makes new ones each round.
    for (const auto* rect : {&transformHand, &transformCircle, &transformPowerArrow})
        if (*rect) engine::Tweens::Kill(Target(*rect));
}

void ChallengeTutorialTouch::OnDestroy() {
    ClearTweens();
    if (challengeArcherBehaviour) {
        challengeArcherBehaviour->tutorialPowerOff = false;
        challengeArcherBehaviour->onBowStart.RemoveCallback(HoldCallback(this));
    }
}

}  // namespace game
