// Ray casts, overlap queries, nearest-by-tag and bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

class Queries : public PhysicsTest {
  protected:
    // Three targets along +x: a box at 5, a sphere at 10, a capsule at 15.
    void MakeRow() {
        box = AddBox(Make("box", {5, 0, 0}, false), {1, 1, 1});
        sphere = AddSphere(Make("sphere", {10, 0, 0}, false), 0.5f);
        capsule = AddCapsule(Make("capsule", {15, 0, 0}, false), 0.5f, 2.0f);
    }
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.gameObject()->name());
        return out;
    }
    // 300 boxes, spheres and capsules along a 120-unit field, turned every way, on a long floor.
    static void MakeField() {
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> u(-1.0f, 1.0f);
        for (int i = 0; i < 300; ++i) {
            auto* g = Make("o" + std::to_string(i), {60 + u(rng) * 60, u(rng) * 2, u(rng) * 3}, false);
            g->transform().SetRotation(Quaternion::Euler(u(rng) * 90, u(rng) * 90, u(rng) * 90));
            if (i % 3 == 0) AddBox(g, {std::fabs(u(rng)) + 0.1f, 1, std::fabs(u(rng)) * 6 + 0.1f});
            if (i % 3 == 1) AddSphere(g, std::fabs(u(rng)) + 0.05f);
            if (i % 3 == 2) AddCapsule(g, 0.3f, 2.5f)->SetDirection(i % 2 ? 0 : 2);
        }
        AddBox(Make("floor", {60, -1, 0}, false), {400, 0.5f, 20});
    }
    // The answers of 200 rays (all hits, the nearest; short, long and endless ones, from within the field
    // and beyond its ends), overlaps and looks whether a handful of rays may hit, one line each.
    static std::vector<std::string> AskAround() {
        std::uniform_real_distribution<float> u(-1.0f, 1.0f);
        std::vector<std::string> answers;
        std::mt19937 r(9);
        for (int i = 0; i < 200; ++i) {
            Vector3 o{60 + u(r) * 70, u(r) * 3, u(r) * 4};
            Vector3 d{u(r), u(r) * 0.3f, u(r) * 0.3f};
            float length = i % 4 == 0 ? Physics::kInfinity : std::fabs(u(r)) * 30;
            std::string line;
            for (auto& h : Physics::RaycastAll(o, d, length))
                line += h.gameObject()->name() + "@" + std::to_string(h.distance) + " ";
            auto nearest = Physics::Raycast(o, d, length);
            line += "| " + (nearest ? nearest->gameObject()->name() : std::string("-"));
            for (auto* c : Physics::OverlapSphere(o, std::fabs(u(r)) * 4))
                line += " " + c->gameObject().name();
            // Short looks ahead, as a soldier makes them: they hit only what stands close.
            const std::array<Ray, 3> looks{Ray{o, d}, Ray{o, -d}, Ray{o, {d.z, 0, -d.x}}};
            line += Physics::RaysMayHit(looks, 0.5f, Physics::kAllLayers) ? " may" : " none";
            answers.push_back(line);
        }
        return answers;
    }
    // How many hits and overlaps the answers hold, so that a test knows they are worth comparing.
    static void ExpectManyAnswers(const std::vector<std::string>& answers) {
        size_t hits = 0, overlaps = 0, mays = 0;
        for (auto& line : answers) {
            hits += std::count(line.begin(), line.end(), '@');
            overlaps += line.size() - line.find('|');
            mays += line.ends_with(" may");
        }
        EXPECT_GT(hits, 150u);
        EXPECT_GT(overlaps, 2000u);
        EXPECT_GT(mays, 20u);
        EXPECT_LT(mays, answers.size());
    }
    BoxCollider* box = nullptr;
    SphereCollider* sphere = nullptr;
    CapsuleCollider* capsule = nullptr;
};

