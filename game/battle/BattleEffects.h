#pragma once
// The battle's missiles and effects: the pictures of javelins, arrows, ballista bolts and boulders, and
// the particle effects soldiers and powers call for by path.
namespace engine {
class GameObject;
}

namespace game {

class BattleEffects {
  public:
    // The pictures of the missiles, each drawn along the local +x, the way it flies. The templates carry
    // their flight and their trail beside their behaviours; only the look is drawn here.
    enum class Missile { Javelin, Arrow, BoltBig, BoltSmall, BoulderBig, BoulderSmall };
    static void DressMissile(engine::GameObject& root, Missile missile);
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
