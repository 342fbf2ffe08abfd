// Trigger contacts: enter, stay and exit on both objects, with and without bodies, and what disabling,
// destroying and the layer matrix do to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsSystem.h"
#include "support/AllocationCount.h"

using namespace engine;
using physicstest::PhysicsTest;
using Calls = std::vector<std::string>;

namespace {

class TriggerContacts : public PhysicsTest {};

TEST_F(TriggerContacts, EnterStayExitOnBothObjectsWithoutAnyBody) {
    struct Case {
        const char* name;
        bool otherTrigger;
    };
    for (Case c : {Case{"trigger against a static solid", false}, Case{"trigger against a trigger", true}}) {
        SCOPED_TRACE(c.name);
        auto* javelin = Make("javelin", {-3, 0, 0});
        AddBox(javelin, {1, 0.2f, 0.2f}, true);
        auto* target = Make("target", {0, 0, 0});
        AddBox(target, {1, 1, 1}, c.otherTrigger);
        FixedSteps();
        EXPECT_EQ(TakeContacts(), Calls{});
        // Moved as a tween would move it: through its transform, between steps.
        javelin->transform().SetPosition({-0.6f, 0, 0});
        FixedSteps();
        EXPECT_EQ(TakeContacts(), (Calls{"javelin enter target", "target enter javelin"}));
        FixedSteps(2);
        EXPECT_EQ(TakeContacts(), (Calls{"javelin stay target", "target stay javelin", "javelin stay target",
                                         "target stay javelin"}));
        javelin->transform().SetPosition({1.2f, 0, 0});  // through and out the far side
        FixedSteps();
        EXPECT_EQ(TakeContacts(), (Calls{"javelin exit target", "target exit javelin"}));
        FixedSteps();
        EXPECT_EQ(TakeContacts(), Calls{});
        DestroyImmediate(javelin);
        DestroyImmediate(target);
    }
}

TEST_F(TriggerContacts, SolidsWithoutBodiesNeverMeet) {
    AddBox(Make("wall", {0, 0, 0}), {1, 1, 1});
    AddSphere(Make("rock", {0.2f, 0, 0}), 0.5f);
    FixedSteps(2);
    EXPECT_EQ(TakeContacts(), Calls{});
}

TEST_F(TriggerContacts, ReenablingWhileOverlappingRaisesAFreshEnter) {
    auto* soldier = Make("soldier", {0, 0, 0});
    auto* contact = AddBox(soldier, {1, 1, 1}, true);
    AddCapsule(Make("enemy", {0.5f, 0, 0}), 0.4f, 1.8f);
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (Calls{"soldier enter enemy", "enemy enter soldier"}));

    // Off for one frame: the contact ends without exit calls, and comes back as new.
    contact->SetEnabled(false);
    FixedSteps();
    EXPECT_EQ(TakeContacts(), Calls{});
    contact->SetEnabled(true);
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (Calls{"soldier enter enemy", "enemy enter soldier"}));

    // Off and on again between two steps is a new contact too.
    contact->SetEnabled(false);
    contact->SetEnabled(true);
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (Calls{"soldier enter enemy", "enemy enter soldier"}));

    // So is switching the object off and on.
    soldier->SetActive(false);
    soldier->SetActive(true);
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (Calls{"soldier enter enemy", "enemy enter soldier"}));
}

// Destroys or disables things from inside contact calls.
class Wrecker : public Behaviour {
  public:
    void OnTriggerEnter(Collider* other) override {
        const std::string name = other->gameObject().name();
        physicstest::g_contacts.push_back(gameObject().name() + " wrecks " + name);
        if (name == "b") DestroyImmediate(&other->gameObject());
        if (name == "c") other->SetEnabled(false);
        if (name == "d") Destroy(&other->gameObject());
        if (name == "g") Destroy(other);  // the collider alone: its object's behaviours stay
        if (name == "e") DestroyImmediate(&gameObject());  // itself, mid-dispatch
    }
};

