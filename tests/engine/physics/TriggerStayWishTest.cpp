// A behaviour that wants stay calls only some of the time says so, and the world makes no stay call where
// nobody wants one: the other calls, and the stays that are still wanted, come as before and in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsSystem.h"

namespace {

using namespace engine;
using physicstest::ContactLog;
using physicstest::PhysicsTest;
using Calls = std::vector<std::string>;

class TriggerStayWish : public PhysicsTest {};

// Two triggers that never move: the pair is set aside while neither side wants its stays, and is back in
// the walk as soon as one does.
TEST_F(TriggerStayWish, StaysGoOnlyToTheSidesThatWantThem) {
    auto* a = Make("a", {0, 0, 0});
    AddBox(a, {1, 1, 1}, true);
    auto* b = Make("b", {0.5f, 0, 0});
    AddBox(b, {1, 1, 1}, true);
    ContactLog* logA = a->GetComponent<ContactLog>();
    ContactLog* logB = b->GetComponent<ContactLog>();
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (Calls{"a enter b", "b enter a"}));

    logA->SetWantsTriggerStay(false);
    FixedSteps();
    EXPECT_EQ(TakeContacts(), Calls{"b stay a"});

    // Long enough for both to count as still: the quiet pair is parked.
    logB->SetWantsTriggerStay(false);
    FixedSteps(12);
    EXPECT_EQ(TakeContacts(), Calls{});
    EXPECT_EQ(PhysicsSystem::Get().contactCount(), 1u);

    logA->SetWantsTriggerStay(true);
    FixedSteps(2);
    EXPECT_EQ(TakeContacts(), (Calls{"a stay b", "a stay b"}));
    logB->SetWantsTriggerStay(true);
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (Calls{"a stay b", "b stay a"}));

    // An exit is told whatever the wishes.
    logA->SetWantsTriggerStay(false);
    logB->SetWantsTriggerStay(false);
    b->transform().SetPosition({5, 0, 0});
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (Calls{"a exit b", "b exit a"}));
}

// Turns a's wish for stays on from inside a call.
class WakesOnEnter : public Behaviour {
  public:
    void OnTriggerEnter(Collider*) override {
        physicstest::g_contacts.push_back("c wakes a");
        if (sleeper) sleeper->SetWantsTriggerStay(true);
    }
    Ref<Behaviour> sleeper;
};

// The wishes are read as the step's calls are made: one changed during them counts from the next step, as
// a listener added then does.
TEST_F(TriggerStayWish, AWishChangedDuringTheCallsCountsFromTheNextStep) {
    auto* a = Make("a", {0, 0, 0});
    AddBox(a, {1, 1, 1}, true);
    auto* b = Make("b", {0.5f, 0, 0}, false);
    AddBox(b, {1, 1, 1}, true);
    ContactLog* logA = a->GetComponent<ContactLog>();
    logA->SetWantsTriggerStay(false);
    FixedSteps(2);
    EXPECT_EQ(TakeContacts(), Calls{"a enter b"});

    auto* c = Make("c", {20, 0, 0}, false);
    c->AddComponent<WakesOnEnter>()->sleeper = logA;
    AddBox(c, {1, 1, 1}, true);
    FixedSteps();
    c->transform().SetPosition({0, 0.5f, 0});  // into a (and b), whose ids come first
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (Calls{"a enter c", "c wakes a", "c wakes a"}));
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (Calls{"a stay b", "a stay c"}));
}

// An engine reset empties the world: contacts that were set aside go with the rest.
TEST_F(TriggerStayWish, AResetLeavesNoContactBehind) {
    auto* a = Make("a", {0, 0, 0}, false);
    AddBox(a, {1, 1, 1}, true);
    AddBox(Make("b", {0.5f, 0, 0}, false), {1, 1, 1}, true);
    FixedSteps(12);
    ASSERT_EQ(PhysicsSystem::Get().contactCount(), 1u);
    Engine::Get().Reset();
    EXPECT_EQ(PhysicsSystem::Get().colliderCount(), 0u);
    EXPECT_EQ(PhysicsSystem::Get().contactCount(), 0u);

    // The next world's pairs start afresh, in slots the old pair held.
    AddBox(Make("c", {0, 0, 0}), {1, 1, 1}, true);
    AddBox(Make("d", {0.5f, 0, 0}), {1, 1, 1}, true);
    FixedSteps(2);
    EXPECT_EQ(TakeContacts(), (Calls{"c enter d", "d enter c", "c stay d", "d stay c"}));
    EXPECT_EQ(PhysicsSystem::Get().contactCount(), 1u);
}

}  // namespace
