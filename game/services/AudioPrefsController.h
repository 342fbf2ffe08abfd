#pragma once
// The game's volume levels. A battle sound plays at its own factor x volumeBattle x volumeMaster, an
// interface sound at volumeUI x volumeMaster (times a factor of its own for a few), the music at its
// screen's level x volumeMusic x volumeMaster. Fade speeds are in volume per second.
namespace game {

class AudioPrefsController {
  public:
    static constexpr float volumeMaster = 0.9f;
    static constexpr float volumeMusic = 1.0f;
    static constexpr float volumeMusicUpgrade = 0.85f;        // the camp between waves
    static constexpr float volumeMusicDefence = 0.85f;        // during a wave
    static constexpr float volumeMusicMap = 0.5f;             // read nowhere
    static constexpr float volumeMusicAttack = 0.85f;         // before an invasion or a colony defence
    static constexpr float volumeMusicAttackStarted = 0.65f;  // during an invasion or a colony defence
    static constexpr float volumeMusicChallenge = 1.1f;  // default-volume factor of the mini-game's track
    static constexpr float volumeMusicFadeOnSpeed = 0.5f;
    static constexpr float volumeMusicFadeOnBattleSpeed = 0.5f;
    static constexpr float volumeMusicFadeOffScreenSpeed = 0.5f;
    static constexpr float volumeMusicFadeOnInvasionSpeed = 0.2f;
    static constexpr float volumeMusicFadeOffInvasionSpeed = 0.15f;  // fading out into the pre-invasion track
    static constexpr float volumeMusicDefaultFadeOnSpeed = 0.5f;
    static constexpr float volumeMusicDefault = 1.0f;
    static constexpr float volumeUI = 1.0f;
    static constexpr float volumeBattle = 1.0f;
    static constexpr float volumeBattleCatapultReload = 0.3f;
    static constexpr float volumeBattleCatapultShoot = 1.0f;
    static constexpr float volumeBattleTowerShoot = 0.85f;
    static constexpr float volumeBattleBoulderHitGround = 1.0f;
    static constexpr float volumeBattleGateOpen = 1.0f;
    static constexpr float volumeBattleGateDestroy = 1.0f;
    static constexpr float volumeBattlePowerWarcry = 1.0f;
    static constexpr float volumeBattlePowerArrowHit = 0.2f;
    static constexpr float volumeBattlePowerBoulderStart = 1.0f;
    static constexpr float volumeBattlePowerBoulderHit = 1.0f;
    static constexpr float volumeBattleWallArrow = 0.8f;
    static constexpr float volumeBattleMelee = 0.6f;
    static constexpr float volumeBattleSiegeAttack = 1.0f;
    static constexpr float volumeBattleRanged = 0.9f;
    static constexpr float volumeBattleHittedRanged = 1.0f;  // read nowhere
    static constexpr float volumeBattleDie = 0.5f;

    // The level of a battle sound with its own factor.
    static constexpr float Battle(float factor) { return factor * volumeBattle * volumeMaster; }
};

}  // namespace game
