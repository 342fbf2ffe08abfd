// Colliders that stand still for a while are kept apart from the moving ones, and only the moving ones look
// for them. Whatever code does to a resting collider (moves it, resizes it, re-layers it, takes it out and
// puts it back) makes it a moving one again, and its contacts come out as if it had never rested.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/StillColliders.h"

namespace {

using namespace engine;
using physicstest::PhysicsTest;

// The fixture's scene makers, for the scenes below.
struct Scene : PhysicsTest {
    using PhysicsTest::AddBody;
    using PhysicsTest::AddBox;
    using PhysicsTest::AddSphere;
    using PhysicsTest::kStep;
    using PhysicsTest::Make;
};

// Long enough for every collider of a scene to come to rest.
constexpr int kRestSteps = 30;

struct RestCase {
    const char* name;
    // Builds the scene: a resting collider called "rester" and whatever it is to meet.
    void (*build)();
    // What code does to the rester once the scene has rested.
    void (*change)();
    // The first call the change must give at the next step.
    const char* expected;
};

void PrintTo(const RestCase& c, std::ostream* os) {
    *os << c.name;
}

GameObject* Find(const char* name) {
    return GameObject::Find(name);
}

// A resting trigger post away from a resting box: neither moves on its own.
void PostAndBox() {
    auto* post = Scene::Make("rester", {0, 0, 0});
    Scene::AddBox(post, {0.5f, 0.5f, 0.5f}, true);
    Scene::AddBox(Scene::Make("box", {3, 0, 0}), {0.5f, 0.5f, 0.5f});
}

// A resting trigger post overlapping a resting box: their contact stays, step after step.
void PostOnBox() {
    auto* post = Scene::Make("rester", {0, 0, 0});
    Scene::AddBox(post, {0.5f, 0.5f, 0.5f}, true);
    Scene::AddBox(Scene::Make("box", {0.3f, 0, 0}), {0.5f, 0.5f, 0.5f});
}

const RestCase kRestCases[] = {
    {"MovedByAScriptOntoAnotherResting", PostAndBox,
     [] { Find("rester")->transform().SetPosition({2.8f, 0, 0}); }, "rester enter box"},
    {"ResizedOntoAnotherResting", PostAndBox,
     [] { Find("rester")->GetComponent<BoxCollider>()->SetSize({6.2f, 0.5f, 0.5f}); }, "rester enter box"},
    {"CentreMovedOntoAnotherResting", PostAndBox,
     [] { Find("rester")->GetComponent<BoxCollider>()->SetCenter({3, 0, 0}); }, "rester enter box"},
    {"TurnedOntoAnotherResting",
     [] {
         auto* bar = Scene::Make("rester", {0, 0, 0});
         Scene::AddBox(bar, {0.2f, 4.0f, 0.2f}, true);
         Scene::AddBox(Scene::Make("box", {1.5f, 0, 0}), {0.5f, 0.5f, 0.5f});
     },
     [] { Find("rester")->transform().SetRotation(Quaternion::Euler(0, 0, 90)); }, "rester enter box"},
    {"ParentMovedWithItOntoAnotherResting",
     [] {
         auto* carrier = Scene::Make("carrier", {0, 0, 0}, false);
         PostAndBox();
         Find("rester")->transform().SetParent(&carrier->transform(), false);
     },
     [] { Find("carrier")->transform().SetPosition({2.8f, 0, 0}); }, "rester enter box"},
    {"ReLayeredOutOfAnIgnoredLayer",
     [] {
         PhysicsSystem::Get().IgnoreLayerCollision(0, 3, true);
         PostOnBox();
         Find("rester")->SetLayer(3);
     },
     [] { Find("rester")->SetLayer(0); }, "rester enter box"},
    {"DisabledAndEnabledInOneFrame", PostOnBox,
     [] {
         auto* c = Find("rester")->GetComponent<BoxCollider>();
         c->SetEnabled(false);
         c->SetEnabled(true);
     },
     "rester enter box"},
    {"DestroyedAndReplacedInPlace", PostOnBox,
     [] {
         engine::Destroy(Find("rester"));
         auto* again = Scene::Make("again", {0, 0, 0});
         Scene::AddBox(again, {0.5f, 0.5f, 0.5f}, true);
     },
     "box enter again"},
    {"MadeATriggerWhileTouching",
     [] {
         Scene::AddBox(Scene::Make("rester", {0, 0, 0}), {0.5f, 0.5f, 0.5f});
         Scene::AddBox(Scene::Make("box", {0.3f, 0, 0}), {0.5f, 0.5f, 0.5f});
     },
     [] { Find("rester")->GetComponent<BoxCollider>()->SetIsTrigger(true); }, "rester enter box"},
    {"LongFloorMovedUnderAResting",
     [] {
         Scene::AddBox(Scene::Make("floor", {0, -5, 0}), {40, 1, 10});
         auto* zone = Scene::Make("rester", {3, 0, 0});
         Scene::AddBox(zone, {0.5f, 0.5f, 0.5f}, true);
     },
     [] { Find("floor")->transform().SetPosition({0, -0.6f, 0}); }, "floor enter rester"},
    {"ResterMovedOntoALongFloor",
     [] {
         Scene::AddBox(Scene::Make("floor", {0, -5, 0}), {40, 1, 10});
         auto* zone = Scene::Make("rester", {3, 0, 0});
         Scene::AddBox(zone, {0.5f, 0.5f, 0.5f}, true);
     },
     [] { Find("rester")->transform().SetPosition({3, -4.4f, 0}); }, "floor enter rester"},
};

class RestingColliderChange : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestingColliderChange, IsSeenAtTheNextStep) {
    const RestCase& c = GetParam();
    c.build();
    FixedSteps(kRestSteps);
    TakeContacts();
    c.change();
    FixedSteps();
    const std::vector<std::string> got = TakeContacts();
    ASSERT_FALSE(got.empty()) << "no call after the change";
    EXPECT_EQ(got.front(), c.expected);
    // An enter only where there was no contact before, or a fresh one.
    EXPECT_EQ(std::count(got.begin(), got.end(), std::string(c.expected)), 1);
    // The new contact goes on at the step after.
    FixedSteps();
    const std::vector<std::string> after = TakeContacts();
    std::string stay = c.expected;
    stay.replace(stay.find(" enter "), 7, " stay ");
    EXPECT_NE(std::find(after.begin(), after.end(), stay), after.end()) << stay;
}

