#include "support/GameTest.h"

#include "game/app/StaticState.h"

namespace testsupport {

void GameTest::SetUp() {
    EngineTest::SetUp();
    game::ResetAllStatics();
}

void GameTest::TearDown() {
    game::ResetAllStatics();
    EngineTest::TearDown();
}

}  // namespace testsupport
