/*
 * Resets the game's statics inside the engine's own set-up and tear-down, and can hold web answers
 * back.
 */
#include "support/GameTest.h"

#include <optional>

#include "engine/net/Http.h"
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

void HoldWebAnswers() {
    engine::Http::SetFakeResponder([](const engine::HttpRequestInfo&) {
        engine::FakeResponse held;
        // A million seconds is over eleven days, far beyond a test's frames.
        held.delaySeconds = 1e6;
        return std::optional<engine::FakeResponse>(held);
    });
}

}  // namespace testsupport