TEST_F(TriggerContacts, CallsThatDestroyOrDisableCollidersAreSafe) {
    auto* a = Make("a", {0, 0, 0}, false);
    a->AddComponent<Wrecker>();
    AddSphere(a, 3.0f, true);
    for (const char* name : {"b", "c", "d", "g", "e", "f"}) AddBox(Make(name, {0.1f, 0, 0}), {1, 1, 1});
    FixedSteps();
    // Pairs go in creation order, a's side first. b is gone before its own call; c is out of the world and d
    // and g's collider leave it at once though their destroys wait for the frame's end; then a destroys
    // itself, so neither e nor f hears of it.
    EXPECT_EQ(TakeContacts(), (Calls{"a wrecks b", "a wrecks c", "a wrecks d", "a wrecks g", "a wrecks e"}));
    FixedSteps();
    EXPECT_EQ(TakeContacts(), Calls{});
    EXPECT_EQ(PhysicsSystem::Get().colliderCount(), 2u);  // e and f
}

// Takes the other's collider out of the world and a waiting one into it, which takes the slot just left.
class SwapsOnEnter : public Behaviour {
  public:
    void OnTriggerEnter(Collider* other) override {
        physicstest::g_contacts.push_back(gameObject().name() + " swaps " + other->gameObject().name());
        other->SetEnabled(false);
        if (Collider* w = waiting.get()) w->SetEnabled(true);
    }
    Ref<Collider> waiting;
};

// A call that swaps one collider for another in the same slot, with no destroy asked for, ends the calls
// of that contact: the behaviours after it on the same object do not hear of a collider out of the world.
TEST_F(TriggerContacts, ACallThatHandsTheOthersSlotToANewColliderEndsItsCalls) {
    auto* a = Make("a", {0, 0, 0}, false);
    a->AddComponent<SwapsOnEnter>();
    a->AddComponent<physicstest::ContactLog>();
    AddBox(a, {1, 1, 1}, true);
    auto* b = Make("b", {0.5f, 0, 0});
    AddBox(b, {1, 1, 1}, true);
    auto* z = Make("z", {50, 0, 0});
    auto* waiting = AddBox(z, {1, 1, 1}, true);
    waiting->SetEnabled(false);
    a->GetComponent<SwapsOnEnter>()->waiting = Ref<Collider>(waiting);
    FixedSteps();
    EXPECT_EQ(TakeContacts(), Calls{"a swaps b"});
    EXPECT_EQ(PhysicsSystem::Get().colliderCount(), 2u);  // a and z
    FixedSteps();
    EXPECT_EQ(TakeContacts(), Calls{});
}

// On a stay: one destroys itself (its destroy waits for the frame's end), one takes another component off
// its object at once, one only logs.
class QuitsOnStay : public Behaviour {
  public:
    void OnTriggerStay(Collider* other) override {
        physicstest::g_contacts.push_back(gameObject().name() + " quits " + other->gameObject().name());
        Destroy(this);
    }
};
class DropsOnStay : public Behaviour {
  public:
    void OnTriggerStay(Collider*) override {
        physicstest::g_contacts.push_back(gameObject().name() + " drops");
        if (dropped) DestroyImmediate(dropped);
        dropped = nullptr;
    }
    Component* dropped = nullptr;
};
class LogsStays : public Behaviour {
  public:
    void OnTriggerStay(Collider*) override { physicstest::g_contacts.push_back(gameObject().name() + " stays"); }
};
class MakesNoCalls : public Behaviour {};

// A behaviour that a call destroys is not called in the frame's later steps; one whose place among its
// object's components moves under it during the calls is still called.
TEST_F(TriggerContacts, CallsFollowBehavioursChangedByCalls) {
    auto* a = Make("a", {0, 0, 0});
    AddBox(a, {1, 1, 1}, true);
    auto* b = Make("b", {0.5f, 0, 0}, false);
    auto* filler = b->AddComponent<MakesNoCalls>();
    b->AddComponent<QuitsOnStay>();
    b->AddComponent<DropsOnStay>()->dropped = filler;  // the ones after it move down a place
    b->AddComponent<LogsStays>();
    AddBox(b, {1, 1, 1}, true);
    FixedSteps();
    EXPECT_EQ(TakeContacts(), Calls{"a enter b"});
    Step(1, 3 * kStep);  // three fixed steps in one frame
    EXPECT_EQ(TakeContacts(), (Calls{"a stay b", "b quits a", "b drops", "b stays",  //
                                     "a stay b", "b drops", "b stays",                //
                                     "a stay b", "b drops", "b stays"}));
}

