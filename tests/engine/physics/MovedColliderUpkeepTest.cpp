// The world keeps what it knows of a collider between steps and re-reads only what changed: these scenes
// change a collider in the ways that must still be seen, while bodies move it or it sits in a contact.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsSystem.h"
#include "support/LogLines.h"

namespace {

using namespace engine;
using physicstest::PhysicsTest;

class MovedColliderUpkeep : public PhysicsTest {};

// A body carries a trigger bar past a post; one change at step 3 must be seen by the step after it, while
// only the body moves the bar.
TEST_F(MovedColliderUpkeep, ChangesToABodyCarriedColliderAreSeen) {
    struct Case {
        const char* name;
        void (*change)(GameObject* bar, Rigidbody* body, BoxCollider* box);
        bool touches;  // whether the bar touches the post after the change
    };
    const Case cases[] = {
        {"turned",
         [](GameObject* bar, Rigidbody*, BoxCollider*) {
             bar->transform().SetRotation(Quaternion::Euler(0, 0, 90));
         },
         true},
        {"spun by the body",
         [](GameObject*, Rigidbody* body, BoxCollider*) {
             body->SetAngularVelocity({0, 0, 90 * Mathf::Deg2Rad / 0.02f});
         },
         true},
        {"scaled",
         [](GameObject* bar, Rigidbody*, BoxCollider*) {
             bar->transform().SetLocalScale({1, 20, 1});  // 4 tall
         },
         true},
        {"resized",
         [](GameObject*, Rigidbody*, BoxCollider* box) {
             box->SetSize({4, 4, 0.2f});
         },
         true},
        {"centre moved",
         [](GameObject*, Rigidbody*, BoxCollider* box) {
             box->SetCenter({0, 1.5f, 0});
         },
         true},
        {"turned by MoveRotation",
         [](GameObject*, Rigidbody* body, BoxCollider*) {
             body->SetIsKinematic(true);
             body->MoveRotation(Quaternion::Euler(0, 0, 90));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bar = Make("bar", {0, 0, 0});
        auto* box = AddBox(bar, {4, 0.2f, 0.2f}, true);
        auto* body = AddBody(bar);
        body->SetVelocity({0.001f, 0, 0});  // moves every step, nowhere near the post on its own
        auto* post = Make("post", {0, 1.5f, 0}, false);
        AddBox(post, {0.2f, 0.2f, 0.2f});
        FixedSteps(3);
        EXPECT_TRUE(TakeContacts().empty());
        c.change(bar, body, box);
        if (std::string(c.name) == "spun by the body") {
            FixedSteps();  // the turn happens during this step
            FixedSteps();
            body->SetAngularVelocity({});
        } else {
            FixedSteps();
        }
        FixedSteps();
        auto got = TakeContacts();
        if (c.touches) {
            ASSERT_FALSE(got.empty());
            EXPECT_EQ(got.front(), "bar enter post");
        } else {
            EXPECT_TRUE(got.empty());
        }
        engine::Destroy(bar);
        engine::Destroy(post);
        FixedSteps();
        TakeContacts();
    }
}

// A collider that leaves and another that takes its place in the same frame: the old contact ends without a
// call, the new one starts, and the one left behind keeps its own contact.
TEST_F(MovedColliderUpkeep, AColliderTakingAFreedPlaceStartsItsOwnContact) {
    auto* zone = Make("zone", {0, 0, 0});
    AddBox(zone, {4, 4, 4}, true);
    auto* a = Make("a", {0, 0, 0});
    AddSphere(a, 0.3f);
    AddBody(a);
    auto* b = Make("b", {1, 0, 0});
    auto* bc = AddSphere(b, 0.3f);
    AddBody(b);
    FixedSteps();
    TakeContacts();
    bc->SetEnabled(false);
    auto* c = Make("c", {-1, 0, 0});
    AddSphere(c, 0.3f);
    AddBody(c);
    FixedSteps();
    auto got = TakeContacts();
    EXPECT_EQ(std::count(got.begin(), got.end(), "zone enter c"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "zone stay a"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "zone stay b"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "zone exit b"), 0);
    bc->SetEnabled(true);
    FixedSteps();
    got = TakeContacts();
    EXPECT_EQ(std::count(got.begin(), got.end(), "zone enter b"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "zone stay c"), 1);
}

// Queries between steps follow layer changes, destroys and moves made by game code.
TEST_F(MovedColliderUpkeep, QueriesBetweenStepsSeeLayerChangesAndDestroys) {
    auto* g = Make("target", {0, 0, 0}, false);
    AddBox(g, {1, 1, 1});
    AddBody(g)->SetVelocity({0.5f, 0, 0});
    const Ray down{{0, 5, 0}, {0, -1, 0}};
    const int mask = 1 << 0;
    FixedSteps();
    EXPECT_TRUE(Physics::Raycast(down, 10, mask));
    g->SetLayer(3);
    EXPECT_FALSE(Physics::Raycast(down, 10, mask));
    FixedSteps();
    EXPECT_FALSE(Physics::Raycast(down, 10, mask));
    g->SetLayer(0);
    EXPECT_TRUE(Physics::Raycast(down, 10, mask));
    g->transform().SetPosition({3, 0, 0});
    EXPECT_FALSE(Physics::Raycast(down, 10, mask));
    g->transform().SetPosition({0, 0, 0});
    FixedSteps();
    EXPECT_TRUE(Physics::Raycast(down, 10, mask));
    engine::Destroy(g);
    EXPECT_FALSE(Physics::Raycast(down, 10, mask));
}

// Contacts that change kind or come back in the same frame keep the pair order of their calls.
TEST_F(MovedColliderUpkeep, ContactsThatChangeInPlaceKeepPairOrder) {
    auto* zone = Make("zone", {0, 0, 0});
    auto* zc = AddBox(zone, {4, 4, 4}, true);
    std::vector<SphereCollider*> spheres;
    float x = -1;
    for (const char* name : {"a", "b", "c"}) {
        auto* g = Make(name, {x++, 0, 0});
        spheres.push_back(AddSphere(g, 0.3f));
        AddBody(g);
    }
    FixedSteps();
    TakeContacts();

    spheres[1]->SetEnabled(false);  // back within the frame: a new contact
    spheres[1]->SetEnabled(true);
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (std::vector<std::string>{"zone stay a", "a stay zone", "zone enter b",
                                                        "b enter zone", "zone stay c", "c stay zone"}));

    // The spheres are pushed out of the now solid zone, and may meet each other after it: those pairs come
    // later in pair order.
    zc->SetIsTrigger(false);
    FixedSteps();
    auto got = TakeContacts();
    got.resize(std::min<size_t>(got.size(), 12));
    EXPECT_EQ(got, (std::vector<std::string>{"zone exit a", "a exit zone", "zone hit a", "a hit zone",
                                             "zone exit b", "b exit zone", "zone hit b", "b hit zone",
                                             "zone exit c", "c exit zone", "zone hit c", "c hit zone"}));
}

// Calls that add many colliders (so that the world's tables grow) and give a silent object a listener: the
// calls under way finish on the grown tables, and the new listener hears the contact from the next step.
class Builder : public Behaviour {
  public:
    void OnTriggerEnter(Collider* other) override {
        physicstest::g_contacts.push_back(gameObject().name() + " builds at " + other->gameObject().name());
        for (int i = 0; i < 200; ++i) {
            auto* g = GameObject::Create("rubble");
            g->transform().SetPosition({100.0f + 2.0f * static_cast<float>(i), 0, 0});
            g->AddComponent<BoxCollider>();
        }
        if (!other->gameObject().GetComponent<physicstest::ContactLog>())
            other->gameObject().AddComponent<physicstest::ContactLog>();
    }
};

TEST_F(MovedColliderUpkeep, CallsThatGrowTheWorldFinishSafely) {
    auto* a = Make("a", {0, 0, 0});
    a->AddComponent<Builder>();
    AddBox(a, {2, 2, 2}, true);
    AddBox(Make("quiet", {0.5f, 0, 0}, false), {1, 1, 1});
    AddBox(Make("loud", {-0.5f, 0, 0}), {1, 1, 1});
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (std::vector<std::string>{"a enter quiet", "a builds at quiet", "a enter loud",
                                                        "a builds at loud", "loud enter a"}));
    FixedSteps();
    EXPECT_EQ(TakeContacts(),
              (std::vector<std::string>{"a stay quiet", "quiet stay a", "a stay loud", "loud stay a"}));
}

// A collider picked up by a moving body travels with it from then on, and stays where it was put down.
TEST_F(MovedColliderUpkeep, AColliderPickedUpAndPutDownFollowsItsParent) {
    auto* cart = Make("cart", {0, 0, 0}, false);
    AddBody(cart)->SetVelocity({5, 0, 0});
    AddBox(cart, {0.5f, 0.5f, 0.5f});
    auto* crate = Make("crate", {0, 3, 0}, false);
    AddBox(crate, {0.5f, 0.5f, 0.5f}, true);
    auto crateX = [] {
        auto hit = Physics::Raycast(Ray{{-50, 3, 0}, {1, 0, 0}}, 200);
        return hit ? hit->point.x + 0.25f : -1000.0f;
    };
    FixedSteps(2);
    const float behind = cart->transform().position().x - crate->transform().position().x;
    crate->transform().SetParent(&cart->transform(), true);
    FixedSteps(10);
    EXPECT_NEAR(crateX(), cart->transform().position().x - behind, 1e-4f);
    EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), cart->GetComponent<Rigidbody>());
    crate->transform().SetParent(nullptr, true);
    const float putDown = crate->transform().position().x;
    FixedSteps(10);
    EXPECT_NEAR(crateX(), putDown, 1e-4f);
    EXPECT_GT(cart->transform().position().x, putDown + 0.9f);
}

