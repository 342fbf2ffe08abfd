/*
 * Tests derive from the fixture, build a scene with its static helpers, then advance frames and
 * look at the outcome. Contact callbacks on a logging component append lines to one global vector,
 * which is emptied before and after each test. Draining it between steps leaves just the calls
 * made since the last drain. An object without that component writes no lines of its own, but can
 * still be named in another's.
 */
#pragma once
// Scenes for the physics tests: objects with one collider each, stepped one fixed step per frame, and a
// behaviour that writes every contact call it gets into a shared log.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineTest.h"

namespace physicstest {

// Being inline, it is one vector shared by all test files linked together.
inline std::vector<std::string> g_contacts;

// Logs "<own object> <call> <other object>", e.g. "a enter b".
class ContactLog : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider* other) override { Add("enter", other); }
    void OnTriggerStay(engine::Collider* other) override { Add("stay", other); }
    void OnTriggerExit(engine::Collider* other) override { Add("exit", other); }
    void OnCollisionEnter(const engine::Collision& c) override {
        // Kept by value for reading after the step; a later hit overwrites it, a parting does not.
        lastCollision = c;
        Add("hit", c.collider.get());
    }
    void OnCollisionExit(const engine::Collision& c) override { Add("part", c.collider.get()); }
    engine::Collision lastCollision;

  private:
    void Add(const char* what, engine::Collider* other) {
        // A null collider is logged as "?", as in "a part ?".
        g_contacts.push_back(gameObject().name() + " " + what + " " +
                             (other ? other->gameObject().name() : "?"));
    }
};

class PhysicsTest : public testsupport::EngineTest {
  protected:
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        EngineTest::SetUp();
        g_contacts.clear();
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Layer names outlive a scene, so a name given to layer 9 would otherwise carry over into
        // the next test.
        engine::LayerMask::ResetNames();
        g_contacts.clear();
    }
    // Frames of one fixed step each.
    void FixedSteps(int n = 1) { Step(n, kStep); }
    std::vector<std::string> TakeContacts() {
        std::vector<std::string> out;
        // The swap empties the log, so a second call with no step between returns nothing.
        out.swap(g_contacts);
        return out;
    }

    static engine::GameObject* Make(const std::string& name, engine::Vector3 position, bool log = true) {
        auto* g = engine::GameObject::Create(name);
        g->transform().SetPosition(position);
        if (log) g->AddComponent<ContactLog>();
        return g;
    }
    static engine::BoxCollider* AddBox(engine::GameObject* g, engine::Vector3 size, bool trigger = false) {
        auto* c = g->AddComponent<engine::BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return c;
    }
    static engine::SphereCollider* AddSphere(engine::GameObject* g, float radius, bool trigger = false) {
        auto* c = g->AddComponent<engine::SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    // The height includes the round ends: radius 0.5 and height 2 at the origin reach up to y = 1.
    static engine::CapsuleCollider* AddCapsule(engine::GameObject* g, float radius, float height,
                                               bool trigger = false) {
        auto* c = g->AddComponent<engine::CapsuleCollider>();
        c->SetRadius(radius);
        c->SetHeight(height);
        c->SetIsTrigger(trigger);
        return c;
    }
    static engine::Rigidbody* AddBody(engine::GameObject* g, bool gravity = false) {
        auto* b = g->AddComponent<engine::Rigidbody>();
        b->SetUseGravity(gravity);
        return b;
    }
};

}  // namespace physicstest
