// Bodies on the fixed step: gravity, forces, kinematic moves, constraints, and blocking by solids.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>

#include "PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsTest;
using Calls = std::vector<std::string>;

namespace {

class Bodies : public PhysicsTest {};

TEST_F(Bodies, GravityIntegratesVelocityThenPosition) {
    auto* g = Make("stone", {0, 100, 0}, false);
    auto* body = AddBody(g, true);
    FixedSteps();
    const float g1 = -9.81f * kStep;
    EXPECT_FLOAT_EQ(body->velocity().y, g1);
    EXPECT_FLOAT_EQ(g->transform().position().y, 100 + g1 * kStep) << "moved by the new velocity";
    FixedSteps(49);
    // After n steps: v = n·g·Δt, y = y0 + g·Δt²·n(n+1)/2.
    EXPECT_NEAR(body->velocity().y, 50 * g1, 1e-4f);
    EXPECT_NEAR(g->transform().position().y, 100 + g1 * kStep * 1275, 2e-4f);

    Physics::SetGravity({0, -1.62f, 0});
    body->SetVelocity({});
    FixedSteps();
    EXPECT_FLOAT_EQ(body->velocity().y, -1.62f * kStep);
}

TEST_F(Bodies, EachForceModeChangesVelocityOnceAtTheNextStep) {
    struct Case {
        ForceMode mode;
        float expected;  // Δv along x for 10 units on a 4 kg body
    };
    const Case cases[] = {{ForceMode::Force, 10 * kStep / 4},
                          {ForceMode::Acceleration, 10 * kStep},
                          {ForceMode::Impulse, 10.0f / 4},
                          {ForceMode::VelocityChange, 10}};
    for (const Case& c : cases) {
        auto* g = Make("bolt", {0, 0, 0}, false);
        auto* body = AddBody(g);
        body->SetMass(4);
        body->AddForce({10, 0, 0}, c.mode);
        EXPECT_EQ(body->velocity().x, 0.0f) << "nothing before the step";
        FixedSteps();
        EXPECT_FLOAT_EQ(body->velocity().x, c.expected) << int(c.mode);
        EXPECT_FLOAT_EQ(g->transform().position().x, c.expected * kStep) << int(c.mode);
        FixedSteps();
        EXPECT_FLOAT_EQ(body->velocity().x, c.expected) << "applied once only: " << int(c.mode);
        DestroyImmediate(g);
    }
}

TEST_F(Bodies, ForceWaitsForAStepWhileTimeStands) {
    auto* body = AddBody(Make("boulder", {0, 0, 0}, false));
    body->AddForce({0, -1000, 0});
    Engine::Get().SetTimeScale(0);
    FixedSteps(3);
    EXPECT_EQ(body->velocity().y, 0.0f);
    Engine::Get().SetTimeScale(1);
    FixedSteps();
    EXPECT_FLOAT_EQ(body->velocity().y, -1000 * kStep);
}

TEST_F(Bodies, KinematicBodyIgnoresGravityAndForcesAndMovesWhereTold) {
    auto* g = Make("ram", {0, 0, 0}, false);
    auto* body = AddBody(g, true);
    body->SetIsKinematic(true);
    body->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    body->MovePosition({-0.5f, 0, 0.25f});
    EXPECT_EQ(g->transform().position(), Vector3(0, 0, 0)) << "moved at the step";
    FixedSteps();
    EXPECT_EQ(g->transform().position(), Vector3(-0.5f, 0, 0.25f));
    FixedSteps();
    EXPECT_EQ(g->transform().position(), Vector3(-0.5f, 0, 0.25f));
    body->SetIsKinematic(false);
    FixedSteps();
    EXPECT_EQ(body->velocity().x, 0.0f) << "the force given while kinematic is gone";
    EXPECT_LT(body->velocity().y, 0.0f);
}

TEST_F(Bodies, ConstraintsAndDrag) {
    auto* g = Make("unit", {0, 0, 0}, false);
    auto* body = AddBody(g, true);
    body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body->SetVelocity({2, 5, 0});
    body->SetAngularVelocity({1, 1, 1});
    FixedSteps();
    EXPECT_EQ(body->velocity(), Vector3(2, 0, 0));
    EXPECT_EQ(g->transform().position(), Vector3(2 * kStep, 0, 0));
    EXPECT_EQ(g->transform().rotation(), Quaternion::identity());

    body->SetConstraints(RigidbodyConstraints::None);
    body->SetUseGravity(false);
    body->SetDrag(5);
    body->SetVelocity({2, 0, 0});
    FixedSteps();
    EXPECT_FLOAT_EQ(body->velocity().x, 2 * (1 - 5 * kStep));
}

// A body that is not spinning is still turned where MoveRotation tells it, and keeps that turn after.
TEST_F(Bodies, ABodyAtRestIsTurnedByMoveRotationOnce) {
    auto* g = Make("gate", {0, 0, 0}, false);
    auto* body = AddBody(g, true);
    body->SetUseGravity(false);
    const Quaternion quarter = Quaternion::Euler(0, 90, 0);
    body->MoveRotation(quarter);
    FixedSteps();
    EXPECT_EQ(g->transform().rotation(), quarter.Normalized());
    g->transform().SetRotation(Quaternion::identity());
    FixedSteps();
    EXPECT_EQ(g->transform().rotation(), Quaternion::identity()) << "told once only";
}

TEST_F(Bodies, RefusesABadMass) {
    auto* body = AddBody(Make("b", {}, false));
    Log::SetEchoToStderr(false);
    body->SetMass(0);
    body->SetMass(-3);
    EXPECT_EQ(body->mass(), 1.0f);
    EXPECT_EQ(Log::Count(LogType::Error), 2);
}

TEST_F(Bodies, SolidBoxBlocksABodyUntilDisabled) {
    auto* gate = Make("gate", {0, 1, 0});
    auto* gateBox = AddBox(gate, {1, 2, 6});
    auto* ram = Make("ram", {5, 1, 0});
    auto* body = AddBody(ram);
    AddCapsule(ram, 0.5f, 2.0f);
    body->SetVelocity({-5, 0, 0});
    FixedSteps(100);
    // Held against the gate's face (x = 0.5) by its radius, its velocity into the gate taken away.
    EXPECT_NEAR(ram->transform().position().x, 1.0f, 1e-3f);
    EXPECT_EQ(body->velocity().x, 0.0f);
    EXPECT_EQ(TakeContacts(), (Calls{"gate hit ram", "ram hit gate"}));
    auto* log = ram->GetComponent<physicstest::ContactLog>();
    EXPECT_NEAR(log->lastCollision.normal.x, 1.0f, 1e-4f) << "from the gate towards the ram";
    EXPECT_EQ(log->lastCollision.collider.get(), gateBox);
    EXPECT_FLOAT_EQ(log->lastCollision.relativeVelocity.x, 5.0f) << "the gate's velocity minus the ram's";

    gateBox->SetEnabled(false);
    body->SetVelocity({-5, 0, 0});
    FixedSteps(30);
    EXPECT_LT(ram->transform().position().x, -1.5f) << "through once the gate is gone";
    EXPECT_EQ(TakeContacts(), Calls{}) << "a disabled collider's contacts end without exit calls";
}

TEST_F(Bodies, FallingBodyRestsOnTheFloorAndKeepsTouchingIt) {
    auto* floor = Make("floor", {60, -0.5f, 0});
    AddBox(floor, {120, 1, 10});
    auto* soldier = Make("soldier", {10, 3, 0});
    auto* body = AddBody(soldier, true);
    AddCapsule(soldier, 0.3f, 1.8f);
    FixedSteps(150);
    EXPECT_NEAR(soldier->transform().position().y, 0.9f, 0.01f) << "half its height above the floor's top";
    EXPECT_NEAR(body->velocity().y, 0.0f, 0.2f);
    EXPECT_EQ(TakeContacts(), (Calls{"floor hit soldier", "soldier hit floor"}))
        << "no flicker while resting";

    // Walking on it by velocity, as soldiers do, it stays on the floor and in contact.
    body->SetVelocity({-2, 0, 0});
    FixedSteps(50);
    EXPECT_NEAR(soldier->transform().position().x, 8.0f, 0.05f);
    EXPECT_NEAR(soldier->transform().position().y, 0.9f, 0.01f);
    EXPECT_EQ(TakeContacts(), Calls{});

    // Lifted off, it separates for real: exit calls.
    body->SetUseGravity(false);
    body->SetVelocity({0, 5, 0});
    FixedSteps(5);
    EXPECT_EQ(TakeContacts(), (Calls{"floor part soldier", "soldier part floor"}));
}

TEST_F(Bodies, DynamicBodiesPushEachOtherAndKinematicOnesPushWithoutGiving) {
    auto* a = Make("a", {0, 0, 0}, false);
    auto* bodyA = AddBody(a);
    AddSphere(a, 0.5f);
    auto* b = Make("b", {0.8f, 0, 0}, false);
    AddBody(b);
    AddSphere(b, 0.5f);
    FixedSteps();
    EXPECT_NEAR(a->transform().position().x, -0.1f, 1e-5f) << "equal masses share the way";
    EXPECT_NEAR(b->transform().position().x, 0.9f, 1e-5f);

    bodyA->SetIsKinematic(true);
    bodyA->MovePosition({0.2f, 0, 0});
    FixedSteps();
    EXPECT_EQ(a->transform().position().x, 0.2f) << "a kinematic body does not give";
    EXPECT_NEAR(b->transform().position().x, 1.2f, 1e-5f) << "b gives all the way";
}

// Colliders on objects below a body move with it, a nested body's with both; when only bodies moved, the
// step still finds every collider they carried.
TEST_F(Bodies, CollidersBelowAMovingBodyMoveWithIt) {
    auto* cart = Make("cart", {0, 0, 0}, false);
    AddBody(cart)->SetVelocity({10, 0, 0});
    auto* load = Make("load", {0, 0, 0});
    load->transform().SetParent(&cart->transform(), false);
    load->transform().SetLocalPosition({1, 0, 0});
    AddSphere(load, 0.25f, true);
    auto* rider = Make("rider", {0, 0, 0});
    rider->transform().SetParent(&cart->transform(), false);
    rider->transform().SetLocalPosition({-1, 0, 0});
    AddBody(rider)->SetIsKinematic(true);
    AddSphere(rider, 0.25f, true);
    auto* gate = Make("gate", {5, 0, 0}, false);
    AddBox(gate, {0.5f, 4, 4});

    std::vector<std::string> firsts;
    for (int step = 0; step < 60 && firsts.size() < 2; ++step) {
        FixedSteps();
        for (const std::string& c : TakeContacts())
            if (c.find(" enter ") != std::string::npos) firsts.push_back(std::to_string(step) + " " + c);
    }
    // 10 units a second, 0.2 a step: the load (1 ahead) reaches the gate's face at 4.75 - 0.25 after
    // 3.5 units, the rider (1 behind) 2 units later.
    ASSERT_EQ(firsts.size(), 2u);
    EXPECT_EQ(firsts[0], "17 load enter gate");
    EXPECT_EQ(firsts[1], "27 rider enter gate");
    auto hit = Physics::Raycast(Ray{{cart->transform().position().x + 1, 5, 0}, {0, -1, 0}});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject(), load) << "queries see the carried collider where it is";
}