// A trigger bar on a child object, carried by its parent a little every step; one change of the parent at
// step 3 must reach the bar's volume by the step after it, in contacts and in queries alike.
TEST_F(MovedColliderUpkeep, ChangesOfAParentReachItsChildsCollider) {
    struct Case {
        const char* name;
        void (*change)(Transform& parent);
    };
    const Case cases[] = {
        {"moved onto the post", [](Transform& p) { p.SetPosition({0, 1.5f, 0}); }},
        {"turned upright", [](Transform& p) { p.SetRotation(Quaternion::Euler(0, 0, 90)); }},
        {"scaled up", [](Transform& p) { p.SetLocalScale({1, 20, 1}); }},  // the bar 4 tall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* carrier = Make("carrier", {0, 0, 0}, false);
        auto* bar = Make("bar", {0, 0, 0});
        bar->transform().SetParent(&carrier->transform(), false);
        AddBox(bar, {4, 0.2f, 0.2f}, true);
        auto* post = Make("post", {0, 1.5f, 0}, false);
        AddBox(post, {0.2f, 0.2f, 0.2f});
        for (int i = 1; i <= 3; ++i) {
            carrier->transform().SetPosition({0.001f * static_cast<float>(i), 0, 0});
            FixedSteps();
        }
        EXPECT_TRUE(TakeContacts().empty());
        EXPECT_TRUE(Physics::OverlapSphere({0, 1.5f, 0}, 0.05f, Physics::kAllLayers,
                                           QueryTriggerInteraction::Collide)
                        .size() == 1u)
            << "only the post";
        c.change(carrier->transform());
        FixedSteps();
        EXPECT_EQ(TakeContacts(), std::vector<std::string>{"bar enter post"});
        EXPECT_EQ(Physics::OverlapSphere({0, 1.5f, 0}, 0.05f, Physics::kAllLayers,
                                         QueryTriggerInteraction::Collide)
                      .size(),
                  2u)
            << "the bar reaches the post";
        engine::Destroy(carrier);
        engine::Destroy(post);
        FixedSteps();
        TakeContacts();
    }
}