// Behaviours that make only some of the contact calls their own.
class EntersOnly : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider* other) override {
        physicstest::g_contacts.push_back(gameObject().name() + " enter-only " + other->gameObject().name());
    }
};
class StaysOnly : public engine::Behaviour {
  public:
    void OnTriggerStay(engine::Collider* other) override {
        physicstest::g_contacts.push_back(gameObject().name() + " stay-only " + other->gameObject().name());
    }
};

TEST_F(TriggerContacts, WhoGetsWhichCallFollowsTheComponentsAsTheyChange) {
    auto* a = Make("a", {0, 0, 0}, false);
    a->AddComponent<EntersOnly>();
    AddBox(a, {1, 1, 1}, true);
    auto* b = Make("b", {0.5f, 0, 0}, false);
    auto* staying = b->AddComponent<StaysOnly>();
    AddBox(b, {1, 1, 1}, true);
    FixedSteps();
    EXPECT_EQ(TakeContacts(), Calls{"a enter-only b"});
    FixedSteps();
    EXPECT_EQ(TakeContacts(), Calls{"b stay-only a"});

    // One that makes every call, added while they touch, gets them from the next step on.
    auto* log = a->AddComponent<physicstest::ContactLog>();
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (Calls{"a stay b", "b stay-only a"}));
    // The only one on b that made stays its own goes: nobody on b hears of them; a still does, disabled.
    Destroy(staying);
    log->SetEnabled(false);
    FixedSteps(2);
    EXPECT_EQ(TakeContacts(), (Calls{"a stay b", "a stay b"}));
    // One of the same class back on b is called again.
    b->AddComponent<StaysOnly>();
    b->transform().SetPosition({0.6f, 0, 0});
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (Calls{"a stay b", "b stay-only a"}));
    b->transform().SetPosition({5, 0, 0});
    FixedSteps();
    EXPECT_EQ(TakeContacts(), Calls{"a exit b"});
}

// A battle gives the world room as it starts: a step that then meets more pairs at once than any step
// before it (a long row of stakes whose two layers start to meet) takes no heap block.
TEST_F(TriggerContacts, AStepAfterTheRoomForABattleMeetsNewPairsWithoutAllocating) {
    constexpr int kStakes = 3000;
    for (int i = 0; i < kStakes; ++i) {
        auto* stake = Make("stake", {0.9f * static_cast<float>(i), 0, 0}, false);
        stake->SetLayer(8 + i % 2);  // each overlaps the next, of the other layer
        AddBox(stake, {1, 1, 1}, true);
    }
    Physics::IgnoreLayerCollision(8, 9);
    FixedSteps(10);
    auto& physics = PhysicsSystem::Get();
    ASSERT_EQ(physics.contactCount(), 0u);
    Engine::Get().ReserveForGrowth();
    Physics::IgnoreLayerCollision(8, 9, false);
    const long long before = testsupport::AllocationsOnThisThread();
    FixedSteps();
    EXPECT_EQ(testsupport::AllocationsOnThisThread() - before, 0);
    EXPECT_EQ(physics.contactCount(), static_cast<size_t>(kStakes - 1));
}

