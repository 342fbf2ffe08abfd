// The look ahead for a group of rays: it may only say "nothing there" where each ray, cast alone, finds
// nothing; checked against the rays themselves, and right after the world changed with no step between.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

constexpr float kReach = 1.25f;

// Three rays side by side from about one place, as a walker looks ahead.
std::array<Ray, 3> Ahead(Vector3 centre, Vector3 direction) {
    const Vector3 side = Vector3(direction.z, 0, -direction.x).normalized() * 0.2f;
    return {Ray{centre, direction}, Ray{centre + side, direction}, Ray{centre - side, direction}};
}

bool AnyRayHits(std::span<const Ray> rays, int mask, QueryTriggerInteraction q) {
    for (const Ray& r : rays)
        if (Physics::Raycast(r, kReach, mask, q)) return true;
    return false;
}

class RaysMayHit : public PhysicsTest {};

TEST_F(RaysMayHit, SaysNothingIsThereOnlyWhereEveryRayFindsNothing) {
    ASSERT_TRUE(LayerMask::SetLayerName(9, "Warfare"));
    const int warfare = LayerMask::NameToLayer("Warfare");
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    // A crowd of walkers (a solid capsule in a trigger box, with a box only projectiles look for), with
    // scattered solids on other layers, over a floor and between two long walls.
    for (int i = 0; i < 160; ++i) {
        auto* g = Make("w" + std::to_string(i), {u(rng) * 20, 0, u(rng) * 6}, false);
        AddCapsule(g, 0.15f, 1.4f)->SetCenter({0, 0.9f, 0});
        AddBox(g, {0.5f, 1.4f, 0.5f}, true)->SetCenter({0, 0.9f, 0});
        auto* receiver = Make("r" + std::to_string(i), {}, false);
        receiver->transform().SetParent(&g->transform(), false);
        receiver->SetLayer(LayerMask::kIgnoreRaycast);
        AddBox(receiver, {0.4f, 1.2f, 0.4f}, true);
        if (i % 5 == 0) {
            auto* rock = Make("s" + std::to_string(i), {u(rng) * 20, u(rng), u(rng) * 6}, false);
            rock->transform().SetRotation(Quaternion::Euler(0, u(rng) * 90, u(rng) * 30));
            AddSphere(rock, std::fabs(u(rng)) * 0.4f + 0.05f, i % 10 == 0);
            if (i % 15 == 0) rock->SetLayer(warfare);
        }
    }
    AddBox(Make("floor", {0, -0.1f, 0}, false), {60, 0.2f, 20});
    AddBox(Make("wallNear", {0, 1.5f, -7}, false), {60, 3, 0.5f});
    AddBox(Make("wallFar", {0, 1.5f, 7}, false), {60, 3, 0.5f});
    FixedSteps();

    struct Filter {
        int mask;
        QueryTriggerInteraction q;
        bool global;  // queries hit triggers unless told
    };
    const Filter filters[] = {{Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true},
                              {Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, false},
                              {Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, true},
                              {Physics::kAllLayers, QueryTriggerInteraction::Collide, false},
                              {1 << warfare, QueryTriggerInteraction::UseGlobal, true}};
    auto& physics = PhysicsSystem::Get();
    auto ask = [&] {
        int clear = 0, hit = 0;
        std::mt19937 r(3);
        for (int i = 0; i < 400; ++i) {
            const Vector3 centre{u(r) * 22, 0.5f + (i % 7 == 0 ? u(r) * 0.6f : 0.0f), u(r) * 7.5f};
            const Vector3 direction{u(r), i % 9 == 0 ? u(r) * 0.3f : 0.0f, u(r)};
            const auto rays = Ahead(centre, direction * 3.0f);
            for (const Filter& f : filters) {
                physics.SetQueriesHitTriggers(f.global);
                const bool any = AnyRayHits(rays, f.mask, f.q);
                const bool may = Physics::RaysMayHit(rays, kReach, f.mask, f.q);
                EXPECT_TRUE(may || !any) << "rays " << i << " from " << centre.x << "," << centre.z;
                clear += !may;
                hit += any;
            }
        }
        physics.SetQueriesHitTriggers(true);
        return std::pair(clear, hit);
    };
    const auto [clear, hit] = ask();
    // Both answers are common: the look spares most rays, and many rays do hit.
    EXPECT_GT(clear, 800);
    EXPECT_GT(hit, 300);
    physics.SetCellSize(0.7f);
    EXPECT_EQ(ask(), std::pair(clear, hit)) << "a finer grid";
    physics.SetBroadphase(PhysicsSystem::Broadphase::AllPairs);
    EXPECT_EQ(ask(), std::pair(clear, hit)) << "against everything";
}