// A collider that joins a body while touching one of its colliders stops meeting it (parts of one body never
// meet); one that leaves a body while touching it starts meeting it. Neither moves in the world.
TEST_F(MovedColliderUpkeep, JoiningOrLeavingABodyInPlaceChangesItsContacts) {
    auto* holder = Make("holder", {0, 0, 0});
    AddBody(holder)->SetIsKinematic(true);
    AddBox(holder, {1, 1, 1});
    auto* joiner = Make("joiner", {0.2f, 0, 0});
    AddBox(joiner, {1, 1, 1}, true);
    auto* leaver = GameObject::Create("leaver", &holder->transform());
    leaver->AddComponent<physicstest::ContactLog>();
    leaver->transform().SetLocalPosition({-0.2f, 0, 0});
    AddBox(leaver, {1, 1, 1}, true);
    FixedSteps(2);
    auto got = TakeContacts();
    EXPECT_EQ(std::count(got.begin(), got.end(), "joiner stay holder"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "leaver enter holder"), 0) << "one body";

    joiner->transform().SetParent(&holder->transform(), true);
    leaver->transform().SetParent(nullptr, true);
    FixedSteps(2);  // the step after a change of parent finds the new body
    got = TakeContacts();
    EXPECT_EQ(std::count(got.begin(), got.end(), "leaver enter holder"), 1) << "no longer part of it";
    FixedSteps();
    got = TakeContacts();
    EXPECT_EQ(std::count(got.begin(), got.end(), "joiner stay holder"), 0) << "now part of the holder's body";
}

