#pragma once
// Game tests of start-up: the game's scenes and the desktop SDK registered, the log kept line by line,
// and the engine host's start-up scene loadable with its configuration changed before it wakes.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/GameTest.h"

namespace game {
class ZandoltEngine;
class ZandoltEngineConfiguration;
}  // namespace game

namespace starttest {

class StartUpTest : public testsupport::GameTest {
  protected:
    using Tweak = std::function<void(game::ZandoltEngine&, game::ZandoltEngineConfiguration&)>;

    void SetUp() override;
    void TearDown() override;

    // Loads the engine host's start-up scene, changed by `tweak` before its objects wake, and runs the
    // frame that applies the load.
    void LoadSplash(const Tweak& tweak = {}, float dt = kDt);
    // Steps frames until the condition holds; false when it did not within `maxFrames`.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames, float dt = kDt);
    // The real time at which the given line was logged first; negative when it was not.
    double LoggedAt(const std::string& line) const;
    int Count(const std::string& line) const;
    bool Logged(const std::string& prefix) const;
    // Presses a button where a player would: an injected tap at its centre on the screen.
    void TapOn(engine::GameObject& button);

    static game::ZandoltEngine* Host();
    static std::string ActiveScene();

    static constexpr float kDt = 0.125f;
    struct Line {
        std::string text;
        double realTime;
    };
    std::vector<Line> lines;

  private:
    int listener_ = 0;
};

}  // namespace starttest