TEST_F(TriggerContacts, LayerMatrixFiltersPairs) {
    ASSERT_TRUE(LayerMask::SetLayerName(8, "Units"));
    ASSERT_TRUE(LayerMask::SetLayerName(9, "Missiles"));
    auto* unit = Make("unit", {0, 0, 0});
    unit->SetLayer(LayerMask::NameToLayer("Units"));
    AddBox(unit, {1, 1, 1}, true);
    auto* missile = Make("missile", {0.2f, 0, 0});
    missile->SetLayer(9);
    AddBox(missile, {1, 1, 1}, true);
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    FixedSteps(2);
    EXPECT_EQ(TakeContacts(), Calls{});
    Physics::IgnoreLayerCollision(9, 8, false);
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (Calls{"unit enter missile", "missile enter unit"}));
    missile->SetLayer(8);  // same layer: still meeting, nothing new
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (Calls{"unit stay missile", "missile stay unit"}));
}

TEST_F(TriggerContacts, BodyPartsNeverMeetAndChildColliderReportsToItsOwnObject) {
    auto* soldier = Make("soldier", {0, 0, 0});
    AddBody(soldier);
    AddCapsule(soldier, 0.4f, 1.8f);
    AddBox(soldier, {1.2f, 1.8f, 1.2f}, true);
    auto* receiver = GameObject::Create("receiver", &soldier->transform());
    receiver->AddComponent<physicstest::ContactLog>();
    AddBox(receiver, {0.8f, 1.6f, 0.8f}, true);
    FixedSteps(2);
    EXPECT_EQ(TakeContacts(), Calls{}) << "the soldier's own colliders touch each other";

    auto* bolt = Make("bolt", {0.3f, 0, 0});
    AddBox(bolt, {0.1f, 0.1f, 1.0f}, true);
    FixedSteps();
    // The soldier's object hears of its two colliders, the receiver of its own one only.
    EXPECT_EQ(TakeContacts(), (Calls{"soldier enter bolt", "bolt enter soldier", "soldier enter bolt",
                                     "bolt enter soldier", "receiver enter bolt", "bolt enter receiver"}));
}

// A busy scene driven from a seed: colliders of every kind moving, switching on and off.
Calls RunBusyScene(unsigned seed, PhysicsSystem::Broadphase broadphase) {
    PhysicsSystem::Get().SetBroadphase(broadphase);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<GameObject*> objects;
    for (int i = 0; i < 40; ++i) {
        auto* g = GameObject::Create("o" + std::to_string(i));
        g->transform().SetPosition({u(rng) * 10, u(rng), u(rng)});
        g->AddComponent<physicstest::ContactLog>();
        switch (i % 3) {
            case 0:
                g->AddComponent<BoxCollider>()->SetIsTrigger(i % 2 == 0);
                break;
            case 1:
                g->AddComponent<SphereCollider>()->SetIsTrigger(true);
                break;
            default:
                g->AddComponent<CapsuleCollider>();
                break;
        }
        if (i % 4 == 0) g->AddComponent<Rigidbody>()->SetVelocity({u(rng) * 3, 0, 0});
        objects.push_back(g);
    }
    for (int step = 0; step < 60; ++step) {
        for (int k = 0; k < 5; ++k) {
            GameObject* g = objects[rng() % objects.size()];
            g->transform().SetPosition(g->transform().position() + Vector3(u(rng), 0, u(rng) * 0.2f));
        }
        objects[rng() % objects.size()]->GetComponent<Collider>()->SetEnabled(rng() % 2 == 0);
        Engine::Get().Frame(0.02f);
    }
    Calls out;
    out.swap(physicstest::g_contacts);
    return out;
}

TEST_F(TriggerContacts, SameInputsGiveTheSameContactsWhateverTheBroadphase) {
    Calls first = RunBusyScene(11, PhysicsSystem::Broadphase::Grid);
    ASSERT_GT(first.size(), 100u);
    Engine::Get().Reset();
    Calls again = RunBusyScene(11, PhysicsSystem::Broadphase::Grid);
    EXPECT_EQ(first, again);
    Engine::Get().Reset();
    Calls allPairs = RunBusyScene(11, PhysicsSystem::Broadphase::AllPairs);
    EXPECT_EQ(first, allPairs);
}

