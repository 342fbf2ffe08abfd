// Between steps the world re-reads only the colliders whose transforms told it they moved. Each case here
// moves a collider in one of the ways a transform can change - or takes it out, or brings it back - after
// a query has brought the world up to date, and the next queries (a ray, an overlap, the search by tag)
// must find it where it is now, then a step later as well.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

// A soldier on a squad under an army: a box 1 m wide at x = 10 at first.
struct SquadScene {
    GameObject* army;
    GameObject* squad;
    GameObject* soldier;
    BoxCollider* box;
    GameObject* otherSquad;  // at x = 30
};

struct MoveCase {
    const char* name;
    std::function<void(SquadScene&)> change;
    float hitX;                // where a ray along +x meets the box after it; NaN when it left the world
    bool coversStart = false;  // whether the box still reaches over its first place, x = 10
};
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr float kGone = std::numeric_limits<float>::quiet_NaN();

class MovedTransforms : public PhysicsTest, public ::testing::WithParamInterface<MoveCase> {
  protected:
    SquadScene MakeScene() {
        SquadScene s{};
        s.army = Make("army", {0, 0, 0}, false);
        s.squad = Make("squad", {10, 0, 0}, false);
        s.squad->transform().SetParent(&s.army->transform(), true);
        s.soldier = Make("soldier", {10, 0, 0}, false);
        s.soldier->transform().SetParent(&s.squad->transform(), true);
        s.soldier->SetTag("CohortAttack");
        s.box = AddBox(s.soldier, {1, 2, 1});
        s.otherSquad = Make("otherSquad", {30, 0, 0}, false);
        return s;
    }
    // Where the queries find the soldier along the x axis: the ray's hit, the overlaps and the search by
    // tag must agree.
    static void ExpectFoundAt(float hitX, bool coversStart = false) {
        const auto hit = Physics::Raycast(Vector3(-100, 0, 0), Vector3(1, 0, 0), 1000.0f);
        const auto overlapsThere = Physics::OverlapSphere({hitX + 0.25f, 0, 0}, 0.2f);
        const auto overlapsAtStart = Physics::OverlapSphere({10, 0, 0}, 0.2f);
        GameObject* nearest = Physics::FindNearestWithTag({0, 0, 0}, 200.0f, "CohortAttack");
        if (std::isnan(hitX)) {
            EXPECT_FALSE(hit) << "ray";
            EXPECT_TRUE(overlapsAtStart.empty()) << "overlap";
            EXPECT_EQ(nearest, nullptr) << "by tag";
            return;
        }
        ASSERT_TRUE(hit) << "ray";
        EXPECT_NEAR(hit->point.x, hitX, 1e-4f) << "ray";
        EXPECT_EQ(overlapsThere.size(), 1u) << "overlap where it is";
        if (!coversStart) {
            EXPECT_TRUE(overlapsAtStart.empty()) << "overlap where it was";
        }
        ASSERT_NE(nearest, nullptr) << "by tag";
        EXPECT_EQ(nearest->name(), "soldier") << "by tag";
    }
};

TEST_P(MovedTransforms, QueriesFindTheColliderWhereItIsNow) {
    SquadScene s = MakeScene();
    FixedSteps();
    ExpectFoundAt(9.5f, true);  // the world is up to date, every pose read
    GetParam().change(s);
    ExpectFoundAt(GetParam().hitX, GetParam().coversStart);
    FixedSteps();
    ExpectFoundAt(GetParam().hitX, GetParam().coversStart);
}