TEST_F(Queries, RaycastFindsTheNearestHitWithPointAndNormal) {
    MakeRow();
    auto hit = Physics::Raycast({0, 0, 0}, {2, 0, 0});  // the direction need not be of unit length
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider(), box);
    EXPECT_FLOAT_EQ(hit->distance, 4.5f);
    EXPECT_EQ(hit->point, Vector3(4.5f, 0, 0));
    EXPECT_EQ(hit->normal, Vector3(-1, 0, 0));
    EXPECT_EQ(hit->transform(), &box->transform());

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.4f)) << "too short";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0})) << "behind";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0})) << "no direction";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, -1.0f)) << "negative length";

    // Unlimited length, cast from far off through empty space and across many cells.
    hit = Physics::Raycast({-5000, 0, 0}, {1, 0, 0}, Physics::kInfinity);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider(), box);
    hit = Physics::Raycast(Ray{{15, 50, 0}, {0, -1, 0}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider(), capsule);
    EXPECT_FLOAT_EQ(hit->point.y, 1.0f);
}

TEST_F(Queries, RaycastAllSortedAndNonAllocKeepsTheNearest) {
    MakeRow();
    Ray ray{{20, 0, 0}, {-1, 0, 0}};
    auto all = Physics::RaycastAll(ray);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"capsule", "sphere", "box"}));
    EXPECT_FLOAT_EQ(all[0].distance, 4.5f);
    EXPECT_FLOAT_EQ(all[1].distance, 9.5f);
    EXPECT_FLOAT_EQ(all[2].distance, 14.5f);

    std::array<RaycastHit, 2> buffer;
    EXPECT_EQ(Physics::RaycastNonAlloc(ray, buffer), 2);
    EXPECT_EQ(buffer[0].collider(), capsule);
    EXPECT_EQ(buffer[1].collider(), sphere);
    EXPECT_EQ(Physics::RaycastNonAlloc(ray, buffer, 5.0f), 1);

    // A hit kept in a buffer never reaches a destroyed collider.
    DestroyImmediate(&capsule->gameObject());
    EXPECT_EQ(buffer[0].collider(), nullptr);
    EXPECT_EQ(buffer[0].transform(), nullptr);
}