TEST_F(RaysMayHit, RefusedRaysAndOverlongGroups) {
    AddBox(Make("box", {1, 0, 0}, false), {1, 1, 1});
    const Ray none[] = {Ray{{0, 0, 0}, {0, 0, 0}}};
    EXPECT_FALSE(Physics::RaysMayHit(none, kReach)) << "a ray without a direction hits nothing";
    EXPECT_FALSE(Physics::RaysMayHit({}, kReach));
    const Ray ahead[] = {Ray{{0, 0, 0}, {1, 0, 0}}};
    EXPECT_FALSE(Physics::RaysMayHit(ahead, -1.0f));
    EXPECT_TRUE(Physics::RaysMayHit(ahead, kReach));
    EXPECT_TRUE(Physics::RaysMayHit(ahead, Physics::kInfinity));
    const Ray away[] = {Ray{{0, 0, 0}, {-1, 0, 0}}};
    EXPECT_FALSE(Physics::RaysMayHit(away, kReach));
    const std::array<Ray, 9> many{};
    EXPECT_TRUE(Physics::RaysMayHit(many, kReach)) << "too many rays are left to be cast";
}

// One change to the world after the last step, then the question at once: the look must see it as the
// rays do. Each case starts from a world the rays find empty, or one they find a box in.
struct WorldChange {
    const char* name;
    bool startsWithBox;
    std::function<void(GameObject* box)> change;
    bool hitAfter;
    friend void PrintTo(const WorldChange& c, std::ostream* os) { *os << c.name; }
};

class RaysMayHitAfterChange : public PhysicsTest, public ::testing::WithParamInterface<WorldChange> {};

TEST_P(RaysMayHitAfterChange, SeesTheWorldAsTheRaysDo) {
    ASSERT_TRUE(LayerMask::SetLayerName(9, "Warfare"));
    const WorldChange& c = GetParam();
    // The walker's own capsule holds every origin: the rays pass it by.
    auto* walker = Make("walker", {0, 0, 0}, false);
    AddCapsule(walker, 0.3f, 1.6f)->SetCenter({0, 0.8f, 0});
    GameObject* box = Make("box", c.startsWithBox ? Vector3(1, 0.5f, 0) : Vector3(5, 0.5f, 0), false);
    AddBox(box, {0.4f, 1, 0.4f});
    FixedSteps();
    const auto rays = Ahead({0, 0.5f, 0}, {1, 0, 0});
    ASSERT_EQ(Physics::RaysMayHit(rays, kReach), c.startsWithBox);
    ASSERT_EQ(AnyRayHits(rays, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal),
              c.startsWithBox);
    c.change(box);
    // The look goes first: no ray has brought the world up to date for it.
    EXPECT_EQ(Physics::RaysMayHit(rays, kReach), c.hitAfter);
    EXPECT_EQ(AnyRayHits(rays, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal), c.hitAfter);
    // The same once more after a step: nothing was left behind for it.
    FixedSteps();
    const bool may = Physics::RaysMayHit(rays, kReach);
    EXPECT_EQ(may, AnyRayHits(rays, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RaysMayHitAfterChange,
    ::testing::Values(
        WorldChange{"MovedIntoTheWay", false, [](GameObject* b) { b->transform().SetPosition({1, 0.5f, 0}); },
                    true},
        WorldChange{"MovedOutOfTheWay", true, [](GameObject* b) { b->transform().SetPosition({1, 0.5f, 3}); },
                    false},
        WorldChange{"ParentMovedIntoTheWay", false,
                    [](GameObject* b) {
                        auto* parent = GameObject::Create("parent");
                        b->transform().SetParent(&parent->transform(), true);
                        parent->transform().SetPosition({-4, 0, 0});
                    },
                    true},
        WorldChange{"GrownIntoTheWay", false,
                    [](GameObject* b) { b->GetComponent<BoxCollider>()->SetSize({8, 1, 0.4f}); }, true},
        WorldChange{"CreatedInTheWay", false,
                    [](GameObject*) {
                        auto* g = GameObject::Create("new");
                        g->transform().SetPosition({0.8f, 0.5f, 0.2f});
                        g->AddComponent<SphereCollider>()->SetRadius(0.1f);
                    },
                    true},
        WorldChange{"Destroyed", true, [](GameObject* b) { Destroy(b); }, false},
        WorldChange{"Disabled", true, [](GameObject* b) { b->GetComponent<BoxCollider>()->SetEnabled(false); },
                    false},
        WorldChange{"Deactivated", true, [](GameObject* b) { b->SetActive(false); }, false},
        WorldChange{"MadeATrigger", true, [](GameObject* b) { b->GetComponent<BoxCollider>()->SetIsTrigger(true); },
                    true},
        WorldChange{"TriggerWhileQueriesPassTriggers", true,
                    [](GameObject* b) {
                        b->GetComponent<BoxCollider>()->SetIsTrigger(true);
                        Physics::SetQueriesHitTriggers(false);
                    },
                    false},
        WorldChange{"PutOnIgnoreRaycast", true, [](GameObject* b) { b->SetLayer(LayerMask::kIgnoreRaycast); },
                    false},
        WorldChange{"PutOnAnotherLayer", true, [](GameObject* b) { b->SetLayer(9); }, true}),
    [](const ::testing::TestParamInfo<WorldChange>& info) { return std::string(info.param.name); });

}  // namespace