// Floors and walls long along x, with bodies of one or two colliders falling onto them, pushed out,
// walking off their ends and along their faces, and some destroyed and remade into the freed places; the
// log ends with where every body came to be.
Calls RunLongCollidersScene(unsigned seed, PhysicsSystem::Broadphase broadphase) {
    PhysicsSystem::Get().SetBroadphase(broadphase);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    auto make = [](const std::string& name, Vector3 at) {
        auto* g = GameObject::Create(name);
        g->transform().SetPosition(at);
        g->AddComponent<physicstest::ContactLog>();
        return g;
    };
    for (int k = 0; k < 3; ++k) {  // floors at three heights, one a trigger, and a wall along the way
        auto* floor = make("floor" + std::to_string(k), {float(k) * 4, -1.0f + float(k) * 2.0f, float(k) - 1});
        auto* box = floor->AddComponent<BoxCollider>();
        box->SetSize({30.0f + float(k) * 5, 0.5f, 3});
        box->SetIsTrigger(k == 2);
    }
    make("wall", {0, 1, 2.2f})->AddComponent<BoxCollider>()->SetSize({40, 4, 0.2f});
    std::vector<GameObject*> bodies;
    int made = 0;
    auto addBody = [&] {
        const int i = made++;
        auto* g = make("b" + std::to_string(i), {u(rng) * 22, 3 + u(rng) * 3, u(rng) * 2});
        auto* body = g->AddComponent<Rigidbody>();
        body->SetUseGravity(i % 3 != 0);
        body->SetVelocity({u(rng) * 6, u(rng), u(rng) * 2});
        if (i % 2) {
            g->AddComponent<SphereCollider>()->SetRadius(0.3f + 0.2f * std::fabs(u(rng)));
        } else {
            g->AddComponent<CapsuleCollider>();
        }
        if (i % 3 == 1) {  // a second collider below the body, a little aside
            auto* part = GameObject::Create("p" + std::to_string(i), &g->transform());
            part->transform().SetLocalPosition({0.4f, -0.3f, 0});
            auto* trigger = part->AddComponent<BoxCollider>();
            trigger->SetSize({0.3f, 0.3f, 0.3f});
            trigger->SetIsTrigger(i % 2 == 0);
        }
        bodies.push_back(g);
    };
    for (int i = 0; i < 30; ++i) addBody();
    for (int step = 0; step < 120; ++step) {
        if (step % 10 == 5) {
            const size_t gone = rng() % bodies.size();
            Destroy(bodies[gone]);
            bodies.erase(bodies.begin() + static_cast<long>(gone));
        }
        if (step % 10 == 7) addBody();
        if (step % 15 == 0)
            bodies[rng() % bodies.size()]->GetComponent<Rigidbody>()->SetIsKinematic(step % 30 == 0);
        Engine::Get().Frame(0.02f);
    }
    Calls out;
    out.swap(physicstest::g_contacts);
    for (GameObject* g : bodies) {
        const Vector3 p = g->transform().position();
        out.push_back(g->name() + " at " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
                      std::to_string(p.z));
    }
    return out;
}

TEST_F(TriggerContacts, LongCollidersMeetWhatAllPairsMeets) {
    Calls sweep = RunLongCollidersScene(3, PhysicsSystem::Broadphase::Grid);
    ASSERT_GT(std::count_if(sweep.begin(), sweep.end(),
                            [](const std::string& c) { return c.find(" hit floor") != std::string::npos; }),
              10);
    ASSERT_GT(std::count_if(sweep.begin(), sweep.end(),
                            [](const std::string& c) { return c.find(" enter floor2") != std::string::npos; }),
              3);
    Engine::Get().Reset();
    EXPECT_EQ(RunLongCollidersScene(3, PhysicsSystem::Broadphase::AllPairs), sweep);
}

}  // namespace

namespace {

TEST_F(TriggerContacts, CollidersBuiltWithASceneMeetOnceItIsUp) {
    LoadScene("Field", [] {
        auto* barrier = GameObject::Create("barrier");
        barrier->AddComponent<physicstest::ContactLog>();
        barrier->AddComponent<BoxCollider>()->SetIsTrigger(true);
        auto* enemy = GameObject::Create("enemy");
        enemy->transform().SetPosition({0.5f, 0, 0});
        enemy->AddComponent<physicstest::ContactLog>();
        enemy->AddComponent<CapsuleCollider>();
    });
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (Calls{"barrier enter enemy", "enemy enter barrier"}));
}

