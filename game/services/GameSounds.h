#pragma once
// Every sound of the game, synthesised by our own code on the sound maker's thread (engine
// AudioClip::Background) and kept for the rest of the process (the clips never change, so there is
// nothing to reset between runs). The sound pools the players and the battle's templates use are data
// assets under "SoundPools/...".
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace game {

class GameSounds {
  public:
    // Interface sounds.
    static constexpr const char* CLICK_DEFAULT = "Sfx/ClickDefault";
    static constexpr const char* CLICK_BUY = "Sfx/ClickBuy";
    static constexpr const char* CLICK_CLOSE = "Sfx/ClickClose";
    static constexpr const char* START_INVASION = "Sfx/StartInvasion";
    static constexpr const char* LEVEL_UP = "Sfx/LevelUp";
    static constexpr const char* CHARACTER_UNLOCK = "Sfx/CharacterUnlock";
    static constexpr const char* WINDOW_OPEN = "Sfx/WindowOpen";
    static constexpr const char* CRYSTALS_WON = "Sfx/CrystalsWon";
    static constexpr const char* LOGO = "Sfx/Logo";
    // Battle sounds with a single clip.
    static constexpr const char* SIEGE_ATTACK = "Battle/SiegeAttack";
    static constexpr const char* CATAPULT_SHOOT = "Battle/CatapultShoot";
    static constexpr const char* CATAPULT_RELOAD = "Battle/CatapultReload";
    static constexpr const char* BOULDER_HIT_GROUND = "Battle/BoulderHitGround";
    static constexpr const char* POWER_BOULDER_START = "Battle/PowerBoulderStart";
    static constexpr const char* POWER_BOULDER_HIT = "Battle/PowerBoulderHit";
    static constexpr const char* GATE_OPEN = "Battle/GateOpen";
    static constexpr const char* GATE_DESTROY = "Battle/GateDestroy";
    static constexpr const char* WAR_CRY = "Battle/WarCry";
    // Scenery loops.
    static constexpr const char* AMBIENT_WIND = "Ambient/Wind";
    static constexpr const char* AMBIENT_FIRE = "Ambient/Fire";

    // Sound pools (data assets of class SoundPool).
    static constexpr const char* POOL_MUSIC = "SoundPools/Music";  // the six tracks, by track index
    static constexpr const char* POOL_WIN = "SoundPools/Win";
    static constexpr const char* POOL_LOSE = "SoundPools/Lose";
    static constexpr const char* POOL_ATTACK_MELEE = "SoundPools/AttackMelee";    // sword blows
    static constexpr const char* POOL_ATTACK_RANGED = "SoundPools/AttackRanged";  // javelin throws
    static constexpr const char* POOL_DIE = "SoundPools/Die";
    static constexpr const char* POOL_TOWER_SHOOT = "SoundPools/TowerShoot";  // ballista shots
    static constexpr const char* POOL_WALL_ARROW = "SoundPools/WallArrow";    // bow shots
    static constexpr const char* POOL_ARROW_HIT = "SoundPools/ArrowHit";      // arrows and javelins landing

    // The clip of that name; null with an error line for a name the game does not know. An effect
    // comes made (made here when the sound maker has not reached it); a music track may still be
    // being composed, and its player starts it once it is.
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name);
    // Hands every sound to the sound maker, once per process: the first music track, the effects,
    // then the other tracks. The first music player does it, so that the splash's second of loading
    // makes them.
    static void MakeAhead();
    // Every effect made now (waiting for the sound maker where it is making one): a battle scene's
    // load, so that no frame of the battle makes the sound it first plays.
    static void MakeEffects();
    // Every clip name, music tracks included ("Music/Camp" ...), in a fixed order.
    static const std::vector<std::string>& Names();
    // The clip names in a pool, in order.
    static std::vector<std::string> PoolClips(const std::string& poolPath);
    static const std::vector<std::string>& PoolPaths();
    // Registers the sound pools as data assets.
    static void RegisterSoundPools();
};

}  // namespace game
