#pragma once
// The fixture of game tests: EngineTest with the game's static state reset around each test.
#include "support/EngineTest.h"

namespace testsupport {

class GameTest : public EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace testsupport