TEST_F(TriggerContacts, ColliderAtANonFinitePlaceIsLeftOutAndReported) {
    Log::SetEchoToStderr(false);
    auto* a = Make("a", {0, 0, 0});
    AddBox(a, {1, 1, 1}, true);
    auto* b = Make("b", {0.5f, 0, 0});
    auto* bBox = AddBox(b, {1, 1, 1}, true);
    FixedSteps();
    TakeContacts();
    b->transform().SetPosition({std::nanf(""), 0, 0});
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (Calls{"a exit b", "b exit a"}));
    EXPECT_EQ(Log::Count(LogType::Warning), 1);
    auto hit = Physics::Raycast({-5, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_NE(hit->collider(), bBox);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 100).size(), 1u);
    b->transform().SetPosition({0.5f, 0, 0});
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (Calls{"a enter b", "b enter a"}));
}

struct AxisGapCase {
    const char* name;
    Vector3 axis;  // the one axis the two boxes lie apart along
    // The block is a trigger (met without margin), or a solid that a moving crate touches within the offset.
    bool trigger;
};
void PrintTo(const AxisGapCase& c, std::ostream* os) {
    *os << c.name;
}
class AlignedBoxesMeet : public PhysicsTest, public ::testing::WithParamInterface<AxisGapCase> {};

// Boxes along the world's axes are told apart by their bounds alone: side by side along one axis, two unit
// boxes meet only once the gap along that axis closes, whatever the other two say. A solid counts as
// touching within the contact offset, a trigger only when the boxes overlap.
TEST_P(AlignedBoxesMeet, OnlyOnceTheGapAlongTheirOneAxisCloses) {
    const AxisGapCase& c = GetParam();
    AddBox(Make("block", {0, 0, 0}), {1, 1, 1}, c.trigger);
    auto* crate = Make("crate", c.axis * 1.5f);
    AddBox(crate, {1, 1, 1});
    AddBody(crate);
    FixedSteps();
    EXPECT_EQ(TakeContacts(), Calls{}) << "half a box apart";
    crate->transform().SetPosition(c.axis * (1.0f + PhysicsSystem::kContactOffset / 2));
    FixedSteps();
    EXPECT_EQ(TakeContacts(), c.trigger ? Calls{} : (Calls{"block hit crate", "crate hit block"}))
        << "within the contact offset";
    if (!c.trigger) return;  // a solid crate would be pushed out of the block
    crate->transform().SetPosition(c.axis * 0.9f);
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (Calls{"block enter crate", "crate enter block"})) << "overlapping";
}

