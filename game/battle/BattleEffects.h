#pragma once
// The battle's missiles and effects: javelins, arrows, ballista bolts and boulders with their trails,
// the general's two showers, and the particle effects soldiers and powers call for by path.
namespace engine {
class GameObject;
}

namespace game {

class BattleEffects {
  public:
    // The looks of the javelin and the arrow, whose templates carry their flight beside it; drawn along
    // the local +x, the way they fly, with a trail behind.
    static void DressJavelin(engine::GameObject& root);
    static void DressArrow(engine::GameObject& root);
    // Missiles, each drawn along its local +x with a trail behind it.
    static constexpr const char* BOLT_BIG_PATH = "Projectiles/VoltBig";
    static constexpr const char* BOLT_SMALL_PATH = "Projectiles/VoltSmall";
    static constexpr const char* BOULDER_BIG_PATH = "Projectiles/BoulderBig";
    static constexpr const char* BOULDER_SMALL_PATH = "Projectiles/BoulderSmall";
    // The general's showers: missiles held high over the point they fall on.
    static constexpr const char* BOULDERS_SHOWER_PATH = "Powers/BouldersShower";
    static constexpr const char* ARROWS_SHOWER_PATH = "Powers/ArrowsShower";
    static constexpr int kShowerArrows = 24, kShowerBoulders = 8;
    // Effects.
    static constexpr const char* WAR_CRY_PATH = "Particles/ParticlesWarCry";
    static constexpr const char* WAR_CRY_EFFECT_PATH = "Particles/ParticlesWarCryEffect";
    static constexpr const char* HERO_PERK_PATH = "Particles/ParticlesHero_";  // + perk - 1, 0 to 6
    static constexpr int kHeroPerks = 7;
    static constexpr const char* SURRENDER_PATH = "Particles/ParticlesSurrender";
    static constexpr const char* CRITICAL_HIT_PATH = "Particles/ParticlesCriticalHit";
    static constexpr const char* BLEED_PATH = "Particles/ParticlesBleed";
    static constexpr const char* BLOOD_PATH = "Particles/ParticlesBlood";
    static constexpr const char* DUST_PATH = "Particles/ParticlesDust";

    static void RegisterTemplates();
};

}  // namespace game