TEST_F(Queries, MasksLayersAndTriggers) {
    ASSERT_TRUE(LayerMask::SetLayerName(9, "Warfare"));
    MakeRow();
    box->gameObject().SetLayer(LayerMask::kIgnoreRaycast);
    sphere->gameObject().SetLayer(LayerMask::NameToLayer("Warfare"));
    capsule->SetIsTrigger(true);
    Ray ray{{0, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(Names(Physics::RaycastAll(ray)), (std::vector<std::string>{"sphere", "capsule"}))
        << "\"Ignore Raycast\" is left out by default";
    EXPECT_EQ(Names(Physics::RaycastAll(ray, Physics::kInfinity, LayerMask::GetMask("Warfare"))),
              (std::vector<std::string>{"sphere"}));
    EXPECT_EQ(Names(Physics::RaycastAll(ray, Physics::kInfinity, Physics::kAllLayers)),
              (std::vector<std::string>{"box", "sphere", "capsule"}));
    EXPECT_EQ(Names(Physics::RaycastAll(ray, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                                        QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"sphere"}));
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 1u);
    EXPECT_EQ(Physics::RaycastAll(ray, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                                  QueryTriggerInteraction::Collide)
                  .size(),
              2u);
}

TEST_F(Queries, RayStartingInsideOrOnAColliderIgnoresIt) {
    MakeRow();
    // From inside each of the three, the next one along is hit.
    auto hit = Physics::Raycast({5, 0.2f, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider(), sphere);
    hit = Physics::Raycast({10, 0, 0.1f}, {-1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider(), box);
    EXPECT_FALSE(Physics::Raycast({15, 0.9f, 0}, {1, 0, 0}));
    // An arrow moved to the point it hit casts again from there and flies on through.
    hit = Physics::Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    hit = Physics::Raycast(hit->point, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider(), sphere);
}

TEST_F(Queries, QueriesSeeMovesAndRemovalsAtOnce) {
    MakeRow();
    Ray ray{{0, 0, 0}, {1, 0, 0}};
    box->transform().SetPosition({2, 0, 0});  // no step in between
    EXPECT_FLOAT_EQ(Physics::Raycast(ray)->distance, 1.5f);
    box->SetSize({3, 1, 1});
    EXPECT_FLOAT_EQ(Physics::Raycast(ray)->distance, 0.5f);
    box->SetCenter({1, 0, 0});
    EXPECT_FLOAT_EQ(Physics::Raycast(ray)->distance, 1.5f);
    box->SetEnabled(false);
    EXPECT_EQ(Physics::Raycast(ray)->collider(), sphere);
    Destroy(&sphere->gameObject());  // deferred, yet gone for queries now
    EXPECT_EQ(Physics::Raycast(ray)->collider(), capsule);
    capsule->gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    capsule->gameObject().SetActive(true);
    EXPECT_EQ(Physics::Raycast(ray)->collider(), capsule);
}

TEST_F(Queries, OverlapSphereAndTurnedBox) {
    MakeRow();
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject().name());
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({7.5f, 0, 0}, 2.05f)),
              (std::vector<std::string>{"box", "sphere"}));
    EXPECT_EQ(names(Physics::OverlapSphere({7.5f, 0, 0}, 1.95f)), std::vector<std::string>{});
    EXPECT_EQ(names(Physics::OverlapSphere({12.5f, 1.2f, 0}, 2.1f)), (std::vector<std::string>{"capsule"}))
        << "reaches the capsule's side but not the sphere";
    // A thin box along x turned 90° about y lies along z and no longer reaches the sphere.
    EXPECT_EQ(names(Physics::OverlapBox({8, 0, 0}, {2.2f, 0.1f, 0.1f})),
              (std::vector<std::string>{"sphere"}));
    EXPECT_EQ(names(Physics::OverlapBox({8, 0, 0}, {2.2f, 0.1f, 0.1f}, Quaternion::Euler(0, 90, 0))),
              std::vector<std::string>{});
    EXPECT_EQ(names(Physics::OverlapSphere({10, 0, 0}, 1, LayerMask::GetMask("Default"))).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({10, 0, 0}, 1, 0).empty());
}

TEST_F(Queries, NearestWithTagInRadius) {
    auto soldier = [&](const char* name, Vector3 p, const char* tag) {
        auto* g = Make(name, p, false);
        g->SetTag(tag);
        AddCapsule(g, 0.3f, 1.8f);
        return g;
    };
    auto* far = soldier("far", {9, 0, 0}, "CohortAttack");
    auto* first = soldier("first", {4, 0, 3}, "CohortAttack");
    auto* second = soldier("second", {4, 0, -3}, "CohortAttack");  // as near as first, made later
    soldier("friend", {1, 0, 0}, "CohortDefence");
    EXPECT_EQ(Physics::FindNearestWithTag({0, 0, 0}, 10, "CohortAttack"), first);
    EXPECT_EQ(Physics::FindNearestWithTag({0, 0, 0}, 4.9f, "CohortAttack"), nullptr) << "5 away";
    EXPECT_EQ(Physics::FindNearestWithTag({0, 0, 0}, 10, "CohortAttack", Physics::kAllLayers,
                                          [&](const GameObject& g) { return &g != first; }),
              second);
    first->SetActive(false);
    second->transform().SetPosition({20, 0, 0});
    EXPECT_EQ(Physics::FindNearestWithTag({0, 0, 0}, 10, "CohortAttack"), far);
}

