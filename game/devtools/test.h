#pragma once
// The developer's keyboard cheat: with M held, pressing K grants 10,000,000 gems and 100,000,000
// coins through the player state, so the gained events and the store see them like any other gain.
// Developer builds only.
#include "engine/core/Component.h"

namespace game {

class test : public engine::Behaviour {
  public:
    static constexpr int CHEAT_GEMS = 10000000;
    static constexpr float CHEAT_COINS = 100000000.0f;

    // Adds the cheat's holder to the scene being built.
    static void Create();

    void Update() override;
    void Fun();
};

}  // namespace game
