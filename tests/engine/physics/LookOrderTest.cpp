// What code tells the world about its colliders between two steps (here: a new layer) may come in any order;
// the next step looks at every collider told about, once, and the calls it gives come in pair order
// whatever order the changes came in.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace {

using namespace engine;
using physicstest::PhysicsTest;

constexpr int kLoner = 9;  // a layer that does not meet the zone's

struct LookOrderCase {
    const char* name;
    std::vector<int> order;  // the boxes that change, in the order they are told about
    std::vector<int> left;   // the boxes that leave the zone, as they come out
};

void PrintTo(const LookOrderCase& c, std::ostream* os) {
    *os << c.name;
}

class LookOrderTest : public PhysicsTest, public ::testing::WithParamInterface<LookOrderCase> {};

TEST_P(LookOrderTest, EveryBoxToldAboutLeavesAtTheNextStepInPairOrder) {
    PhysicsSystem::Get().IgnoreLayerCollision(0, kLoner, true);
    AddBox(Make("zone", {0, 0, 0}), {20, 2, 2}, true);
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 6; ++i) {
        boxes.push_back(Make("b" + std::to_string(i), {-7.5f + 3.0f * static_cast<float>(i), 0, 0}));
        AddBox(boxes.back(), {1, 1, 1});
    }
    // Something else moves as well, as in any battle, so the step walks the colliders rather than only
    // those told about.
    GameObject* walker = Make("walker", {0, 10, 0}, false);
    FixedSteps(2);
    TakeContacts();

    for (int i : GetParam().order) boxes[i]->SetLayer(kLoner);
    walker->transform().SetPosition({1, 10, 0});
    FixedSteps();

    std::vector<std::string> expected;
    for (int i : GetParam().left) {
        expected.push_back("zone exit b" + std::to_string(i));
        expected.push_back("b" + std::to_string(i) + " exit zone");
    }
    std::vector<std::string> exits;
    for (const std::string& call : TakeContacts())
        if (call.find(" exit ") != std::string::npos) exits.push_back(call);
    EXPECT_EQ(exits, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, LookOrderTest,
    ::testing::Values(LookOrderCase{"InSlotOrder", {1, 2, 4}, {1, 2, 4}},
                      LookOrderCase{"TwoRunsThatInterleave", {1, 3, 5, 0, 2, 4}, {0, 1, 2, 3, 4, 5}},
                      LookOrderCase{"BackwardsInThreeOrMoreRuns", {5, 4, 2, 0}, {0, 2, 4, 5}},
                      LookOrderCase{"TheSameBoxTwice", {3, 1, 3, 1}, {1, 3}}),
    [](const ::testing::TestParamInfo<LookOrderCase>& info) { return std::string(info.param.name); });

}  // namespace
