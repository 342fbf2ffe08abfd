/*
 * Builds one template holding a volley of arrows and places copies of it over a point of the
 * field. RegisterTemplates has to come before SpawnAt, because both meet only through kPath. Each
 * arrow is a child of the shower's object, so when the countdown in Update destroys that object
 * the arrows go with it.
 */
#include "game/battle/ArrowsShower.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/battle/MainController.h"
#include "game/battle/PowerArrowBehaviour.h"
#include "game/services/GameSounds.h"
#include "game/services/SoundPool.h"

namespace game {

void ArrowsShower::Update() {
    timeToDestroy -= engine::Time::deltaTime();
    if (timeToDestroy <= 0.0f) engine::Destroy(&gameObject());
}

engine::Ref<ArrowsShower> ArrowsShower::SpawnAt(engine::Vector3 point) {
    const WorldScreen s = MainController::worldScreen;
    // Both stages of a map battle count. The half turn about y also flips the arrows' offsets: one
    // built at local x 4.0 starts at 4.0 on the other side of the point.
    const bool map = s == WorldScreen::Attack || s == WorldScreen::AttackStarted;
    engine::GameObject* g = engine::Instantiate(engine::Resources::Load(kPath), point,
                                                engine::Quaternion::Euler(0, map ? 180.0f : 0.0f, 0));
    return g ? engine::Ref<ArrowsShower>(g->GetComponent<ArrowsShower>()) : engine::Ref<ArrowsShower>();
}

namespace {

constexpr int kShowerArrows = 18;

void BuildShowerArrow(engine::GameObject& shower, ArrowsShower& owner, int i,
                      const std::vector<std::shared_ptr<engine::AudioClip>>& hits) {
    engine::GameObject* g = engine::GameObject::Create("Arrow_" + std::to_string(i), &shower.transform());
    // A loose volley: spread over the ground, staggered in height so they land one after another,
    // falling steeply towards the field.
    const float x = static_cast<float>(i % 6) * 0.8f;  // they drift about two units back as they fall
    // Integer division makes three rows of six. Arrow 8 is in row 1, column 2, so it gets z 0 and
    // x 1.6.
    const float z = static_cast<float>(i / 6) * 1.4f - 1.4f;
    // The remainder runs 0, 2, 4, 1, 3 and repeats, which gives heights from 7.0 to 9.4 and keeps
    // arrows with consecutive numbers at least 1.2 apart in height.
    g->transform().SetLocalPosition({x, 7.0f + static_cast<float>((i * 7) % 5) * 0.6f, z});
    // The shaft is long in y, and 165 degrees about z points that axis almost straight down,
    // leaning 15 degrees towards local -x.
    g->transform().SetLocalEulerAngles({0, 0, 165});
    g->SetLayer(engine::LayerMask::kIgnoreRaycast);
    auto* shaft = g->AddComponent<engine::SpriteRenderer>();
    shaft->size = {0.03f, 0.45f};
    shaft->color = {0.25f, 0.18f, 0.1f, 1.0f};
    shaft->sortingOrder = 5;
    g->AddComponent<engine::AudioSource>()->playOnAwake = false;
    // While it is kinematic, gravity does not pull the arrow.
    g->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({0.08f, 0.4f, 0.08f});
    g->AddComponent<PowerArrowBehaviour>()->sfxHitSomething = hits;
    owner.arrowsArray.emplace_back(g);
}

}  // namespace

void ArrowsShower::RegisterTemplates() {
    engine::Resources::RegisterTemplate(kPath, [](engine::GameObject& root) {
        auto* shower = root.AddComponent<ArrowsShower>();
        auto pool = engine::Resources::LoadAsset<SoundPool>(GameSounds::POOL_ARROW_HIT);
        // Without the pool the arrows are still built, only with no hit clips.
        const auto hits = pool ? pool->audios : std::vector<std::shared_ptr<engine::AudioClip>>{};
        for (int i = 0; i < kShowerArrows; ++i) BuildShowerArrow(root, *shower, i, hits);
    });
}

}  // namespace game