INSTANTIATE_TEST_SUITE_P(
    EachWayOfMoving, MovedTransforms,
    ::testing::Values(
        MoveCase{"SetPosition", [](SquadScene& s) { s.soldier->transform().SetPosition({14, 0, 0}); }, 13.5f},
        MoveCase{"SetLocalPosition", [](SquadScene& s) { s.soldier->transform().SetLocalPosition({2, 0, 0}); }, 11.5f},
        MoveCase{"Translate", [](SquadScene& s) { s.soldier->transform().Translate({-3, 0, 0}); }, 6.5f},
        // A box 1 wide and 6 long along z, turned a quarter, reaches 3 towards the ray.
        MoveCase{"SetRotation",
                 [](SquadScene& s) {
                     s.box->SetSize({1, 2, 6});
                     Physics::SyncTransforms();
                     s.soldier->transform().SetRotation(Quaternion::Euler(0, 90, 0));
                 },
                 7, true},
        MoveCase{"SetLocalScale", [](SquadScene& s) { s.soldier->transform().SetLocalScale({6, 1, 1}); }, 7, true},
        MoveCase{"parent moved", [](SquadScene& s) { s.squad->transform().SetPosition({16, 0, 0}); }, 15.5f},
        MoveCase{"grandparent moved", [](SquadScene& s) { s.army->transform().SetPosition({-4, 0, 0}); }, 5.5f},
        MoveCase{"grandparent scaled", [](SquadScene& s) { s.army->transform().SetLocalScale({2, 1, 1}); }, 19},
        MoveCase{"grandparent turned",
                 [](SquadScene& s) { s.army->transform().SetRotation(Quaternion::Euler(0, 180, 0)); }, -10.5f},
        MoveCase{"parent moved twice, read between",
                 [](SquadScene& s) {
                     s.squad->transform().SetPosition({12, 0, 0});
                     (void)s.soldier->transform().position();  // a reader brings its pose up to date
                     s.squad->transform().SetPosition({18, 0, 0});
                 },
                 17.5f},
        MoveCase{"parent moved, then itself",
                 [](SquadScene& s) {
                     s.squad->transform().SetPosition({12, 0, 0});
                     s.soldier->transform().SetLocalPosition({5, 0, 0});
                 },
                 16.5f},
        MoveCase{"re-parented keeping its place",
                 [](SquadScene& s) { s.soldier->transform().SetParent(&s.otherSquad->transform(), true); }, 9.5f, true},
        MoveCase{"re-parented keeping its local place",
                 [](SquadScene& s) { s.soldier->transform().SetParent(&s.otherSquad->transform(), false); }, 29.5f},
        MoveCase{"re-parented, then the new parent moved",
                 [](SquadScene& s) {
                     s.soldier->transform().SetParent(&s.otherSquad->transform(), false);
                     s.otherSquad->transform().SetPosition({40, 0, 0});
                 },
                 39.5f},
        MoveCase{"collider disabled", [](SquadScene& s) { s.box->SetEnabled(false); }, kGone},
        MoveCase{"object deactivated", [](SquadScene& s) { s.squad->SetActive(false); }, kGone},
        MoveCase{"destroyed", [](SquadScene& s) { engine::Destroy(s.soldier); }, kGone},
        // Taken out, moved with its parent while out, put back, then the parent moves again: the
        // collider must follow both moves.
        MoveCase{"disabled, parent moved, enabled, parent moved",
                 [](SquadScene& s) {
                     s.box->SetEnabled(false);
                     s.squad->transform().SetPosition({13, 0, 0});
                     s.box->SetEnabled(true);
                     Physics::SyncTransforms();
                     s.squad->transform().SetPosition({15, 0, 0});
                 },
                 14.5f},
        MoveCase{"deactivated, moved, activated",
                 [](SquadScene& s) {
                     s.squad->SetActive(false);
                     s.army->transform().SetPosition({5, 0, 0});
                     s.squad->SetActive(true);
                 },
                 14.5f}),
    [](const ::testing::TestParamInfo<MoveCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Bodies move their colliders inside the step: by their velocity, and out of a solid they were put into.
// The search by tag must know where both moves left them.
TEST_F(MovedTransforms, MovesMadeByTheStepAreSeen) {
    SquadScene s = MakeScene();
    Rigidbody* body = AddBody(s.soldier);
    auto* wall = Make("wall", {21, 0, 0}, false);
    AddBox(wall, {2, 4, 4});  // from x = 20 to 22
    FixedSteps();
    ExpectFoundAt(9.5f, true);
    body->SetVelocity({100, 0, 0});  // 2 m a step
    FixedSteps();
    ExpectFoundAt(11.5f);
    body->SetVelocity({});
    s.soldier->transform().SetPosition({20.2f, 0, 0});  // into the wall: pushed back out to x = 19.5
    FixedSteps();
    const float x = s.soldier->transform().position().x;
    ASSERT_LT(x, 19.6f) << "pushed out of the wall";
    ExpectFoundAt(x - 0.5f);
    EXPECT_EQ(Physics::FindNearestWithTag({x, 0, 0}, 0.05f, "CohortAttack"), s.soldier) << "where the push left it";
}

}  // namespace
