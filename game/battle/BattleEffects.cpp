/*
 * Registers a builder for each battle effect under its path, and gives missile objects their
 * picture. The builders go through Effect, whose last two arguments set the character of an
 * effect: a burst with rate 0 is a single puff, a rate with burst 0 is a steady stream. Settings
 * the helper does not take are changed afterwards on the particle system it returns.
 */
#include "game/battle/BattleEffects.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/resources/Resources.h"
#include "game/art/PixelCanvas.h"
#include "game/art/SceneryKit.h"
#include "game/art/SceneryPainter.h"
#include "game/battle/ArrowBehaviour.h"
#include "game/battle/StatusEffectIcon.h"

namespace game {

namespace {

namespace pal = art::pal;
using art::Rgba;

// An effect object. It sprays along its forward axis: placed turned -90 about x it sprays upwards (a
// wound, a surrender), turned 90 downwards (a boulder's landing).
engine::ParticleSystem& Effect(engine::GameObject& root, Rgba colour, float size, float speed, float life, int burst,
                               float rate) {
    return art::AddParticles(root, colour, size, speed, life, burst, rate);
}

// Indexed by the number that ends the perk's template path, so the order here decides which perk
// gets which colour.
constexpr Rgba kPerkColours[BattleEffects::kHeroPerks] = {
    {186, 40, 38}, pal::Gold, {90, 170, 80}, {214, 120, 40}, {200, 40, 90}, {170, 210, 240}, {120, 60, 160}};

}  // namespace

void BattleEffects::DressMissile(engine::GameObject& root, Missile missile) {
    auto* s = root.AddComponent<engine::SpriteRenderer>();
    s->sortingOrder = 5;
    // Sizes are length along the flight, then thickness, so they have to suit the shape of each
    // picture. A new kind of missile needs its own case, or it gets a renderer without a sprite.
    switch (missile) {
        case Missile::Javelin: s->sprite = art::JavelinTexture(); s->size = {0.8f, 0.15f}; break;
        case Missile::Arrow: s->sprite = art::ArrowTexture(); s->size = {0.55f, 0.14f}; break;
        case Missile::BoltBig: s->sprite = art::BoltTexture(true); s->size = {1.3f, 0.32f}; break;
        case Missile::BoltSmall: s->sprite = art::BoltTexture(false); s->size = {0.9f, 0.22f}; break;
        case Missile::BoulderBig: s->sprite = art::BoulderTexture(true); s->size = {0.6f, 0.6f}; break;
        case Missile::BoulderSmall: s->sprite = art::BoulderTexture(false); s->size = {0.4f, 0.4f}; break;
    }
}

void BattleEffects::RegisterTemplates() {
    using engine::GameObject;
    using engine::Resources;

    Resources::RegisterTemplate(WAR_CRY_PATH, [](GameObject& r) {
        Effect(r, pal::Blood, 0.5f, 4, 1.2f, 40, 0).shapeAngle = 180;
        // A second particle system on its own child. Its motes are slower but live longer, about
        // 2.5 * 1.5 = 3.75 units of travel against 4 * 1.2 = 4.8 for the red ones, so gold lingers
        // inside the red.
        GameObject& ring = art::AddPivot(r, "Glow", {});
        Effect(ring, pal::Gold, 0.35f, 2.5f, 1.5f, 30, 0).shapeAngle = 180;
    });
    Resources::RegisterTemplate(WAR_CRY_EFFECT_PATH, [](GameObject& r) {
        auto& p = Effect(r, pal::Blood, 0.14f, 0.2f, 0.8f, 0, 8);
        // Over a life of 0.8 seconds this lifts a mote by about one unit, far more than its own
        // speed of 0.2 does.
        p.velocity = {0, 1.2f, 0};
        p.shapeRadius = 0.3f;
    });
    // The builder captures perk by value, since it is handed over for later use and must not
    // depend on the loop variable.
    for (int perk = 0; perk < kHeroPerks; ++perk)
        Resources::RegisterTemplate(HERO_PERK_PATH + std::to_string(perk), [perk](GameObject& r) {
            // A ring of motes rising round the feet of the hero's escort.
            auto& p = Effect(r, kPerkColours[perk], 0.12f, 0.1f, 1.0f, 0, 6);
            p.velocity = {0, 0.7f, 0};
            p.shapeRadius = 0.35f;
            p.shapeAngle = 180;
        });
    Resources::RegisterTemplate(SURRENDER_PATH, [](GameObject& r) { Effect(r, pal::White, 0.3f, 1.2f, 1.0f, 12, 0); });
    Resources::RegisterTemplate(CRITICAL_HIT_PATH, [](GameObject& r) {
        Effect(r, pal::Hero, 0.3f, 3, 0.5f, 16, 0).shapeAngle = 180;
    });
    Resources::RegisterTemplate(BLEED_PATH, [](GameObject& r) {
        // A steady drip. Unlike the blood burst, this recipe sets no stop action, so whoever
        // starts the effect also has to end it.
        auto& p = Effect(r, pal::Blood, 0.1f, 0.5f, 0.6f, 0, 6);
        p.gravityModifier = 1;
        // The wound's icon over the soldier's head, upright again under the effect's tilt.
        GameObject& icon = art::AddPivot(r, "StatusIcon", {0, 0, 0.8f});
        // Cancels the effect's -90 about x. The same tilt turns the pivot's local z of 0.8 into
        // height.
        icon.transform().SetLocalEulerAngles({90, 0, 0});
        auto* sprite = icon.AddComponent<engine::SpriteRenderer>();
        sprite->sprite = art::BloodDropTexture();
        sprite->size = {0.18f, 0.24f};
        // Well above the missiles' order of 5, so that the icon is drawn over them.
        sprite->sortingOrder = 22;
        icon.AddComponent<StatusEffectIcon>();
    });
    Resources::RegisterTemplate(BLOOD_PATH, [](GameObject& r) {
        auto& p = Effect(r, pal::Blood, 0.12f, 1.8f, 0.5f, 10, 0);
        p.gravityModifier = 1;
        // The burst is not repeated by a rate, so the object can remove itself when the effect has
        // finished.
        p.stopAction = engine::ParticleStopAction::Destroy;
    });
    Resources::RegisterTemplate(DUST_PATH, [](GameObject& r) {
        auto& p = Effect(r, pal::Dust, 0.6f, 1.5f, 0.9f, 14, 0);
        p.shapeAngle = 80;
        p.stopAction = engine::ParticleStopAction::Destroy;
    });
}

}  // namespace game
