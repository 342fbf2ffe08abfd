#pragma once
// The fixture of game tests: a fresh engine, data folder and preference store, and the game's static
// state as at the start of the process.
#include "support/EngineTest.h"

namespace testsupport {

class GameTest : public EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;
};

// Web requests made from now on get no answer within the test (the outside services are silent).
void HoldWebAnswers();

}  // namespace testsupport
