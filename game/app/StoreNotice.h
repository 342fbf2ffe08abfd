#pragma once
// Tells the player that the progress cannot be loaded or saved (a full disk, a disk error, a folder
// or file the game may not write, a store held by someone else). The store keeps playing from memory
// and retries at each save; without the notice the player would learn of it only at the next start.
namespace game {

class StoreNotice {
  public:
    static constexpr const char* STORE_ERROR_TERM = "NORMAL/progress_not_saved";

    // Listens to the store from now on, and shows the notice for a problem it already has as soon as
    // the loading screen or a later scene is up. The game's setup calls it.
    static void Install();
    static void ResetStatics();
};

}  // namespace game