INSTANTIATE_TEST_SUITE_P(Cases, RestingColliderChange, ::testing::ValuesIn(kRestCases),
                         [](const ::testing::TestParamInfo<RestCase>& info) { return info.param.name; });

// Hears a trigger's start and end, not its stays: a contact between two resting colliders it is on is set
// aside by the world until something changes.
class EndsLog : public Behaviour {
  public:
    void OnTriggerEnter(Collider* other) override { Add("enter", other); }
    void OnTriggerExit(Collider* other) override { Add("exit", other); }

  private:
    void Add(const char* what, Collider* other) {
        physicstest::g_contacts.push_back(gameObject().name() + " " + what + " " + other->gameObject().name());
    }
};

class QuietContacts : public PhysicsTest {
  protected:
    // Two resting triggers overlapping, "zone" hearing only starts and ends, "stake" nobody.
    void SetUp() override {
        PhysicsTest::SetUp();
        zone = Make("zone", {0, 0, 0}, false);
        zone->AddComponent<EndsLog>();
        AddBox(zone, {1, 1, 1}, true);
        stake = Make("stake", {0.5f, 0, 0}, false);
        AddBox(stake, {1, 1, 1}, true);
        FixedSteps(kRestSteps);
        EXPECT_EQ(TakeContacts(), (std::vector<std::string>{"zone enter stake"}));
        EXPECT_EQ(PhysicsSystem::Get().contactCount(), 1u);
    }
    GameObject* zone = nullptr;
    GameObject* stake = nullptr;
};

TEST_F(QuietContacts, EndWhenASideIsMovedAway) {
    stake->transform().SetPosition({5, 0, 0});
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (std::vector<std::string>{"zone exit stake"}));
    EXPECT_EQ(PhysicsSystem::Get().contactCount(), 0u);
}

TEST_F(QuietContacts, GiveStaysOnceSomeoneListens) {
    stake->AddComponent<physicstest::ContactLog>();
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (std::vector<std::string>{"stake stay zone"}));
    stake->transform().SetPosition({5, 0, 0});
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (std::vector<std::string>{"zone exit stake", "stake exit zone"}));
}

