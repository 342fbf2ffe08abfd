/*
 * Moves one gem picture from its start height to a random spot around the centre, turning it on
 * the way, then fades it out and destroys its own object. Awake picks the end point and the turn,
 * Start launches the two tweens, and the end of the position tween calls Fade. Start and Fade also
 * destroy the object when the crystal or its image is missing, so whoever creates it need not
 * clean up.
 */
#include "game/campaign/economy/AnimationCrystalIAP.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/art/CampaignIcons.h"
#include "game/ui/GameCanvas.h"

namespace game {
namespace {

// Above the windows, so a gem bought from the store shows over it.
constexpr int kCrystalSortingOrder = 300;

void BuildCrystal(engine::GameObject& root) {
    MakeGameCanvas(root, kCrystalSortingOrder);
    // White, so that the fade from white to clear black is the picture's own colour going.
    engine::Image& crystal = engine::UiFactory::CreateImage(root, "Crystal", engine::Color::white());
    crystal.SetSprite(AnimationCrystalIAP::GemSprite());
    crystal.rectTransform().Place({0.5f, 0.5f}, {0, AnimationCrystalIAP::kStartHeight}, {36, 36});
    crystal.SetRaycastTarget(false);
    auto* animation = root.AddComponent<AnimationCrystalIAP>();
    animation->transformCrystal = &crystal.rectTransform();
}

}  // namespace

std::shared_ptr<engine::Texture> AnimationCrystalIAP::GemSprite() {
    return art::GemTexture();
}

void AnimationCrystalIAP::RegisterTemplates() {
    engine::Resources::RegisterTemplate(CRYSTAL_PATH, BuildCrystal);
}

void AnimationCrystalIAP::Awake() {
    if (transformCrystal) imageCrystal = transformCrystal->gameObject().GetComponent<engine::Image>();
    // Both ranges are symmetric about the centre: a maxDistanceCenter.x of 200 gives an x between
    // -200 and 200.
    const float x = engine::Random::Range(-maxDistanceCenter.x, maxDistanceCenter.x);
    const float y = engine::Random::Range(-maxDistanceCenter.y, maxDistanceCenter.y);
    targetRotation = engine::Random::Range(-maxRotation, maxRotation);
    targetPosition = {x, y};
    // The start shares its x with the target, so the gem travels straight along the vertical.
    if (transformCrystal) transformCrystal->SetAnchoredPosition({x, kStartHeight});
}

void AnimationCrystalIAP::Start() {
    engine::Ref<engine::RectTransform> crystal = transformCrystal;
    // Without a crystal there is no tween to lead to Fade, so the object has to remove itself
    // here.
    if (!crystal) {
        engine::Destroy(&gameObject());
        return;
    }
    // One delay serves both tweens, which keeps the fall and the turn in step. Each instance draws
    // its own, so gems made together do not all start at once.
    const float delay = engine::Random::Range(0.0f, maxDelay);
    engine::Ref<AnimationCrystalIAP> self(this);
    // The lambdas hold a Ref and test it on each call, because the crystal may be destroyed while
    // the tween still runs.
    engine::Tweens::AnchorPos([crystal] { return crystal ? crystal->anchoredPosition() : engine::Vector2{}; },
                              [crystal](engine::Vector2 v) {
                                  if (crystal) crystal->SetAnchoredPosition(v);
                              },
                              crystal, targetPosition, kFallTime)
        ->SetEase(tweenEaseSelected)
        ->SetDelay(delay)
        ->SetUpdate(true)
        ->OnComplete([self] {
            if (self) self->Fade();
        });
    // With LocalAxisAdd the targetRotation is an amount added to the starting rotation, not an
    // angle to reach.
    engine::Tweens::LocalRotate(crystal->transform(), {0.0f, 0.0f, targetRotation}, kFallTime,
                                engine::RotateMode::LocalAxisAdd)
        ->SetEase(tweenEaseSelected)
        ->SetDelay(delay)
        ->SetUpdate(true);
}

// Runs when the position tween completes. The lambdas capture local copies of the references and
// not this, so a step that comes after the object's end finds a null Ref instead of a dead object.
void AnimationCrystalIAP::Fade() {
    engine::Ref<engine::Image> image = imageCrystal;
    engine::Ref<AnimationCrystalIAP> self(this);
    if (!image) {
        engine::Destroy(&gameObject());
        return;
    }
    image->SetColor(engine::Color::white());
    engine::Tweens::ColorTo([image] { return image ? image->color() : engine::Color{}; },
                            [image](engine::Color c) {
                                if (image) image->SetColor(c);
                            },
                            engine::Color::clear(), kFadeTime, image)
        ->SetUpdate(true)
        ->OnComplete([self] {
            if (self) engine::Destroy(&self->gameObject());
        });
}

}  // namespace game