// A body's change of kind reaches every collider that moves with it, however it came to: the body's own,
// a child's, and one moved over from another body that has gone since. A collider the change missed would
// still push the kinematic body out of the post.
TEST_F(Bodies, AChangeOfKindReachesEveryColliderThatMovesWithTheBody) {
    auto* post = Make("post", {0, 0, 0}, false);
    AddBox(post, {1, 1, 1});
    auto* cart = Make("cart", {10, 0, 0}, false);
    auto* body = AddBody(cart);
    AddSphere(cart, 0.25f);
    auto* load = Make("load", {0, 0, 0}, false);
    load->transform().SetParent(&cart->transform(), false);
    load->transform().SetLocalPosition({3, 0, 0});
    AddSphere(load, 0.25f);
    auto* wagon = Make("wagon", {20, 0, 0}, false);
    AddBody(wagon);
    auto* rider = Make("rider", {0, 0, 0}, false);
    rider->transform().SetParent(&wagon->transform(), false);
    AddSphere(rider, 0.25f);
    FixedSteps();
    rider->transform().SetParent(&cart->transform(), false);
    rider->transform().SetLocalPosition({-3, 0, 0});
    Destroy(wagon);
    FixedSteps();

    // Where the cart stands for each collider alone to overlap the post's face at x = 0.5.
    const struct {
        const char* name;
        float cartX;
    } kOverlaps[] = {{"the cart's own", 0.6f}, {"the load's", -2.4f}, {"the rider's", 3.6f}};
    body->SetIsKinematic(true);
    for (const auto& overlap : kOverlaps) {
        SCOPED_TRACE(overlap.name);
        cart->transform().SetPosition({overlap.cartX, 0, 0});
        FixedSteps();
        EXPECT_EQ(cart->transform().position().x, overlap.cartX) << "a kinematic body does not give";
    }
    body->SetIsKinematic(false);
    for (const auto& overlap : kOverlaps) {
        SCOPED_TRACE(overlap.name);
        cart->transform().SetPosition({overlap.cartX, 0, 0});
        FixedSteps();
        EXPECT_NEAR(cart->transform().position().x, overlap.cartX + 0.15f, 1e-4f) << "pushed out to touch the face";
    }
}