// The search knows each collider's object by its tag as it is now: tags given before or after the collider,
// changed between searches, or never given to anyone.
TEST_F(Queries, NearestWithTagFollowsTagsAsTheyChange) {
    auto* early = Make("early", {3, 0, 0}, false);
    early->SetTag("CohortAttack");
    AddCapsule(early, 0.3f, 1.8f);
    auto* late = Make("late", {2, 0, 0}, false);
    AddCapsule(late, 0.3f, 1.8f);
    EXPECT_EQ(Physics::FindNearestWithTag({0, 0, 0}, 10, "CohortAttack"), early);
    late->SetTag("CohortAttack");
    EXPECT_EQ(Physics::FindNearestWithTag({0, 0, 0}, 10, "CohortAttack"), late)
        << "tagged after its collider";
    late->SetTag("CohortDefence");
    EXPECT_EQ(Physics::FindNearestWithTag({0, 0, 0}, 10, "CohortAttack"), early) << "tagged away";
    EXPECT_EQ(Physics::FindNearestWithTag({0, 0, 0}, 10, "CohortDefence"), late);
    early->SetTag("Untagged");
    EXPECT_EQ(Physics::FindNearestWithTag({0, 0, 0}, 10, "CohortAttack"), nullptr);
    EXPECT_EQ(Physics::FindNearestWithTag({0, 0, 0}, 10, "NobodyEverCarriedThis"), nullptr);
    // A collider taking the place of one that left carries its own object's tag.
    engine::Destroy(late);
    FixedSteps();
    auto* comer = Make("comer", {1, 0, 0}, false);
    AddCapsule(comer, 0.3f, 1.8f);
    EXPECT_EQ(Physics::FindNearestWithTag({0, 0, 0}, 10, "CohortDefence"), nullptr);
    comer->SetTag("CohortDefence");
    EXPECT_EQ(Physics::FindNearestWithTag({0, 0, 0}, 10, "CohortDefence"), comer);
}

TEST_F(Queries, GridAnswersAsAllPairsDo) {
    MakeField();
    auto& physics = PhysicsSystem::Get();
    const auto grid = AskAround();
    ExpectManyAnswers(grid);
    physics.SetCellSize(0.7f);
    EXPECT_EQ(AskAround(), grid) << "a finer grid";
    physics.SetBroadphase(PhysicsSystem::Broadphase::AllPairs);
    EXPECT_EQ(AskAround(), grid) << "against everything";
}

// Colliders that have stood still for a while are kept apart from the moving ones: the queries find them
// all the same, where they rest, where code moves them, and no longer once they are gone.
TEST_F(Queries, RestingCollidersAnswerAsAllPairsDo) {
    MakeField();
    // A few that keep moving through the field, so that the grid and the still ones both hold colliders.
    for (int i = 0; i < 10; ++i) {
        auto* g = Make("walker" + std::to_string(i), {12.0f * i, 0.5f, 0}, false);
        AddCapsule(g, 0.3f, 1.8f);
        AddBody(g)->SetVelocity({1.5f, 0, 0});
    }
    auto& physics = PhysicsSystem::Get();
    auto againstEverything = [&] {
        physics.SetBroadphase(PhysicsSystem::Broadphase::AllPairs);
        auto answers = AskAround();
        physics.SetBroadphase(PhysicsSystem::Broadphase::Grid);
        return answers;
    };
    FixedSteps(30);  // long enough for the field to come to rest
    const auto resting = AskAround();
    ExpectManyAnswers(resting);
    EXPECT_EQ(resting, againstEverything()) << "at rest";

    // Code moves some of the resting ones and takes others away; the queries that follow see it at once.
    for (int i = 0; i < 300; i += 7) {
        Transform& t = GameObject::Find("o" + std::to_string(i))->transform();
        t.SetPosition(t.position() + Vector3(0, 0, 1.5f));
    }
    for (int i = 3; i < 300; i += 11)
        Destroy(GameObject::Find("o" + std::to_string(i)));  // gone for queries now
    // Others change without moving: their layer, whether they are triggers (none of them taken away).
    for (int i = 1; i < 300; i += 13)
        if (i % 11 != 3) GameObject::Find("o" + std::to_string(i))->SetLayer(5);
    for (int i = 2; i < 300; i += 17)
        if (i % 11 != 3)
            GameObject::Find("o" + std::to_string(i))->GetComponent<Collider>()->SetIsTrigger(true);
    const auto changed = AskAround();
    EXPECT_NE(changed, resting);
    EXPECT_EQ(changed, againstEverything()) << "after moves and removals";

    FixedSteps(30);  // the moved ones come to rest again where they are
    EXPECT_EQ(AskAround(), againstEverything()) << "at rest again";
    physics.SetCellSize(0.7f);
    EXPECT_EQ(AskAround(), againstEverything()) << "a finer grid";
}

