#pragma once
// The tutorial's touch guide: a hand that keeps tapping until the player first draws the bow, then an
// arrow bobbing over the power bar while the player learns to hold. It completes a fixed span of real
// time after the first draw, however the player plays, and calls the first target dummy.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ChallengeArcherBehaviour;
class ChallengeTutorialController;

enum class TutorialState { TOUCH = 0, HOLD = 1, COMPLETED = 2 };

class ChallengeTutorialTouch : public engine::Behaviour {
  public:
    TutorialState state = TutorialState::TOUCH;
    // Editor references.
    engine::Ref<ChallengeArcherBehaviour> challengeArcherBehaviour;
    engine::Ref<ChallengeTutorialController> challengeTutorialController;
    engine::Ref<engine::Image> imageHand, imageCircle, imagePowerArrow;
    engine::Ref<engine::GameObject> powerArrowHolder;
    engine::Ref<engine::RectTransform> transformHand, transformCircle, transformPowerArrow;
    engine::Color colorOff{1, 1, 1, 0}, colorHandOn{1, 1, 1, 1}, colorCircleOn{1, 1, 0, 1};
    engine::Vector3 handInitialPosition, handInitialScale, circleInitialScale, powerArrowInitialPosition;
    float holdCounter = 0.0f;  // real seconds spent in HOLD
    float holdTextTime = 5.0f;

    void SetTutorialState(TutorialState tutorialState);
    // On every start of a draw.
    void SetTutorialHold();
    void CompleteTouchTutorial();
    // Stops every tween of the hand, the circle and the power arrow.
    void ClearTweens();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void TouchLoop();
    void HoldHint();
    bool completed_ = false;
};

}  // namespace game