// Adding or removing the body itself does the same to the colliders already touching.
TEST_F(MovedColliderUpkeep, AddingOrRemovingABodyInPlaceChangesItsPartsContacts) {
    auto* holder = Make("holder", {0, 0, 0}, false);
    AddBox(holder, {1, 1, 1});
    auto* part = GameObject::Create("part", &holder->transform());
    part->AddComponent<physicstest::ContactLog>();
    AddBox(part, {1, 1, 1}, true);
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (std::vector<std::string>{"part enter holder"}));
    auto* body = AddBody(holder);
    body->SetIsKinematic(true);
    FixedSteps();
    TakeContacts();
    FixedSteps();
    EXPECT_EQ(TakeContacts(), std::vector<std::string>{}) << "one body now";
    body->SetEnabled(false);
    FixedSteps();
    EXPECT_EQ(TakeContacts(), (std::vector<std::string>{"part enter holder"})) << "no body any more";
}

// A world at rest but for one change to one collider, made between frames or inside a contact call of an
// earlier step of the same frame (before the frame's deferred destroys): the next step must see it, though
// nothing else in the world changed.
class ChangeInCall : public Behaviour {
  public:
    void OnTriggerStay(Collider* other) override {
        if (action && other->gameObject().name() == "b") std::exchange(action, nullptr)();
    }
    std::function<void()> action;
};

TEST_F(MovedColliderUpkeep, OneChangeInAWorldAtRestIsSeenByTheNextStep) {
    struct World {
        GameObject *zone, *holder, *a, *c;
        BoxCollider* aBox;
        Rigidbody* cBody;
    };
    struct Case {
        const char* name;
        void (*change)(World& w);
        std::vector<std::string> after;  // the calls of the step after the change
    };
    const std::vector<std::string> atRest{"zone stay a", "a stay zone", "zone stay b"};
    const Case cases[] = {
        {"destroyed", [](World& w) { engine::Destroy(w.a); }, {"zone stay b"}},
        {"its parent destroyed", [](World& w) { engine::Destroy(w.holder); }, {"zone stay b"}},
        {"its collider destroyed", [](World& w) { engine::Destroy(w.aBox); }, {"zone stay b"}},
        {"its parent deactivated", [](World& w) { w.holder->SetActive(false); }, {"zone stay b"}},
        {"re-layered apart from the zone", [](World& w) { w.a->SetLayer(5); },
         {"zone exit a", "a exit zone", "zone stay b"}},
        {"its volume moved out", [](World& w) { w.aBox->SetCenter({10, 0, 0}); },
         {"zone exit a", "a exit zone", "zone stay b"}},
        {"re-parented under a body and moved with it",
         [](World& w) {
             w.holder->transform().SetParent(&w.c->transform(), true);
             w.cBody->SetVelocity({0, 0, 3 / kStep});  // along the floor, out of the zone
         },
         {"zone exit a", "a exit zone", "zone stay b"}},
        {"a body's own destroy", [](World& w) { engine::Destroy(w.cBody); }, {"zone stay a", "a stay zone",
                                                                              "zone stay b", "c part floor"}},
        {"a body made kinematic", [](World& w) { w.cBody->SetIsKinematic(true); },
         {"zone stay a", "a stay zone", "zone stay b", "c part floor"}},
    };
    for (bool inCall : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (inCall ? ", inside a contact call" : ", between frames"));
            PhysicsSystem::Get().IgnoreLayerCollision(0, 5, true);
            World w{};
            std::vector<Ref<GameObject>> made;
            auto keep = [&made](GameObject* g) {
                made.emplace_back(g);
                return g;
            };
            w.zone = keep(Make("zone", {0, 0, 0}));
            AddBox(w.zone, {4, 4, 4}, true);
            auto* changer = w.zone->AddComponent<ChangeInCall>();
            w.holder = keep(Make("holder", {0, 0, 0}, false));
            w.a = GameObject::Create("a", &w.holder->transform());
            w.a->AddComponent<physicstest::ContactLog>();
            w.aBox = AddBox(w.a, {0.5f, 0.5f, 0.5f});
            AddSphere(keep(Make("b", {1, 0, 0}, false)), 0.3f);
            // A body resting on a floor far from the zone: a solid contact that makes no calls while it lasts.
            w.c = keep(Make("c", {20, 0.5f, 0}));
            AddBox(w.c, {1, 1, 1});
            w.cBody = AddBody(w.c);
            AddBox(keep(Make("floor", {20, -0.5f, 0}, false)), {10, 1, 10});
            // Quiet company, none of it moving.
            for (int i = 0; i < 20; ++i)
                AddBox(keep(Make("rock", {-30.0f - 2.0f * static_cast<float>(i), 0, 0}, false)), {1, 1, 1});
            FixedSteps(2);
            auto got = TakeContacts();
            ASSERT_EQ(std::count(got.begin(), got.end(), "c hit floor"), 1);
            ASSERT_EQ(std::count(got.begin(), got.end(), "zone stay a"), 1);
            std::vector<std::string> want = c.after;
            if (inCall) {
                changer->action = [&w, &c] { c.change(w); };
                Step(1, 2 * kStep);  // two steps in one frame: the change comes in the first one's calls
                want.insert(want.begin(), atRest.begin(), atRest.end());
            } else {
                c.change(w);
                FixedSteps();
            }
            EXPECT_EQ(TakeContacts(), want);
            for (auto& g : made)
                if (g) engine::DestroyImmediate(g.get());
            PhysicsSystem::Get().IgnoreLayerCollision(0, 5, false);
        }
    }
}

