// The moving colliders are swept in order of their lower x, an order kept from step to step. Whatever
// breaks that order in one step (volleys of arrows spawned all along the field, arrows that wrap round
// from one end to the other, soldiers that leave) must come out in the same contact calls as a world that
// tests everything against everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsSystem.h"

namespace {

using namespace engine;
using physicstest::PhysicsTest;

struct Field : PhysicsTest {
    using PhysicsTest::AddBox;
    using PhysicsTest::AddSphere;
    using PhysicsTest::kStep;
    using PhysicsTest::Make;
};

// A long field: a crowd of triggers walked by code, volleys of arrows spawned every few steps at random
// places, arrows that wrap round the field's ends, and the oldest arrows destroyed.
std::vector<std::string> RunVolleys(PhysicsSystem::Broadphase broadphase) {
    Engine::Get().Reset();
    physicstest::g_contacts.clear();
    PhysicsSystem::Get().SetBroadphase(broadphase);
    std::mt19937 rng(65);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    constexpr float kLength = 150.0f;
    std::vector<GameObject*> walkers, arrows;
    for (int i = 0; i < 240; ++i) {
        auto* g = Field::Make("walker" + std::to_string(i), {kLength * u(rng), 0.5f, 2 * u(rng) - 1});
        Field::AddBox(g, {0.6f, 1.0f, 0.6f}, true);
        walkers.push_back(g);
    }
    int spawned = 0;
    for (int step = 0; step < 150; ++step) {
        for (size_t i = 0; i < walkers.size(); ++i) {
            Vector3 p = walkers[i]->transform().position();
            p.x += i % 2 ? 0.05f : -0.04f;
            walkers[i]->transform().SetPosition(p);
        }
        if (step % 3 == 0)
            for (int k = 0; k < 24; ++k) {
                auto* g = Field::Make("arrow" + std::to_string(spawned++),
                                      {kLength * u(rng), 0.3f + u(rng), 2 * u(rng) - 1});
                Field::AddSphere(g, 0.15f, true);
                arrows.push_back(g);
            }
        for (size_t i = 0; i < arrows.size(); ++i) {
            Vector3 p = arrows[i]->transform().position();
            p.x += i % 3 ? 0.3f : -0.3f;
            // Past an end it comes in again at the other: across the whole sweep in one step.
            if (p.x > kLength) p.x -= kLength;
            if (p.x < 0) p.x += kLength;
            arrows[i]->transform().SetPosition(p);
        }
        if (arrows.size() > 150) {
            for (size_t i = 0; i < 20; ++i) engine::Destroy(arrows[i]);
            arrows.erase(arrows.begin(), arrows.begin() + 20);
        }
        Engine::Get().Frame(Field::kStep);
    }
    std::vector<std::string> out;
    out.swap(physicstest::g_contacts);
    return out;
}

// Walls long along the field, one at each edge and a short stretch of one in the middle of it, two clumps of
// posts that never move, and a crowd of triggers walked along it and drifting across it, so that each wall
// and clump is met at a few places only.
std::vector<std::string> RunAlongWalls(PhysicsSystem::Broadphase broadphase) {
    Engine::Get().Reset();
    physicstest::g_contacts.clear();
    PhysicsSystem::Get().SetBroadphase(broadphase);
    std::mt19937 rng(61);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    constexpr float kLength = 160.0f;
    Field::AddBox(Field::Make("northWall", {kLength / 2, 0.5f, 4.0f}), {kLength, 2.0f, 0.5f});
    Field::AddBox(Field::Make("southWall", {kLength / 2, 0.5f, -4.0f}), {kLength, 2.0f, 0.5f});
    Field::AddBox(Field::Make("midWall", {100.0f, 3.0f, 0.0f}), {30.0f, 0.5f, 8.0f});
    for (int i = 0; i < 24; ++i)
        Field::AddBox(Field::Make("post" + std::to_string(i),
                                  {(i % 2 ? 20.0f : 130.0f) + u(rng) * 6, 0.5f, 2 * u(rng) - 1}),
                      {0.3f, 1.0f, 0.3f});
    std::vector<GameObject*> walkers;
    std::vector<float> drift;
    for (int i = 0; i < 300; ++i) {
        // Most keep to the middle of the field; every tenth walks towards a wall, and every seventh is tall
        // enough to reach the middle stretch overhead.
        const float z = i % 10 == 0 ? (u(rng) < 0.5f ? -3.0f : 3.0f) : 2 * u(rng) - 1;
        auto* g = Field::Make("walker" + std::to_string(i), {kLength * u(rng), 0.5f, z});
        Field::AddBox(g, {0.6f, i % 7 == 0 ? 5.0f : 1.0f, 0.6f}, true);
        walkers.push_back(g);
        drift.push_back(i % 10 == 0 ? (z < 0 ? -0.02f : 0.02f) : 0.0f);
    }
    for (int step = 0; step < 120; ++step) {
        for (size_t i = 0; i < walkers.size(); ++i) {
            Vector3 p = walkers[i]->transform().position();
            p.x += i % 2 ? 0.05f : -0.04f;
            p.z += step < 60 ? drift[i] : -drift[i];
            walkers[i]->transform().SetPosition(p);
        }
        Engine::Get().Frame(Field::kStep);
    }
    std::vector<std::string> out;
    out.swap(physicstest::g_contacts);
    return out;
}

class SweepOrder : public PhysicsTest {};

TEST_F(SweepOrder, LongWallsAndStillPostsMeetAtAFewPlacesWhatTestingEverythingMeets) {
    const std::vector<std::string> swept = RunAlongWalls(PhysicsSystem::Broadphase::Grid);
    for (const char* wall : {"northWall", "southWall", "midWall", "post"}) {
        const std::string entered = std::string(" enter ") + wall, left = std::string(" exit ") + wall;
        auto count = [&](const std::string& what) {
            return std::count_if(swept.begin(), swept.end(),
                                 [&](const std::string& c) { return c.find(what) != std::string::npos; });
        };
        EXPECT_GT(count(entered), 3) << wall;
        EXPECT_GT(count(left), 0) << wall;
    }
    EXPECT_EQ(RunAlongWalls(PhysicsSystem::Broadphase::AllPairs), swept);
}

TEST_F(SweepOrder, VolleysAndWrappingArrowsGiveTheCallsOfTestingEverything) {
    const std::vector<std::string> everything = RunVolleys(PhysicsSystem::Broadphase::AllPairs);
    const std::vector<std::string> swept = RunVolleys(PhysicsSystem::Broadphase::Grid);
    ASSERT_GT(everything.size(), 1000u);  // the field has contacts to get wrong
    ASSERT_EQ(everything.size(), swept.size());
    for (size_t i = 0; i < everything.size(); ++i) ASSERT_EQ(everything[i], swept[i]) << "call " << i;
}

}  // namespace
