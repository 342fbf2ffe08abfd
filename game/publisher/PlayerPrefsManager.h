#pragma once
// The edition's shared flags between its panels and the battle. In memory only, never stored.
namespace game {

class PlayerPrefsManager {
  public:
    // The edition's win, lose, supplies, elite-troops or newcomer-gift panel holds the game frozen.
    static inline bool isPause = false;
    // The elite-troops panel is spawning a cohort for free: the spawn takes nothing from the meter.
    static inline bool isAdsSummon = false;
    // A home wave runs: from its start button until the win or lose window opens.
    static inline bool isFighting = false;
    // A newcomer-gift panel is open.
    static inline bool isNewComerPanelShow = false;

    static void ResetStatics();
};

}  // namespace game
