/*
 * Plays a gem's pop-up and flight as one tween sequence and then has the scene's gem display
 * refreshed. Awake sets the tiny starting size and a random place, Start builds the sequence, and
 * its completion calls Arrived, which updates the display of MainScene or MapScene and destroys
 * the object. The gem total itself is not changed here.
 */
#include "game/campaign/map/AnimationVictoryMap.h"

#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/art/CampaignIcons.h"
#include "game/battle/UIController.h"
#include "game/campaign/map/UIMapController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/GameCanvas.h"

namespace game {

void AnimationVictoryMap::RegisterTemplates() {
    engine::Resources::RegisterTemplate(PATH, [](engine::GameObject& root) {
        MakeGameCanvas(root, 120);
        engine::Image& gem =
            engine::UiFactory::CreateImage(root, "Crystal", engine::Color::white(), art::GemTexture());
        gem.SetRaycastTarget(false);
        engine::RectTransform& rect = engine::RectTransform::Of(gem.gameObject());
        rect.Place({0.5f, 0.5f}, {0, 0}, {48, 48});
        root.AddComponent<AnimationVictoryMap>()->transformCrystal = &rect;
    });
}

void AnimationVictoryMap::Awake() {
    if (engine::RectTransform* gem = transformCrystal.get()) {
        // The gem starts almost invisible so that the first tween can grow it; the random offset
        // of up to 100 units each way keeps several gems from lying exactly on top of one another.
        gem->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
        gem->SetAnchoredPosition(
            {engine::Random::Range(-100.0f, 100.0f), engine::Random::Range(-100.0f, 100.0f)});
    }
}

void AnimationVictoryMap::Start() {
    engine::RectTransform* gem = transformCrystal.get();
    if (!gem) {
        engine::Destroy(&gameObject());
        return;
    }
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    // The targets are fixed offsets from the centre, where the gem is anchored: upper right in
    // MainScene, upper left in MapScene. In another scene the gem shrinks at the centre.
    const engine::Vector2 counter = scene == "MainScene"  ? engine::Vector2{400, 220}
                                    : scene == "MapScene" ? engine::Vector2{-400, 220}
                                                          : engine::Vector2{0, 0};
    const engine::Ref<AnimationVictoryMap> self(this);
    const engine::Ref<engine::RectTransform> ref(gem);
    auto sequence = engine::Tweens::CreateSequence();
    sequence->Append(engine::Tweens::Scale(gem->transform(), 2.0f, 0.8f)->SetEase(engine::Ease::OutElastic));
    sequence->Append(engine::Tweens::Scale(gem->transform(), 0.5f, 0.5f)->SetEase(engine::Ease::OutSine));
    // Joined to the shrinking, so both run together after the 0.8 s pop and the whole sequence
    // takes 1.3 s.
    sequence->Join(
        engine::Tweens::AnchorPos([ref] { return ref ? ref->anchoredPosition() : engine::Vector2{}; },
                                  [ref](engine::Vector2 v) {
                                      if (ref) ref->SetAnchoredPosition(v);
                                  },
                                  engine::Ref<engine::Object>(gem), counter, 0.5f)
            ->SetEase(engine::Ease::OutSine));
    sequence->SetLink(engine::Ref<engine::Object>(this));
    sequence->OnComplete([self] {
        if (self) self->Arrived();
    });
}

void AnimationVictoryMap::Arrived() {
    // Guards against a second call, so one gem refreshes the display once.
    if (arrived_) return;
    arrived_ = true;
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    if (scene == "MainScene") {
        if (auto display = ZandoltInjector::the().InjectInstance<UIController>()) display->UpdateUIGems(true);
    } else if (scene == "MapScene") {
        if (auto map = ZandoltInjector::the().InjectInstance<UIMapController>()) map->UpdateUIGems(true);
    }
    engine::Destroy(&gameObject());
}

}  // namespace game
