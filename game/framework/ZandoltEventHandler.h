#pragma once
// The global board of game events: one static signal per event. The battle, the player-state setters
// and the campaign windows dispatch them; the tavern's quest conditions listen while a quest runs.
// The hub's instance sends the "gameStarted" analytics event at the first main-scene start after it
// was created.
#include "engine/core/Component.h"
#include "game/framework/ZandoltSignal.h"
#include "game/framework/ZandoltTypedSignal.h"

namespace game {

class ZandoltEventHandler : public engine::Behaviour {
  public:
    // Each enemy kill that the battle books, in every world screen.
    static inline ZandoltSignal onEnemyKill;
    // Each soldier of an elephant cohort that dies.
    static inline ZandoltSignal onElephantKill;
    // A home wave is won.
    static inline ZandoltSignal onWaveWon;
    // A colony is upgraded.
    static inline ZandoltSignal onColonyUpgrade;
    // The wall is upgraded, paid or through a rewarded video.
    static inline ZandoltSignal onUpgradeWall;
    // The wall archers are upgraded, paid or through a rewarded video.
    static inline ZandoltSignal onUpgradeWallArcher;
    // An invasion is won.
    static inline ZandoltSignal onConquerCity;
    // The coins grew (the difference, positive) or shrank (the difference, negative).
    static inline ZandoltTypedSignal<float> onMoneyGained;
    static inline ZandoltTypedSignal<float> onMoneySpent;
    // The gems grew (positive difference) or shrank (negative difference).
    static inline ZandoltTypedSignal<int> onCurrencyGained;
    static inline ZandoltTypedSignal<int> onCurrencySpent;
    // The main scene started; dispatched every time the scene is loaded.
    static inline ZandoltSignal mainSceneStart;

    void Awake() override;

    // Sends "gameStarted" with the player's coins, gems, wave, conquered cities and bank level.
    void FirstMainSceneAnalitic();

    // Empties every signal (they are never replaced).
    static void ResetStatics();
};

}  // namespace game
