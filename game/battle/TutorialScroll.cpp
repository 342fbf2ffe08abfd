/*
 * Plays an endless hint of a hand that presses and drags to the left, as a chain of tweens in
 * which each step starts the next from its completion callback. Start records the original pose
 * once, and StepFirst returns to it at the beginning of every round, so no change builds up. A
 * round takes 0.4 + 0.5 + 0.75 + 1.5 + 0.5 = 3.65 seconds. If a reference is missing the step
 * returns early and the chain ends there.
 */
#include "game/battle/TutorialScroll.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// A colour tween of an image that dies with the hint.
std::shared_ptr<engine::Tween> ColorOf(const engine::Ref<engine::Image>& image, engine::Color end,
                                       float duration) {
    engine::Ref<engine::Image> target = image;
    // Works on a copied Ref that is tested at each use, so the tween needs nothing from the hint
    // itself.
    return engine::Tweens::ColorTo([target] { return target ? target->color() : engine::Color::white(); },
                                   [target](engine::Color c) {
                                       if (target) target->SetColor(c);
                                   },
                                   end, duration, engine::Ref<engine::Object>(image.get()))
        ->SetUpdate(true);
}

}  // namespace

void TutorialScroll::Start() {
    if (!transformHand || !transformCircle || !imageHand || !imageCircle) return;
    // Has to be read before StepFirst, which enlarges the hand and changes the colours.
    handScale_ = transformHand->transform().localScale();
    handPosition_ = transformHand->anchoredPosition();
    handRotation_ = transformHand->transform().localEulerAngles();
    circleScale_ = transformCircle->transform().localScale();
    StepFirst();
}

void TutorialScroll::StepFirst() {
    if (!transformHand || !transformCircle || !imageHand || !imageCircle) return;
    imageHand->SetColor(colorOff);
    imageCircle->SetColor(colorOff);
    transformHand->SetAnchoredPosition(handPosition_);
    transformHand->transform().SetLocalEulerAngles(handRotation_);
    // Starts 20 percent too large so that StepThird can shrink it to its own size, which looks
    // like a finger pressing down.
    transformHand->transform().SetLocalScale(handScale_ * 1.2f);
    transformCircle->transform().SetLocalScale(circleScale_);
    StepSecond();
}

void TutorialScroll::StepSecond() {
    if (!imageHand) return;
    ColorOf(imageHand, colorHandOn, 0.4f)->SetLink(engine::Ref<engine::Object>(this))->OnComplete([this] {
        StepThird();
    });
}

void TutorialScroll::StepThird() {
    if (!transformHand) return;
    engine::Tweens::Scale(transformHand->transform(), handScale_, 0.5f)
        ->SetEase(engine::Ease::InOutSine)
        ->SetUpdate(true)
        ->SetLink(engine::Ref<engine::Object>(this))
        ->OnComplete([this] { StepFourth(); });
}

void TutorialScroll::StepFourth() {
    if (!transformCircle || !imageCircle) return;
    // Only this tween carries the callback, so StepFifth starts once although two tweens run here.
    engine::Tweens::Scale(transformCircle->transform(), engine::Vector3{1, 1, 1}, 0.75f)
        ->SetEase(engine::Ease::InOutSine)
        ->SetUpdate(true)
        ->SetLink(engine::Ref<engine::Object>(this))
        ->OnComplete([this] { StepFifth(); });
    // Two loops of 0.375 seconds make 0.75, so the circle lights up and fades back just as its
    // growth ends.
    ColorOf(imageCircle, colorCircleOn, 0.375f)
        ->SetEase(engine::Ease::InOutSine)
        ->SetLoops(2, engine::LoopType::Yoyo);
}

void TutorialScroll::StepFifth() {
    engine::Ref<engine::RectTransform> hand = transformHand;
    if (!hand) return;
    // The target is counted from the stored position, not the current one: a hand at x = 150 ends
    // at -250 in every round.
    engine::Tweens::AnchorPos([hand] { return hand ? hand->anchoredPosition() : engine::Vector2{}; },
                              [hand](engine::Vector2 v) {
                                  if (hand) hand->SetAnchoredPosition(v);
                              },
                              engine::Ref<engine::Object>(hand.get()),
                              handPosition_ + engine::Vector2{-400, 0}, 1.5f)
        ->SetEase(engine::Ease::OutSine)
        ->SetUpdate(true)
        ->SetLink(engine::Ref<engine::Object>(this))
        ->OnComplete([this] { StepSixth(); });
}

void TutorialScroll::StepSixth() {
    if (!imageHand) return;
    // Fades the hand where the drag ended, before StepFirst moves it back to the start.
    ColorOf(imageHand, colorOff, 0.5f)
        ->SetEase(engine::Ease::InOutSine)
        ->SetLink(engine::Ref<engine::Object>(this))
        ->OnComplete([this] { StepRepeat(); });
}

void TutorialScroll::StepRepeat() {
    StepFirst();
}

}  // namespace game