INSTANTIATE_TEST_SUITE_P(Axes, AlignedBoxesMeet,
                         ::testing::Values(AxisGapCase{"TriggerApartAlongX", {1, 0, 0}, true},
                                           AxisGapCase{"TriggerApartAlongY", {0, 1, 0}, true},
                                           AxisGapCase{"TriggerApartAlongZ", {0, 0, 1}, true},
                                           AxisGapCase{"SolidApartAlongX", {1, 0, 0}, false},
                                           AxisGapCase{"SolidApartAlongY", {0, 1, 0}, false},
                                           AxisGapCase{"SolidApartAlongZ", {0, 0, 1}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A crate pushed out of a wall lands in a zone it was too far from to be paired with before the push: that
// contact is found after the push, and its calls still come in pair order among the step's others.
TEST_F(TriggerContacts, APairFoundAfterAPushComesInPairOrder) {
    AddBox(Make("zone", {1.8f, 0, 0}), {1, 1, 1}, true);  // made first: the lowest ids
    auto* crate = Make("crate", {0.7f, 0, 0});              // 0.3 into the wall, 0.1 short of the zone
    AddBox(crate, {1, 1, 1});
    AddBody(crate);
    AddBox(Make("wall", {0, 0, 0}), {1, 1, 1});
    AddBox(Make("a", {5, 0, 0}), {1, 1, 1}, true);
    AddBox(Make("b", {5.5f, 0, 0}), {1, 1, 1}, true);
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (Calls{"zone enter crate", "crate enter zone", "crate hit wall",
                                     "wall hit crate", "a enter b", "b enter a"}));
    EXPECT_NEAR(crate->transform().position().x, 1.0f, 1e-4f) << "pushed out of the wall along x";
}

// Writes every trigger call as (own collider's id, other's id), for checking the order of many calls.
class CallOrder : public Behaviour {
  public:
    static inline std::vector<std::pair<uint64_t, uint64_t>> calls;
    void OnTriggerEnter(Collider* other) override { Add(other); }
    void OnTriggerStay(Collider* other) override { Add(other); }

  private:
    void Add(Collider* other) {
        calls.emplace_back(gameObject().GetComponent<Collider>()->instanceId(), other->instanceId());
    }
};

struct IdSpreadCase {
    const char* name;
    int sparesBetween;  // objects made and dropped between two boxes, so that their ids lie this far apart
};
void PrintTo(const IdSpreadCase& c, std::ostream* os) {
    *os << c.name;
}
class ManyContactsInPairOrder : public PhysicsTest, public ::testing::WithParamInterface<IdSpreadCase> {};

// A row of overlapping boxes made in a shuffled order, so that neither the row nor the slots follow the ids:
// the enter calls, and the stays as the whole row drifts, come by pair of ids, the lower id's side first.
TEST_P(ManyContactsInPairOrder, ComeByPairOfIdsHoweverFarApartTheIdsLie) {
    CallOrder::calls.clear();
    constexpr int kBoxes = 150;
    std::vector<int> places(kBoxes);
    for (int i = 0; i < kBoxes; ++i) places[i] = i;
    std::shuffle(places.begin(), places.end(), std::mt19937(7));
    std::vector<GameObject*> boxes;
    for (int place : places) {
        for (int k = 0; k < GetParam().sparesBetween; ++k) Destroy(GameObject::Create("spare"));
        auto* g = Make("box", {static_cast<float>(place), 0, 0}, false);
        g->AddComponent<CallOrder>();
        AddBox(g, {1.2f, 1, 1}, true);
        boxes.push_back(g);
    }
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step == 0 ? "enters" : "stays");
        FixedSteps();
        const auto calls = std::exchange(CallOrder::calls, {});
        ASSERT_EQ(calls.size(), 2u * (kBoxes - 1)) << "each neighbour pair, on both sides";
        for (size_t i = 0; i < calls.size(); i += 2) {
            EXPECT_LT(calls[i].first, calls[i].second) << "the lower id's side first, at call " << i;
            EXPECT_EQ(calls[i + 1], std::make_pair(calls[i].second, calls[i].first)) << "at call " << i;
            if (i > 0) {
                EXPECT_LT(calls[i - 2], calls[i]) << "by pair, at call " << i;
            }
        }
        for (GameObject* g : boxes) g->transform().SetPosition(g->transform().position() + Vector3(0.01f, 0, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Spreads, ManyContactsInPairOrder,
                         ::testing::Values(IdSpreadCase{"IdsCloseTogether", 0}, IdSpreadCase{"IdsFarApart", 40}),
                         [](const auto& info) { return std::string(info.param.name); });

// A capsule or sphere and a box along the world's axes (or turned to them) meet as their volumes say: near
// a face, off an edge (where their bounds meet either way), across the box, and within the bounds of a box
// turned off the axes.
struct RoundedByBoxCase {
    const char* name;
    Vector3 boxSize;
    float boxTurnY;  // degrees about the vertical
    Vector3 at;      // the rounded one's centre
    float radius;
    float height;  // of an upright capsule; 0 for a sphere
    bool solid;    // a moving solid met within the contact offset, else a trigger met without margin
    bool touching;
};
void PrintTo(const RoundedByBoxCase& c, std::ostream* os) {
    *os << c.name;
}
class RoundedMeetsBox : public PhysicsTest, public ::testing::WithParamInterface<RoundedByBoxCase> {};

TEST_P(RoundedMeetsBox, AsTheirVolumesSay) {
    const RoundedByBoxCase& c = GetParam();
    auto* post = Make("post", {0, 0, 0});
    post->transform().SetRotation(Quaternion::AngleAxis(c.boxTurnY, Vector3::up()));
    Collider* box = AddBox(post, c.boxSize);
    auto* scout = Make("scout", c.at);
    Collider* rounded = c.height > 0 ? static_cast<Collider*>(AddCapsule(scout, c.radius, c.height, !c.solid))
                                     : AddSphere(scout, c.radius, !c.solid);
    if (c.solid) AddBody(scout);
    FixedSteps();
    const float margin = c.solid ? PhysicsSystem::kContactOffset : 0.0f;
    ASSERT_EQ(Shape::Overlap(rounded->WorldShape(), box->WorldShape(), margin), c.touching)
        << "the case itself";
    const char* call = c.solid ? "hit" : "enter";
    const Calls met{std::string("post ") + call + " scout", std::string("scout ") + call + " post"};
    EXPECT_EQ(TakeContacts(), c.touching ? met : Calls{});
}

INSTANTIATE_TEST_SUITE_P(
    Placements, RoundedMeetsBox,
    ::testing::Values(
        RoundedByBoxCase{"SphereWellWithinReachOfAFace", {1, 1, 1}, 0, {0.6f, 0, 0}, 0.25f, 0, false, true},
        RoundedByBoxCase{"SphereJustWithinReachOfAFace", {1, 1, 1}, 0, {0.749f, 0, 0}, 0.25f, 0, false, true},
        RoundedByBoxCase{"SphereJustBeyondReachOfAFace", {1, 1, 1}, 0, {0.751f, 0, 0}, 0.25f, 0, false, false},
        // Off an edge, within reach along each axis alone: of the edge itself just within reach, or beyond.
        RoundedByBoxCase{"SphereJustWithinReachOfAnEdge", {1, 1, 1}, 0, {0.675f, 0.675f, 0}, 0.25f, 0, false, true},
        RoundedByBoxCase{"SphereJustBeyondReachOfAnEdge", {1, 1, 1}, 0, {0.68f, 0.68f, 0}, 0.25f, 0, false, false},
        RoundedByBoxCase{"SolidSphereWithinTheContactOffset", {1, 1, 1}, 0, {0.755f, 0, 0}, 0.25f, 0, true, true},
        RoundedByBoxCase{"SolidSphereBeyondTheContactOffset", {1, 1, 1}, 0, {0.765f, 0, 0}, 0.25f, 0, true, false},
        // Both ends far from the slab, the capsule through it.
        RoundedByBoxCase{"CapsuleThroughASlab", {1, 0.2f, 1}, 0, {0, 0, 0}, 0.1f, 2, false, true},
        // Within the bounds of a box turned by an eighth, off its faces.
        RoundedByBoxCase{"SphereInTheBoundsOfATurnedBox", {1, 1, 1}, 45, {0.6f, 0, 0.6f}, 0.1f, 0, false, false},
        // A long box turned by a quarter lies along z: short across x.
        RoundedByBoxCase{"SphereOffAQuarterTurnedLongBoxsEdge", {2, 0.5f, 0.5f}, 90, {0.45f, 0.45f, 0}, 0.25f, 0,
                         false, false},
        RoundedByBoxCase{"SphereAtAQuarterTurnedLongBoxsEnd", {2, 0.5f, 0.5f}, 90, {0, 0, 1.1f}, 0.25f, 0, false,
                         true},
        RoundedByBoxCase{"CapsuleStandingOnAWideFloor", {100, 1, 100}, 0, {30, 1.15f, 20}, 0.25f, 1.5f, false, true},
        RoundedByBoxCase{"CapsuleAboveAWideFloor", {100, 1, 100}, 0, {30, 1.35f, 20}, 0.25f, 1.5f, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