TEST_F(QuietContacts, EndWithoutACallWhenASideIsDestroyedAndStartAfresh) {
    engine::Destroy(stake);
    FixedSteps();
    EXPECT_TRUE(TakeContacts().empty());
    EXPECT_EQ(PhysicsSystem::Get().contactCount(), 0u);
    AddBox(Make("stake2", {-0.5f, 0, 0}, false), {1, 1, 1}, true);
    FixedSteps(kRestSteps);
    EXPECT_EQ(TakeContacts(), (std::vector<std::string>{"zone enter stake2"}));
}

// A small battle: runners on bodies cross a field of stakes and zones on a long floor, carts moved by
// code stop and start again, and every few steps code moves, resizes, re-layers, switches, destroys or
// replaces one of the resting colliders. Every contact call, in its order, must be the one a world that
// tests everything against everything gives.
std::vector<std::string> RunField(PhysicsSystem::Broadphase broadphase) {
    Engine::Get().Reset();
    physicstest::g_contacts.clear();
    auto& physics = PhysicsSystem::Get();
    physics.SetBroadphase(broadphase);
    physics.IgnoreLayerCollision(0, 3, true);
    std::mt19937 rng(61);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    auto* floor = Scene::Make("floor", {10, -0.5f, 0});
    Scene::AddBox(floor, {30, 1, 6});
    std::vector<GameObject*> stakes;
    auto addStake = [&](int i) {
        auto* g = Scene::Make("stake" + std::to_string(i), {20 * u(rng), 0.4f * u(rng), 4 * u(rng) - 2});
        if (i % 3 == 0)
            Scene::AddSphere(g, 0.2f + 0.4f * u(rng), i % 2 == 0);
        else
            Scene::AddBox(g, {0.2f + u(rng), 0.2f + u(rng), 0.2f + u(rng)}, i % 2 == 1);
        return g;
    };
    for (int i = 0; i < 40; ++i) stakes.push_back(addStake(i));
    std::vector<Rigidbody*> runners;
    for (int i = 0; i < 12; ++i) {
        auto* g = Scene::Make("runner" + std::to_string(i), {20 * u(rng), 0.5f, 4 * u(rng) - 2});
        Scene::AddSphere(g, 0.3f);
        auto* body = Scene::AddBody(g, true);
        body->SetVelocity({(i % 2 ? 1.0f : -1.0f) * (1 + u(rng)), 0, 0});
        runners.push_back(body);
    }
    std::vector<GameObject*> carts;
    for (int i = 0; i < 8; ++i) {
        auto* g = Scene::Make("cart" + std::to_string(i), {20 * u(rng), 0.6f, 4 * u(rng) - 2});
        Scene::AddBox(g, {0.8f, 0.8f, 0.8f}, true);
        carts.push_back(g);
    }
    int next = 40;
    for (int step = 0; step < 240; ++step) {
        for (Rigidbody* r : runners) {
            const float x = r->position().x;
            const Vector3 v = r->velocity();
            if ((x < 0 && v.x < 0) || (x > 20 && v.x > 0)) r->SetVelocity({-v.x, v.y, v.z});
        }
        // Each cart moves for 15 steps, then rests for 25: long enough to settle among the still ones.
        for (size_t i = 0; i < carts.size(); ++i)
            if ((step + static_cast<int>(i) * 5) % 40 < 15) {
                Vector3 p = carts[i]->transform().position();
                p.x = p.x > 20 ? 0 : p.x + 0.15f;
                carts[i]->transform().SetPosition(p);
            }
        if (step % 4 == 0) {
            const size_t k = static_cast<size_t>(u(rng) * static_cast<float>(stakes.size())) % stakes.size();
            GameObject* g = stakes[k];
            switch (static_cast<int>(u(rng) * 7)) {
                case 0:
                    g->transform().SetPosition(g->transform().position() + Vector3(u(rng) - 0.5f, 0, u(rng) - 0.5f));
                    break;
                case 1:
                    if (auto* box = g->GetComponent<BoxCollider>()) box->SetSize({0.2f + u(rng), 0.5f, 0.5f});
                    break;
                case 2:
                    g->SetLayer(g->layer() == 0 ? 3 : 0);
                    break;
                case 3: {
                    auto* c = g->GetComponent<Collider>();
                    c->SetEnabled(!c->enabled());
                    break;
                }
                case 4:
                    g->GetComponent<Collider>()->SetIsTrigger(!g->GetComponent<Collider>()->isTrigger());
                    break;
                case 5:
                    engine::Destroy(g);
                    stakes[k] = addStake(next++);
                    break;
                default:
                    g->transform().SetRotation(Quaternion::Euler(0, 90 * u(rng), 0));
                    break;
            }
        }
        Engine::Get().Frame(Scene::kStep);
    }
    std::vector<std::string> out;
    out.swap(physicstest::g_contacts);
    return out;
}

