#pragma once

namespace game {

// Where the battle pays for an enemy that was killed or made to flee: the main controller's kill
// handler books the coins and experience (in the home screens) and dispatches the kill event.
class KillReward {
  public:
    // Rewards handed to the kill handler since the last reset.
    static inline int paidCount = 0;

    static void Pay(float income, float experience);
    // Soldiers of the running wave: each kill pays its share of the wave's reward.
    static int WaveSoldiers();

    static void ResetStatics();
};

}  // namespace game
