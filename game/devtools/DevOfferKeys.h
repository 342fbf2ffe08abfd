#pragma once
// The offers that nothing in this edition opens, opened from the keyboard so that a developer can see
// and play them in the camp: with O held, V puts up the video offer (the battle's whole offer step,
// so the rate offer may follow it), D the damage offer and R the rate offer. Developer builds only.
#include "engine/core/Component.h"

namespace game {

class DevOfferKeys : public engine::Behaviour {
  public:
    // Adds the keys' holder to the scene being built.
    static void Create();

    void Update() override;

    static void OpenVideoOffer();
    static void OpenDamageOffer();
    static void OpenRateOffer();
};

}  // namespace game