// A crowd of bodies packed into a small ring, each body carrying a wider trigger, pushed about by random
// velocities. After every step the trigger contacts must be exactly the pairs of spheres that overlap where
// the bodies came to stand, also those that only met by being pushed (both sides pushed, or one).
class PushedCrowd : public PhysicsTest {
  protected:
    static constexpr float kSolid = 0.5f, kTrigger = 0.6f;
    struct Member {
        GameObject* solid;
        GameObject* trigger;
        Rigidbody* body;
    };
    std::mt19937 rng_{5};
    std::uniform_real_distribution<float> u_{-1.0f, 1.0f};
    std::vector<Member> crowd_;
    std::set<std::string> contacts_;  // "own other", kept from the enter and exit calls

    void Join() {
        const std::string n = std::to_string(crowd_.size());
        auto* solid = Make("b" + n, {4 * u_(rng_), 0, 4 * u_(rng_)}, false);
        auto* body = AddBody(solid);
        AddSphere(solid, kSolid);
        auto* trigger = Make("t" + n, {0, 0, 0});
        trigger->transform().SetParent(&solid->transform(), false);
        AddSphere(trigger, kTrigger, true);
        crowd_.push_back({solid, trigger, body});
    }
    void StepAndCompare(int step) {
        for (Member& m : crowd_) m.body->SetVelocity({3 * u_(rng_), 0, 3 * u_(rng_)});
        FixedSteps();
        for (const std::string& call : TakeContacts()) {
            std::istringstream words(call);
            std::string own, what, other;
            words >> own >> what >> other;
            if (what == "enter") contacts_.insert(own + " " + other);
            if (what == "exit") contacts_.erase(own + " " + other);
        }
        std::set<std::string> overlapping;
        // The parts of one body never meet: a trigger's body is the solid it is carried by.
        auto carrier = [](const GameObject* trigger) { return &trigger->transform().parent()->gameObject(); };
        for (size_t i = 0; i < crowd_.size(); ++i)
            for (size_t j = 0; j < crowd_.size(); ++j) {
                if (i == j) continue;
                const GameObject* body = carrier(crowd_[i].trigger);
                const Vector3 at = crowd_[i].trigger->transform().position();
                const Vector3 other = crowd_[j].solid->transform().position();
                const float d = (at - other).magnitude();
                const std::string own = crowd_[i].trigger->name();
                const Vector3 otherAt = crowd_[j].trigger->transform().position();
                if (body != carrier(crowd_[j].trigger) && (at - otherAt).magnitude() <= kTrigger + kTrigger)
                    overlapping.insert(own + " " + crowd_[j].trigger->name());
                if (body != crowd_[j].solid && d <= kTrigger + kSolid)
                    overlapping.insert(own + " " + crowd_[j].solid->name());
            }
        // A contact whose two sides came to move with one body gets no more calls, and no exit either: it is
        // left out here.
        std::map<std::string, const GameObject*> carrierOf;
        for (const Member& m : crowd_) {
            carrierOf[m.solid->name()] = m.solid;
            carrierOf[m.trigger->name()] = carrier(m.trigger);
        }
        std::set<std::string> apart;
        for (const std::string& c : contacts_) {
            const size_t space = c.find(' ');
            if (carrierOf.at(c.substr(0, space)) != carrierOf.at(c.substr(space + 1))) apart.insert(c);
        }
        ASSERT_EQ(apart, overlapping) << "after step " << step;
    }
};

TEST_F(PushedCrowd, TouchesWhatOverlapsWhereItStands) {
    for (int i = 0; i < 60; ++i) Join();
    for (int step = 0; step < 25; ++step) StepAndCompare(step);
}

// The same while the crowd changes between steps: a trigger handed from one body to another, a body made
// kinematic for a few steps, newcomers. Each collider must be pushed with the body it moves with now.
TEST_F(PushedCrowd, TouchesWhatOverlapsWhereItStandsAsItsBodiesChange) {
    for (int i = 0; i < 60; ++i) Join();
    for (int step = 0; step < 40; ++step) {
        StepAndCompare(step);
        const int k = step % 7;
        if (k == 1) {
            Member& from = crowd_[step % crowd_.size()];
            Member& to = crowd_[(step * 13 + 5) % crowd_.size()];
            from.trigger->transform().SetParent(&to.solid->transform(), false);
            std::swap(from.trigger, to.trigger);  // each keeps a trigger to look from: `to` now has two
        } else if (k == 3) {
            crowd_[(step * 5) % crowd_.size()].body->SetIsKinematic(true);
        } else if (k == 5) {
            for (Member& m : crowd_) m.body->SetIsKinematic(false);
            Join();
        }
    }
}

}  // namespace
