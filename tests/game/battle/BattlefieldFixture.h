#pragma once
// A small battlefield for the battle's tests: floor, gate at x = 0, "BattlefieldEnd" at x = 10 and
// "BattlefieldStart" at x = 40, the unit templates registered and a wave running.
#include <string>

#include "engine/core/Math.h"
#include "game/battle/Cohort.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/GateController.h"
#include "support/GameTest.h"

namespace battletest {

class BattlefieldTest : public testsupport::GameTest {
  protected:
    static constexpr float kGateX = 0.0f, kEndX = 10.0f, kStartX = 40.0f;

    void SetUp() override;
    // Instantiates a template at a place, as the spawner does: statistics, stance, then initialisation.
    game::Cohort& Spawn(const std::string& path, engine::Vector3 at, game::CohortStance stance,
                        int soldiers = 8, float hp = 100.0f, float atk = 10.0f, float ratk = 10.0f,
                        float def = 0.0f);
    // The one soldier of a fresh squad, standing at a place of its own.
    game::CohortSoldier& LoneSoldier(const std::string& path, game::CohortStance stance, engine::Vector3 at,
                                     float hp = 100.0f, float atk = 10.0f, float ratk = 10.0f);
    // Moves a soldier out of its squad's formation to a place of its own.
    static void Place(game::CohortSoldier& soldier, engine::Vector3 at);
    // Runs the given seconds of game time at 30 frames a second.
    void Run(float seconds);

    engine::Ref<game::GateController> gate;
};

}  // namespace battletest