// A collider that is only moved (same turn and size) onto no finite place, or to where its volume's sums
// overflow, is left out with a log line and no contact or query meets it; moved back, it is met again.
TEST_F(MovedColliderUpkeep, AColliderMovedOffAnyFinitePlaceIsLeftOutUntilItComesBack) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kHuge = 3e38f;  // finite, but its volume's centre, set off by as much again, is not
    struct Case {
        const char* name;
        int kind;  // 0 box, 1 sphere, 2 capsule
        Vector3 to;
    };
    const Case cases[] = {
        {"box to NaN", 0, {kNaN, 0, 0}},          {"box to infinity", 0, {0, kInf, 0}},
        {"box overflowing", 0, {kHuge, 0, 0}},    {"sphere to NaN", 1, {0, 0, kNaN}},
        {"sphere overflowing", 1, {kHuge, 0, 0}}, {"capsule to infinity", 2, {-kInf, 0, 0}},
        {"capsule overflowing", 2, {kHuge, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogLines log;
        log.Listen();
        AddBox(Make("post", {0, 0, 0}), {1, 1, 1}, true);
        auto* m = Make("m", {0, 0, 0}, false);
        if (c.kind == 0)
            AddBox(m, {0.5f, 0.5f, 0.5f})->SetCenter({kHuge, 0, 0});
        else if (c.kind == 1)
            AddSphere(m, 0.3f)->SetCenter({kHuge, 0, 0});
        else
            AddCapsule(m, 0.3f, 1.0f)->SetCenter({kHuge, 0, 0});
        // Its volume stands at the post: the centre's offset is taken back by the place.
        m->transform().SetPosition({-kHuge, 0, 0});
        FixedSteps(2);
        ASSERT_EQ(TakeContacts(), std::vector<std::string>({"post enter m", "post stay m"}));
        auto hits = [] { return Physics::OverlapSphere({0, 0, 0}, 0.05f).size(); };
        ASSERT_EQ(hits(), 2u);

        m->transform().SetPosition(c.to);
        EXPECT_EQ(hits(), 1u);  // the query's catch-up already leaves it out
        FixedSteps();
        EXPECT_EQ(TakeContacts(), std::vector<std::string>({"post exit m"}));
        EXPECT_TRUE(log.HasPart("Physics: the collider of 'm' is not at a finite place or size"));
        FixedSteps();
        EXPECT_TRUE(TakeContacts().empty());

        m->transform().SetPosition({-kHuge, 0, 0});
        EXPECT_EQ(hits(), 2u);
        FixedSteps();
        EXPECT_EQ(TakeContacts(), std::vector<std::string>({"post enter m"}));
        Engine::Get().Reset();
    }
}

}  // namespace
