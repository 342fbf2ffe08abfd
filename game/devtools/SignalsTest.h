#pragma once
// The signal's self-test: a permanent, a twice-counted and a one-shot callback, dispatched four
// times with the permanent one removed before the last; the log shows which ran each time.
#include "engine/core/Component.h"
#include "game/framework/ZandoltSignal.h"

namespace game {

class SignalsTest : public engine::Behaviour {
  public:
    ZandoltSignal testSignal1;

    void Start() override;

    void testCallback();
    void testTwiceCallback();
    void testSingleCallback();
};

}  // namespace game
