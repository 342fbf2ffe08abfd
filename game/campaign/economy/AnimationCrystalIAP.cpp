#include "game/campaign/economy/AnimationCrystalIAP.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/GameCanvas.h"

namespace game {
namespace {

constexpr engine::Color kCrystal = engine::Color::FromBytes(96, 200, 230);
// Above the windows, so a gem bought from the store shows over it.
constexpr int kCrystalSortingOrder = 300;

void BuildCrystal(engine::GameObject& root) {
    MakeGameCanvas(root, kCrystalSortingOrder);
    engine::Image& crystal = engine::UiFactory::CreateImage(root, "Crystal", kCrystal);
    crystal.rectTransform().Place({0.5f, 0.5f}, {0, 260}, {36, 36});
    crystal.SetRaycastTarget(false);
    auto* animation = root.AddComponent<AnimationCrystalIAP>();
    animation->transformCrystal = &crystal.rectTransform();
    animation->imageCrystal = &crystal;
}

}  // namespace

void AnimationCrystalIAP::RegisterTemplates() {
    engine::Resources::RegisterTemplate(CRYSTAL_PATH, BuildCrystal);
}

void AnimationCrystalIAP::Start() {
    engine::Destroy(&gameObject(), kLifetime);
}

}  // namespace game