TEST(BoundsTest, IntersectContainEncapsulate) {
    Bounds a({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(a.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(a.max(), Vector3(1, 1, 1));
    EXPECT_TRUE(a.Intersects(Bounds({2, 0, 0}, {2, 2, 2}))) << "touching counts";
    EXPECT_FALSE(a.Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(a.Contains({1, 1, 1}));
    EXPECT_FALSE(a.Contains({1, 1, 1.01f}));
    a.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(a.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(a.max(), Vector3(3, 1, 1));
    a.Encapsulate(Bounds({0, -5, 0}, {1, 1, 1}));
    EXPECT_EQ(a.min(), Vector3(-1, -5.5f, -1));
    float d = 0;
    EXPECT_TRUE(a.IntersectRay(Ray{{10, 0, 0}, {-1, 0, 0}}, &d));
    EXPECT_FLOAT_EQ(d, 7);
    EXPECT_FALSE(a.IntersectRay(Ray{{10, 0, 0}, {1, 0, 0}}));
}

// The world keeps a collider's turned volume while it only moves: after any mix of moves, turns, resizes
// and parent moves, a ray meets exactly the volume the collider itself reports.
TEST_F(Queries, MovedCollidersAreWhereTheyReportThemselves) {
    auto* box = AddBox(Make("box", {0, 0, 0}, false), {1, 0.5f, 2});
    box->SetCenter({0.3f, -0.2f, 0.1f});
    box->transform().SetRotation(Quaternion::Euler(10, 35, -20));
    auto* capsule = AddCapsule(Make("capsule", {0, 0, 0}, false), 0.4f, 2.0f);
    capsule->SetDirection(CapsuleCollider::Z);
    capsule->transform().SetLocalScale({1.5f, 1, 0.7f});
    auto* parent = Make("parent", {0, 0, 0}, false);
    auto* child = AddSphere(Make("child", {0, 0, 0}, false), 0.6f);
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition({0.5f, 0, 0});
    const std::array<Collider*, 3> all{box, capsule, child};

    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    auto expectExact = [&](int round) {
        for (Collider* c : all) {
            const Shape shape = c->WorldShape();
            const Vector3 from = shape.center + Vector3(7, 3, -5);
            const Ray ray{from, (shape.center - from).normalized()};
            // The query makes the direction of unit length once more, as for any ray it is given.
            auto own = shape.Raycast(ray.origin, ray.direction / ray.direction.magnitude(), 100.0f);
            ASSERT_TRUE(own) << c->gameObject().name() << " round " << round;
            auto hit = Physics::Raycast(ray, 100.0f);
            ASSERT_TRUE(hit) << c->gameObject().name() << " round " << round;
            EXPECT_EQ(hit->collider(), c) << round;
            EXPECT_EQ(hit->distance, own->distance) << c->gameObject().name() << " round " << round;
            EXPECT_EQ(c->bounds(), shape.bounds());
        }
    };
    for (int round = 0; round < 40; ++round) {
        // Far apart, so that each ray meets only its own target.
        box->transform().SetPosition(Vector3(u(rng), u(rng), u(rng)));
        capsule->transform().SetPosition(Vector3(u(rng), u(rng), u(rng)) + Vector3(30, 0, 0));
        parent->transform().SetPosition(Vector3(u(rng), u(rng), u(rng)) + Vector3(-30, 0, 0));
        if (round % 7 == 3) box->transform().SetRotation(Quaternion::Euler(u(rng) * 90, u(rng) * 90, 0));
        if (round % 9 == 4) capsule->transform().SetLocalScale({1 + u(rng) * 0.5f, 1, 1});
        if (round % 11 == 5) box->SetSize({1, 1 + u(rng) * 0.5f, 2});
        if (round % 13 == 6) parent->transform().SetRotation(Quaternion::Euler(0, u(rng) * 180, 0));
        expectExact(round);
        if (round % 2) FixedSteps();
    }
}

// A short look along one way, as a soldier makes them in a crowd: the ray starts inside the looker's own
// collider and meets a comrade that stands a little aside, so that only the edge of its bounds lies within
// the ray's reach, along the way's axis and across it.
struct ShortLook {
    const char* name;
    Vector3 way;   // unit
    Vector3 side;  // unit, across the way
};
void PrintTo(const ShortLook& l, std::ostream* os) {
    *os << l.name;
}

class ShortLooks : public Queries, public ::testing::WithParamInterface<ShortLook> {};

TEST_P(ShortLooks, MeetTheComradeAsideOnlyWhereTheRayReachesIt) {
    const ShortLook& look = GetParam();
    const Vector3 from{3, 4, 5};
    AddCapsule(Make("looker", from, false), 0.3f, 1.8f);
    // 2 along the way and 0.3 aside: a radius of 0.5 is entered 0.4 short of its centre, at 1.6.
    AddSphere(Make("comrade", from + look.way * 2.0f + look.side * 0.3f, false), 0.5f);
    // Another beyond reach and one behind, in the cells the ray crosses.
    AddSphere(Make("beyond", from + look.way * 3.4f, false), 0.5f);
    AddSphere(Make("behind", from - look.way * 1.2f - look.side * 0.2f, false), 0.5f);
    auto ask = [&](const char* when) {
        SCOPED_TRACE(when);
        const auto hit = Physics::Raycast(from, look.way, 1.62f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject()->name(), "comrade");
        EXPECT_NEAR(hit->distance, 1.6f, 1e-4f);
        EXPECT_EQ(Names(Physics::RaycastAll(from, look.way, 3.0f)),
                  (std::vector<std::string>{"comrade", "beyond"}));
        EXPECT_FALSE(Physics::Raycast(from, look.way, 1.58f)) << "stops short of it";
        EXPECT_FALSE(Physics::Raycast(from + look.side * 0.85f, look.way, 3.0f)) << "passes beside them";
    };
    ask("moving");
    FixedSteps(30);  // all of them come to rest
    ask("at rest");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ShortLooks,
    ::testing::Values(ShortLook{"AlongX", {1, 0, 0}, {0, 0, 1}},
                      ShortLook{"BackAlongX", {-1, 0, 0}, {0, 1, 0}}, ShortLook{"Up", {0, 1, 0}, {1, 0, 0}},
                      ShortLook{"Down", {0, -1, 0}, {0, 0, 1}}, ShortLook{"AlongZ", {0, 0, 1}, {0, 1, 0}},
                      ShortLook{"BackAlongZ", {0, 0, -1}, {1, 0, 0}},
                      ShortLook{"Across", Vector3(1, 0, -1).normalized(), Vector3(1, 0, 1).normalized()}),
    [](const ::testing::TestParamInfo<ShortLook>& info) { return std::string(info.param.name); });

// Arrows in flight: small boxes moved a little and turned between every two looks, across cell borders at
// every offset, below zero and above it, in grids whose cell size is a power of two and in some whose is
// not. Each look at each of them (a ray along its flight, an overlap where it is) must answer as a look
// against every collider does: one left out of a cell it has moved into would be missed.
struct FlightGrid {
    const char* name;
    float cellSize;
};
void PrintTo(const FlightGrid& g, std::ostream* os) {
    *os << g.name;
}

class Flights : public Queries, public ::testing::WithParamInterface<FlightGrid> {};

TEST_P(Flights, ArrowsAreFoundWhereverTheyFly) {
    MakeField();
    auto& physics = PhysicsSystem::Get();
    physics.SetCellSize(GetParam().cellSize);
    struct Arrow {
        Transform* transform;
        Vector3 way;  // a move's length and direction
    };
    std::vector<Arrow> arrows;
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (int i = 0; i < 24; ++i) {
        auto* g = Make("arrow" + std::to_string(i), {-10.0f + 6.0f * i, 1.5f * u(rng), 4.0f * u(rng)}, false);
        AddBox(g, {0.08f, 0.08f, 0.7f}, i % 2 == 0);
        // From a few centimetres a move to more than a cell's width in a few moves.
        const float length = 0.03f + 0.02f * static_cast<float>(i);
        arrows.push_back({&g->transform(), Vector3(u(rng), 0.3f * u(rng), u(rng)).normalized() * length});
    }
    auto look = [&] {
        std::vector<std::string> answers;
        for (const Arrow& a : arrows) {
            const Vector3 at = a.transform->position(), way = a.way.normalized();
            std::string line;
            for (auto& h : Physics::RaycastAll(at - way * 3.0f, way, 6.0f))
                line += h.gameObject()->name() + "@" + std::to_string(h.distance) + " ";
            for (auto* c : Physics::OverlapSphere(at, 0.05f)) line += " " + c->gameObject().name();
            answers.push_back(line);
        }
        return answers;
    };
    size_t found = 0;
    for (int move = 0; move < 60; ++move) {
        for (size_t i = 0; i < arrows.size(); ++i) {
            Transform& t = *arrows[i].transform;
            t.SetPosition(t.position() + arrows[i].way);
            t.SetRotation(Quaternion::Euler(0, 7.0f * move, 3.0f * move + static_cast<float>(i)));
        }
        if (move % 3 == 2) FixedSteps();  // some moves are seen by a step first, others by the looks alone
        const auto grid = look();
        physics.SetBroadphase(PhysicsSystem::Broadphase::AllPairs);
        const auto everything = look();
        physics.SetBroadphase(PhysicsSystem::Broadphase::Grid);
        ASSERT_EQ(grid, everything) << "after move " << move;
        for (size_t i = 0; i < arrows.size(); ++i)
            found += grid[i].find("arrow" + std::to_string(i) + "@") != std::string::npos;
    }
    EXPECT_EQ(found, 60 * arrows.size()) << "each ray meets its own arrow";
}

INSTANTIATE_TEST_SUITE_P(CellSizes, Flights,
                         ::testing::Values(FlightGrid{"TwoMetres", 2.0f}, FlightGrid{"PointSeven", 0.7f},
                                           FlightGrid{"OnePointThree", 1.3f},
                                           FlightGrid{"PointFourFive", 0.45f}),
                         [](const ::testing::TestParamInfo<FlightGrid>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Queries, ColliderBoundsFollowScaleRotationAndCentre) {
    auto* g = Make("beam", {1, 2, 3}, false);
    g->transform().SetLocalScale({2, 1, 1});
    auto* c = AddBox(g, {1, 1, 1});
    c->SetCenter({0.5f, 0, 0});
    EXPECT_EQ(c->bounds().center, Vector3(2, 2, 3));
    EXPECT_EQ(c->bounds().size(), Vector3(2, 1, 1));
    g->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_NEAR(c->bounds().size().z, 2.0f, 1e-5f);
    auto* capsule = AddCapsule(Make("unit", {0, 0, 0}, false), 0.5f, 3.0f);
    capsule->SetDirection(CapsuleCollider::X);
    EXPECT_EQ(capsule->bounds().size(), Vector3(3, 1, 1));
    Log::SetEchoToStderr(false);
    capsule->SetDirection(5);
    EXPECT_EQ(capsule->direction(), CapsuleCollider::X);
    EXPECT_EQ(Log::Count(LogType::Error), 1);
}

}  // namespace