// The still ones' grid on its own, as a battle uses it: a few items at the two ends of a long field (a
// gate, the walls), queried by boxes from all along it, while items leave, come back, all leave at once
// and rest somewhere new. Every query must find exactly the items a plain test of each one's bounds
// finds, each once.
TEST(StillCollidersGrid, QueriesFindWhatAPlainTestFindsWhileItemsComeAndGoAtTheFieldsEnds) {
    constexpr float kReach = 0.06f;
    struct Item {
        Vector3 min, max;
        bool listed = false;
    };
    std::mt19937 rng(65);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    std::vector<Item> items(24);
    StillColliders still;
    // Each item at one end of the field, or (after the field emptied) at a spot of the round's.
    auto place = [&](Item& it, float around) {
        const Vector3 at(around + 4 * u(rng), 3 * u(rng), 8 * u(rng) - 4);
        it.min = at;
        it.max = at + Vector3(0.2f + 2 * u(rng), 0.2f + u(rng), 0.2f + u(rng));
    };
    auto list = [&](size_t i) {
        items[i].listed = still.Insert(static_cast<int32_t>(i), items[i].min, items[i].max, kReach);
        ASSERT_TRUE(items[i].listed);
    };
    for (size_t i = 0; i < items.size(); ++i) {
        place(items[i], i % 2 ? 0.0f : 96.0f);
        list(i);
    }
    size_t found = 0;
    for (int round = 0; round < 120; ++round) {
        if (round % 40 == 39) {
            // All of them leave; the next ones rest elsewhere.
            for (size_t i = 0; i < items.size(); ++i) still.Remove(static_cast<int32_t>(i)), items[i].listed = false;
            ASSERT_EQ(still.size(), 0u);
            const float spot = 20.0f + 50 * u(rng);
            for (size_t i = 0; i < items.size(); i += 3) {
                place(items[i], spot);
                list(i);
            }
        }
        for (int k = 0; k < 3; ++k) {
            const size_t i = rng() % items.size();
            if (items[i].listed) {
                still.Remove(static_cast<int32_t>(i));
                items[i].listed = false;
            } else {
                place(items[i], u(rng) < 0.5f ? 0.0f : 96.0f);
                list(i);
            }
        }
        for (int q = 0; q < 40; ++q) {
            // Half from anywhere along the field, half at its ends.
            const float x = q % 2 ? 100 * u(rng) - 2 : (u(rng) < 0.5f ? -1.0f : 95.0f) + 6 * u(rng);
            const Vector3 min(x, 3 * u(rng), 9 * u(rng) - 4.5f);
            const Vector3 end = min + Vector3(0.3f + 3 * u(rng), 0.5f + u(rng), 0.3f + u(rng));
            std::vector<int32_t> got, expected;
            still.Query(min, end, [&](int32_t item) { got.push_back(item); });
            for (size_t i = 0; i < items.size(); ++i) {
                const Item& it = items[i];
                if (it.listed && it.min.x <= end.x && min.x <= it.max.x + kReach && it.min.y <= end.y &&
                    min.y <= it.max.y + kReach && it.min.z <= end.z && min.z <= it.max.z + kReach)
                    expected.push_back(static_cast<int32_t>(i));
            }
            std::sort(got.begin(), got.end());
            ASSERT_EQ(got, expected) << "round " << round << ", query " << q;
            found += got.size();
        }
    }
    EXPECT_GT(found, 100u);  // the queries do meet items, not only miss them
}

class RestingField : public PhysicsTest {};

TEST_F(RestingField, AFieldWithRestingCollidersGivesTheCallsOfTestingEverything) {
    const std::vector<std::string> everything = RunField(PhysicsSystem::Broadphase::AllPairs);
    const std::vector<std::string> swept = RunField(PhysicsSystem::Broadphase::Grid);
    ASSERT_GT(everything.size(), 1000u);  // the scene has contacts to get wrong
    ASSERT_EQ(everything.size(), swept.size());
    for (size_t i = 0; i < everything.size(); ++i) ASSERT_EQ(everything[i], swept[i]) << "call " << i;
}

}  // namespace
