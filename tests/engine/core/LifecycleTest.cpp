/*
 * Drives the engine frame by frame and checks when objects and components wake, start, update and
 * die. Recorder components append their calls to the shared list g_calls, which the Lifecycle
 * fixture clears before a test; a test then builds objects, runs frames with Step and compares the
 * list or the counters with the expected order. A destroy normally takes effect at the end of a
 * frame, so many tests mark an object, step, and then look at a Ref to see whether it has turned
 * false. Others free objects and make new ones in the same room, to show that names, tags, lists
 * and pending destroys of the old ones do not carry over. Small behaviours and a plain Object near
 * the end cover callbacks, bridge messages, inherited overrides and long lists with gaps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/JavaBridge.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Global, because recorders are also made inside scene builders and templates, where a test has no
// list of its own to hand them. Entries read "id.Method"; some tests push lines of their own
// between them to fix the moment at which something happened.
std::vector<std::string> g_calls;

// Writes the rare lifecycle calls to g_calls and merely counts the per-frame ones, so that a test
// of many frames can still compare the whole list. Update is written as well once logUpdates is
// set.
class Recorder : public Behaviour {
  public:
    explicit Recorder(std::string id = "R") : id_(std::move(id)) {}
    void Awake() override {
        g_calls.push_back(id_ + ".Awake");
        // Called after the Awake entry is pushed, so whatever the hook logs or creates stands
        // between this component's Awake and its OnEnable.
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { g_calls.push_back(id_ + ".OnEnable"); }
    void Start() override { g_calls.push_back(id_ + ".Start"); }
    void Update() override {
        ++updates;
        if (logUpdates) g_calls.push_back(id_ + ".Update");
    }
    void LateUpdate() override { ++lateUpdates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { g_calls.push_back(id_ + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id_ + ".OnDestroy"); }
    // Public, since tests compare it to tell which recorder they were given, for example after its
    // memory was used by another one.
    std::string id_;
    std::function<void(Recorder&)> onAwake;
    bool logUpdates = false;
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;
};

class Lifecycle : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The list outlives a test, so entries of the one before would otherwise lead the next
        // comparison. Clearing after the base set-up also drops whatever that logged.
        g_calls.clear();
    }
};

TEST_F(Lifecycle, OrderOfCallsForRuntimeObjects) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>("A");
    r->logUpdates = true;
    // On an active object Awake and OnEnable have run by the time AddComponent returns; Start
    // waits for the next frame, where it comes just before the first Update.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update"}));
    g_calls.clear();
    go->SetActive(false);
    Step();
    go->SetActive(true);
    // The frame run while inactive adds no Update, and switching the object on again repeats
    // OnEnable but not Awake.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.OnDisable", "A.OnEnable"}));
    g_calls.clear();
    Destroy(go);
    EXPECT_TRUE(Ref<Recorder>(r)) << "the destroy is deferred to the end of the frame";
    Step();
    // The object still gets its Update in the frame that destroys it, then OnDisable and
    // OnDestroy. Start is absent although the object was switched on again: it runs once in a
    // component's life.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Update", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(Lifecycle, SceneStartsOnlyAfterEveryAwakeAndAwakeSeesFieldsSetByBuilder) {
    LoadScene("S", [] {
        auto* a = GameObject::Create("a")->AddComponent<Recorder>("A");
        // Set after AddComponent has returned, yet the hook still runs: while a scene is being
        // built, Awake is held back until the builder is done. That is also why this Awake finds
        // "b", which is made after it.
        a->onAwake = [](Recorder&) {
            g_calls.push_back("A sees b: " + std::to_string(GameObject::Find("b") != nullptr));
        };
        GameObject::Create("b")->AddComponent<Recorder>("B");
    });
    // Waking goes object by object: the first gets both Awake and OnEnable before the second gets
    // its Awake. No Start appears until a frame runs.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"A.Awake", "A sees b: 1", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    Step();
    EXPECT_EQ(g_calls.back(), "B.Start");
    EXPECT_EQ(g_calls[g_calls.size() - 2], "A.Start");
}

TEST_F(Lifecycle, InstantiateInsideAwakeWakesTheNewTreeAtOnce) {
    // The template has a component on its root and one on a child, so the log shows whether a
    // whole tree is awake when the instantiating call returns.
    Resources::RegisterTemplate("Units/Child", [](GameObject& root) {
        root.AddComponent<Recorder>("C");
        auto* kid = GameObject::Create("kid", &root.transform());
        kid->AddComponent<Recorder>("K");
    });
    auto* go = GameObject::Create("parent");
    auto* p = go->AddComponent<Recorder>("P");
    (void)p;
    g_calls.clear();
    auto* r = GameObject::Create("spawner");
    auto* rec = r->AddComponent<Recorder>("S");
    (void)rec;
    // Drops the calls of the two objects made above, leaving the list to the spawner in the batch
    // and what it creates.
    g_calls.clear();
    auto* spawner2 = GameObject::Create("spawner2");
    Recorder* s2 = nullptr;
    // Outside a batch AddComponent would call Awake before the hook below could be set. The batch
    // puts the waking off until EndBatch, when onAwake is in place.
    Engine::Get().BeginBatch();
    s2 = spawner2->AddComponent<Recorder>("T");
    s2->onAwake = [](Recorder&) {
        GameObject* made = InstantiatePath("Units/Child");
        g_calls.push_back(std::string("made ") + (made ? made->name() : "none"));
    };
    Engine::Get().EndBatch();
    // The spawner's Awake is still running while the instance's root and child each get Awake and
    // OnEnable. The "made" line is pushed after InstantiatePath returns, and the spawner's own
    // OnEnable comes last.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"T.Awake", "C.Awake", "C.OnEnable", "K.Awake", "K.OnEnable",
                                                 "made Child(Clone)", "T.OnEnable"}));
}

TEST_F(Lifecycle, InactiveObjectWakesAtFirstActivation) {
    auto* go = GameObject::Create("a");
    // Switched off before the component is added: neither AddComponent nor a frame calls anything
    // on it. The first activation brings Awake and OnEnable together.
    go->SetActive(false);
    go->AddComponent<Recorder>("A");
    Step();
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
}

TEST_F(Lifecycle, DisabledBehaviourWakesButDoesNotEnableOrUpdate) {
    auto* go = GameObject::Create("a");
    // The batch lets SetEnabled(false) take effect before waking. Without it OnEnable would
    // already have run inside AddComponent.
    Engine::Get().BeginBatch();
    auto* r = go->AddComponent<Recorder>("A");
    r->SetEnabled(false);
    Engine::Get().EndBatch();
    Step(3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake"}));
    EXPECT_EQ(r->updates, 0);
    r->SetEnabled(true);
    Step();
    // Start was held back too while the behaviour was disabled. Its first enabled frame runs Start
    // and then one Update, which the counter shows since logUpdates is off.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start"}));
    EXPECT_EQ(r->updates, 1);
}

TEST_F(Lifecycle, ChildrenGoWithTheirParentAndRefsTurnFalse) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", &parent->transform());
    auto* grandchild = GameObject::Create("g", &child->transform());
    Ref<Recorder> rc = child->AddComponent<Recorder>("C");
    Ref<GameObject> rg = grandchild;
    Ref<GameObject> rp = parent;
    Step();
    Destroy(parent);
    // Being marked does not turn a Ref false; that happens when the frame ends and the three
    // generations are really destroyed.
    EXPECT_TRUE(rc && rg && rp);
    Step();
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rg);
    EXPECT_TRUE(rp == nullptr);
    EXPECT_EQ(Engine::Get().objectCount(), 0u);
    // Reaching through a dead Ref throws the engine's exception instead of touching memory that
    // may hold another object by now.
    EXPECT_THROW(rc->updates++, engine::Exception);
}

TEST_F(Lifecycle, DestroyImmediateAndDelayedDestroy) {
    Ref<GameObject> a = GameObject::Create("a");
    Ref<GameObject> b = GameObject::Create("b");
    // Takes effect inside the call: the Ref is false with no frame run in between.
    DestroyImmediate(a.get());
    EXPECT_FALSE(a);
    Destroy(b.get(), 1.0f);
    Step(20, 0.04f);  // 0.8 s
    EXPECT_TRUE(b);
    // Six more frames of 0.04 s bring the 0.8 s to 1.04 s, past the delay of 1 s.
    Step(6, 0.04f);
    EXPECT_FALSE(b);
}

// Objects and components freed by the engine are handed out again to the next ones made: nothing that
// pointed at the old ones may reach the new ones.
TEST_F(Lifecycle, WhatPointedAtADestroyedObjectNeverReachesTheOneMadeInItsPlace) {
    auto* first = GameObject::Create("first");
    Ref<GameObject> oldObject = first;
    Ref<Recorder> oldComponent = first->AddComponent<Recorder>("A");
    Ref<GameObject> waiting = GameObject::Create("waiting");
    // Leaves a timed destroy pending for an object that DestroyImmediate removes before the time
    // is up. The timer must not strike whatever is made in its place.
    Destroy(waiting.get(), 0.5f);
    DestroyImmediate(first);
    DestroyImmediate(waiting.get());
    std::vector<Ref<GameObject>> made;
    // Eight new objects against the two freed ones, so the freed room is used again and some new
    // ones stand beside it.
    for (int i = 0; i < 8; ++i) {
        auto* g = GameObject::Create("new");
        g->AddComponent<Recorder>("N");
        made.emplace_back(g);
    }
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldComponent);
    for (const auto& g : made) {
        EXPECT_FALSE(g == oldObject);
        // The transform and the recorder: a component list left over from the old object would
        // make it longer.
        EXPECT_EQ(g->components().size(), 2u);
        EXPECT_EQ(g->GetComponent<Recorder>()->updates, 0);
    }
    // The delayed destroy of the object destroyed before its time hits none of the new ones.
    Step(20, 0.05f);
    // Twenty frames of 0.05 s make 1 s, well past the 0.5 s of the abandoned timer.
    for (const auto& g : made) EXPECT_TRUE(g);
    EXPECT_EQ(Engine::Get().objectCount(), made.size());
}

// An object's component and child lists take their room from the pool: lists of objects made where
// dropped ones stood, grown through several sizes, hold their own entries alone.
TEST_F(Lifecycle, ListsOfObjectsMadeInTheRoomOfDroppedOnesHoldTheirOwnEntries) {
    // Gives family `index` 1 + index % 9 children and as many recorders: index 8 makes nine of
    // each, index 9 makes one. The varied sizes make the lists grow to different lengths.
    auto makeFamily = [](int index) {
        auto* parent = GameObject::Create("parent" + std::to_string(index));
        for (int k = 0; k < 1 + index % 9; ++k) {
            GameObject::Create("child" + std::to_string(index) + "_" + std::to_string(k), &parent->transform());
            parent->AddComponent<Recorder>("R");
        }
        return Ref<GameObject>(parent);
    };
    auto expectFamily = [](const GameObject& parent, int index) {
        const int count = 1 + index % 9;
        // A fatal check leaves just this lambda, which is enough to keep the loop below from
        // indexing past the end of a child list that is too short.
        ASSERT_EQ(parent.transform().childCount(), count) << parent.name();
        // One more than the recorders, for the parent's own transform.
        EXPECT_EQ(parent.components().size(), static_cast<size_t>(count + 1)) << parent.name();
        for (int k = 0; k < count; ++k) {
            const Transform* child = parent.transform().children()[k];
            EXPECT_EQ(child->parent(), &parent.transform());
            EXPECT_EQ(child->gameObject().name(), "child" + std::to_string(index) + "_" + std::to_string(k));
        }
        for (const auto& c : parent.components()) EXPECT_EQ(&c->gameObject(), &parent);
    };
    std::vector<Ref<GameObject>> families;
    for (int i = 0; i < 24; ++i) families.push_back(makeFamily(i));
    for (int i = 0; i < 24; i += 2) Destroy(families[i].get());
    Step();
    // The new index is 100 higher, so a family differs in size from the one it replaces: index 8
    // had nine children, 108 has one; index 0 had one, 100 has two. Entries kept from the old
    // lists would show in the count or in the names.
    for (int i = 0; i < 24; i += 2) families[i] = makeFamily(100 + i);
    Step();
    for (int i = 0; i < 24; ++i) {
        ASSERT_TRUE(families[i]);
        // Odd places still hold the families made first; even ones hold the replacements, whose
        // names carry the index 100 + i.
        expectFamily(*families[i], i % 2 ? i : 100 + i);
    }
}

// Instances share their template's name and objects keep their tag's kept name: objects made where
// dropped instances stood hold their own name and tag, and a renamed instance renames itself alone.
TEST_F(Lifecycle, ObjectsMadeInTheRoomOfDroppedInstancesHoldTheirOwnNameAndTag) {
    Resources::RegisterTemplate("Props/SupplyCrate", [](GameObject& root) {
        root.SetTag("SupplyCrateOfTheCamp");
        // The child gets a tag of its own, to check that the tags of a template's lower objects
        // are kept and released separately from the root's.
        GameObject::Create("Lid", &root.transform())->SetTag("SupplyCrateLidOfTheCamp");
    });
    std::vector<GameObject*> crates;
    for (int i = 0; i < 4; ++i) crates.push_back(InstantiatePath("Props/SupplyCrate"));
    for (GameObject* g : crates) {
        EXPECT_EQ(g->name(), "SupplyCrate(Clone)");
        EXPECT_TRUE(g->CompareTag("SupplyCrateOfTheCamp"));
    }
    EXPECT_EQ(GameObject::TaggedList("SupplyCrateOfTheCamp").size(), 4u);
    for (GameObject* g : crates) DestroyImmediate(g);
    std::vector<GameObject*> plain;
    // Four crates with their lids make eight freed objects, and eight plain ones are made in their
    // place.
    for (int i = 0; i < 8; ++i) plain.push_back(GameObject::Create("plain" + std::to_string(i)));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(plain[i]->name(), "plain" + std::to_string(i));
        EXPECT_EQ(plain[i]->tag(), "Untagged");
        // The tag is held as an id as well as read as text; both must be back at the default.
        EXPECT_EQ(plain[i]->tagId(), GameObject::kUntaggedId);
    }
    // Destroying an object must also take it out of its tag's list, for roots and children alike;
    // otherwise the list would lead to the plain objects made in that room.
    EXPECT_TRUE(GameObject::TaggedList("SupplyCrateOfTheCamp").empty());
    EXPECT_TRUE(GameObject::TaggedList("SupplyCrateLidOfTheCamp").empty());
    EXPECT_EQ(GameObject::FindWithTag("SupplyCrateOfTheCamp"), nullptr);

    GameObject* a = InstantiatePath("Props/SupplyCrate");
    GameObject* b = InstantiatePath("Props/SupplyCrate");
    // Instances share the template's name, so renaming one must give it a name of its own and
    // leave its sibling's alone.
    a->SetName("Opened crate");
    a->SetTag("Untagged");
    EXPECT_EQ(a->name(), "Opened crate");
    EXPECT_EQ(b->name(), "SupplyCrate(Clone)");
    EXPECT_EQ(GameObject::Find("SupplyCrate(Clone)"), b);
    EXPECT_EQ(GameObject::Find("Opened crate"), a);
    EXPECT_EQ(GameObject::FindWithTag("SupplyCrateOfTheCamp"), b);
    // Retagging the root of one crate does not reach its child: both lids stay listed.
    EXPECT_EQ(GameObject::TaggedList("SupplyCrateLidOfTheCamp").size(), 2u);
}

// The pool hands out runs of blocks that grow with what was made: thousands of objects, made through
// several runs, dropped and made again in the same room, each keep their own name, components and
// state, and none starts with what its block held before.
TEST_F(Lifecycle, ObjectsMadeThroughManyRunsOfThePoolKeepTheirOwnState) {
    constexpr int kCount = 3000;
    auto makeAll = [](const std::string& prefix) {
        std::vector<Ref<GameObject>> all;
        for (int i = 0; i < kCount; ++i) {
            auto* g = GameObject::Create(prefix + std::to_string(i));
            g->AddComponent<Recorder>(prefix + "R" + std::to_string(i));
            all.emplace_back(g);
        }
        return all;
    };
    // `updates` is the number of frames run since the objects were made. The first batch expects 3
    // and the second 1, so a counter surviving in reused memory would show.
    auto expectAll = [](const std::vector<Ref<GameObject>>& all, const std::string& prefix, int updates) {
        for (int i = 0; i < kCount; ++i) {
            ASSERT_TRUE(all[i]);
            EXPECT_EQ(all[i]->name(), prefix + std::to_string(i));
            ASSERT_EQ(all[i]->components().size(), 2u);
            auto* r = all[i]->GetComponent<Recorder>();
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->id_, prefix + "R" + std::to_string(i));
            EXPECT_EQ(r->updates, updates) << r->id_;
            EXPECT_EQ(&r->gameObject(), all[i].get());
        }
    };
    auto first = makeAll("old");
    Step(3);
    expectAll(first, "old", 3);
    for (auto& g : first) Destroy(g.get());
    Step();
    for (auto& g : first) EXPECT_FALSE(g);
    auto second = makeAll("new");
    Step();
    expectAll(second, "new", 1);
    // Exactly the second batch is left; none of the first 3000 is still counted.
    EXPECT_EQ(Engine::Get().objectCount(), static_cast<size_t>(kCount));
}

// A tag's list keeps its objects in the order they were made, whatever the order they were tagged,
// re-tagged and destroyed in, and objects made in the room of destroyed ones join it as new.
TEST_F(Lifecycle, TagListsKeepTheOrderObjectsWereMadeInThroughRetagsAndDestroys) {
    std::vector<Ref<GameObject>> all;
    for (int i = 0; i < 30; ++i) all.emplace_back(GameObject::Create("g" + std::to_string(i)));
    // Tags 29, 26, and so on down to 2, newest first, while the list must come out oldest first.
    // The next loop tags 0, 4, 8 up to 28; objects 8 and 20 are in both runs and must not be
    // listed twice.
    for (int i = 29; i >= 0; i -= 3) all[i]->SetTag("Scout");
    for (int i = 0; i < 30; i += 4) all[i]->SetTag("Scout");
    // Object 27 was never tagged, so this sets the tag it already has. Object 8 leaves the list
    // and comes back, and has to return to its old place instead of the end.
    all[27]->SetTag("Untagged");
    all[8]->SetTag("Untagged");
    all[8]->SetTag("Scout");
    // These five are Scouts from different parts of the list and go at the end of the frame,
    // whereas object 0, the first of the list, goes at once.
    for (int i : {5, 12, 20, 26, 29}) Destroy(all[i].get());
    DestroyImmediate(all[0].get());
    Step();
    for (int i = 0; i < 6; ++i) {
        all.emplace_back(GameObject::Create("n" + std::to_string(i)));
        if (i % 2) all.back()->SetTag("Scout");
    }
    // Works out the answer without the tag lists: `all` is in order of making, and refs of
    // destroyed objects are skipped before their tag is read.
    auto expected = [&](std::string_view tag) {
        std::vector<GameObject*> out;
        for (const auto& g : all)
            if (g && g->CompareTag(tag)) out.push_back(g.get());
        return out;
    };
    for (std::string_view tag : {"Scout", "Untagged"}) {
        const auto& list = GameObject::TaggedList(tag);
        EXPECT_EQ(std::vector<GameObject*>(list.begin(), list.end()), expected(tag)) << tag;
        // A second check that does not depend on `all`: ids rise in the order of making, also for
        // objects made in reused room.
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](GameObject* a, GameObject* b) {
            return a->instanceId() < b->instanceId();
        })) << tag;
    }
    // Guards against an empty pass, since two empty lists would compare equal above.
    EXPECT_FALSE(expected("Scout").empty());
}

// Projectiles join a tag's list at the back and leave it mostly from the front, the oldest first, while
// others are re-tagged in the middle: through many rounds the list holds what a scan of the objects
// in the order they were made gives.
TEST_F(Lifecycle, TagListsKeepTheirOrderWhileTheOldestLeaveAndNewOnesCome) {
    std::vector<Ref<GameObject>> all;
    // Tags three of every four and leaves the fourth Untagged, so both lists change in each round.
    // A call for 120 makes 90 Volley and 30 Untagged.
    auto make = [&](int n) {
        for (int i = 0; i < n; ++i) {
            all.emplace_back(GameObject::Create("v"));
            if (i % 4 != 3) all.back()->SetTag("Volley");
        }
    };
    auto expected = [&](std::string_view tag) {
        std::vector<GameObject*> out;
        for (const auto& g : all)
            if (g && g->CompareTag(tag)) out.push_back(g.get());
        return out;
    };
    make(120);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // Drops the refs that died in the last round, so the first twelve entries are the oldest
        // objects still alive.
        std::erase_if(all, [](const Ref<GameObject>& g) { return !g; });
        // The oldest go, in the order they came, and one from the back now and then.
        for (size_t i = 0; i < 12 && i < all.size(); ++i) Destroy(all[i].get());
        if (round % 5 == 0 && !all.empty()) Destroy(all.back().get());
        // Above 40 entries, both a third of the way in (13 or more) and index 20 lie behind the
        // twelve marked at the front, so the retagging hits objects that survive the round.
        if (round % 3 == 0 && all.size() > 40) {
            all[all.size() / 3]->SetTag(all[all.size() / 3]->CompareTag("Volley") ? "Untagged" : "Volley");
            all[20]->SetTag("Volley");
        }
        Step();
        // Seven rounds take 84 from the front and add 30 + 6 × 9 = 84, so the lists keep rolling
        // at about the same length instead of running dry.
        make(round % 7 == 0 ? 30 : 9);
        for (std::string_view tag : {"Volley", "Untagged"}) {
            const auto list = GameObject::TaggedList(tag);
            EXPECT_EQ(std::vector<GameObject*>(list.begin(), list.end()), expected(tag)) << tag;
        }
    }
    for (auto& g : all) Destroy(g.get());
    Step();
    EXPECT_TRUE(GameObject::TaggedList("Volley").empty());
}

TEST_F(Lifecycle, ComponentDestroyLeavesTheObject) {
    auto* go = GameObject::Create("a");
    Ref<Recorder> r = go->AddComponent<Recorder>("A");
    Destroy(r.get());
    // Unlike a Ref, which stays true until the frame ends, GetComponent stops returning a
    // component as soon as it is marked.
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr) << "a component marked for destroy is not found";
    Step();
    EXPECT_FALSE(r);
    EXPECT_EQ(Ref<GameObject>(go).get(), go);
}

// Destroys leave holes anywhere in the engine's lists: whatever is left still runs once a frame in the
// order it was made, and what is made afterwards runs after it.
TEST_F(Lifecycle, DestroysInTheMiddleAndAtTheEndKeepTheOthersInOrder) {
    std::vector<GameObject*> objects;
    std::vector<Recorder*> recorders;
    for (const char* id : {"A", "B", "C", "D", "E", "F"}) {
        objects.push_back(GameObject::Create(id));
        recorders.push_back(objects.back()->AddComponent<Recorder>(id));
        recorders.back()->logUpdates = true;
    }
    // Clears the log, runs one frame and returns the ids that updated, in order, cutting the seven
    // characters of ".Update": "A.Update" becomes "A". Start and destroy entries are filtered out.
    auto updatesOfAFrame = [&] {
        g_calls.clear();
        Step();
        std::vector<std::string> updates;
        for (const std::string& c : g_calls)
            if (c.ends_with(".Update")) updates.push_back(c.substr(0, c.size() - 7));
        return updates;
    };
    // Reads the order from FindObjectsOfType, so that the list behind searches is checked as well
    // as the one behind updates.
    auto found = [] {
        std::string ids;
        for (Recorder* r : FindObjectsOfType<Recorder>()) ids += r->id_;
        return ids;
    };
    updatesOfAFrame();
    // Marked in the reverse of the order they were made, which must not disturb the order of those
    // left.
    Destroy(objects[3]);
    Destroy(objects[1]);
    updatesOfAFrame();  // the destroys happen at its end
    EXPECT_EQ(updatesOfAFrame(), (std::vector<std::string>{"A", "C", "E", "F"}));
    EXPECT_EQ(found(), "ACEF");

    Destroy(recorders[2]);  // a behaviour alone: a hole in the running lists, none in the objects
    Destroy(objects[5]);    // the last object
    updatesOfAFrame();
    objects.push_back(GameObject::Create("G"));
    objects.back()->AddComponent<Recorder>("G")->logUpdates = true;
    // "C" no longer updates though its object lives on, and "G" runs after "E" even though a place
    // had come free at the end and others in the middle.
    EXPECT_EQ(updatesOfAFrame(), (std::vector<std::string>{"A", "E", "G"}));
    EXPECT_EQ(found(), "AEG");
    EXPECT_TRUE(Ref<GameObject>(objects[2])) << "the object of a destroyed behaviour stays";

    Destroy(objects[0]);  // the very first
    updatesOfAFrame();
    EXPECT_EQ(updatesOfAFrame(), (std::vector<std::string>{"E", "G"}));
    EXPECT_EQ(found(), "EG");
}

TEST_F(Lifecycle, FixedStepFollowsGameTimeAndStopsAtScaleZero) {
    auto* r = GameObject::Create("a")->AddComponent<Recorder>("A");
    Step();  // Start
    // Leaves out any fixed steps of the starting frame, so the count covers just the frames that
    // follow.
    r->fixedUpdates = 0;
    Step(10, 0.05f);  // 0.5 s of game time → 25 steps of 0.02
    EXPECT_EQ(r->fixedUpdates, 25);
    // Frames still run, but game time stands still and no fixed step falls due.
    Time::SetTimeScale(0);
    Step(10, 0.05f);
    EXPECT_EQ(r->fixedUpdates, 25);
    // At double speed 5 × 0.05 s of real time is 0.5 s of game time, another 25 steps of 0.02 s.
    Time::SetTimeScale(2);
    Step(5, 0.05f);  // 0.5 s of game time
    EXPECT_EQ(r->fixedUpdates, 50);
}

// Counts before it throws, so the count shows how often Update was entered even though it never
// finishes.
class Thrower : public Behaviour {
  public:
    void Update() override {
        ++count;
        throw engine::Exception("broken update");
    }
    int count = 0;
};

TEST_F(Lifecycle, AnEscapingExceptionIsLoggedAndTheFrameGoesOn) {
    Log::SetEchoToStderr(false);
    auto* t = GameObject::Create("t")->AddComponent<Thrower>();
    // Made after the thrower, so its Update comes later in the same frame. A count equal to the
    // number of frames proves that the exception stops neither the other behaviours nor the next
    // frame.
    auto* r = GameObject::Create("r")->AddComponent<Recorder>("R");
    std::vector<LogMessage> seen;
    Log::AddListener([&](const LogMessage& m) { seen.push_back(m); });
    Step(2);
    EXPECT_EQ(t->count, 2);
    EXPECT_EQ(r->updates, 2);
    // One message for each of the two frames: a behaviour that throws stays enabled and is called
    // again.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, LogType::Exception);
    // The trace has to carry readable function names reaching up to the frame loop.
    EXPECT_NE(seen[0].stackTrace.find("engine::Engine::Frame"), std::string::npos) << seen[0].stackTrace;
    Log::SetEchoToStderr(true);
}

TEST_F(Lifecycle, TagsAndFinding) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* c = GameObject::Create("c");
    c->SetTag("Enemy");
    a->SetTag("Enemy");
    b->SetTag("Enemy");
    b->SetActive(false);
    // Tagged in the order c, a, b but returned in the order of making, with the inactive b left
    // out.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{a, c}));
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), a);
    Destroy(a);
    Step();
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), c);
    EXPECT_EQ(GameObject::Find("c"), c);
    c->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u) << "inactive objects are not found";
}

TEST_F(Lifecycle, ATagGivenAsAPartOfALongerTextIsThatPartOnly) {
    const std::string text = "DefenceArrowReceiverCollider;rest";
    // The view ends at the semicolon, with no terminating zero there. Reading it as a C string
    // would pull ";rest" into the tag.
    const std::string_view tag = std::string_view(text).substr(0, text.find(';'));
    auto* a = GameObject::Create("a");
    a->SetTag(tag);
    EXPECT_EQ(a->tag(), "DefenceArrowReceiverCollider");
    EXPECT_TRUE(a->CompareTag("DefenceArrowReceiverCollider"));
    EXPECT_FALSE(a->CompareTag(text));
    EXPECT_EQ(GameObject::FindWithTag("DefenceArrowReceiverCollider"), a);
    // Looking the name up from a separate literal gives the same id, so a tag is known by its
    // characters and not by where the text lies.
    EXPECT_EQ(a->tagId(), GameObject::FindTagId("DefenceArrowReceiverCollider"));
}

TEST_F(Lifecycle, HierarchyQueriesInOrder) {
    auto* root = GameObject::Create("root");
    auto* c1 = GameObject::Create("c1", &root->transform());
    auto* c2 = GameObject::Create("c2", &root->transform());
    auto* c11 = GameObject::Create("c11", &c1->transform());
    auto* r11 = c11->AddComponent<Recorder>("11");
    auto* r2 = c2->AddComponent<Recorder>("2");
    // The search goes depth first: c1 and all below it come before c2, so the recorder on the
    // grandchild is found ahead of the one on a direct child.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r11);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{r11, r2}));
    c2->transform().SetAsFirstSibling();
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{r2, r11}));
    // The search upwards begins with the object itself, so it finds c11's own transform and not
    // that of c1.
    EXPECT_EQ(c11->GetComponentInParent<Transform>(), &c11->transform());
    EXPECT_EQ(root->transform().Find("c1/c11"), &c11->transform());
    // Switching off c1 hides the recorder on c11 below it as well; passing true brings inactive
    // objects back into the result.
    c1->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
}

TEST_F(Lifecycle, ReparentingKeepsOrResetsTheWorldPose) {
    auto* p = GameObject::Create("p");
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetEulerAngles({0, 90, 0});
    auto* c = GameObject::Create("c");
    c->transform().SetPosition({0, 0, 5});
    // With true the world position (0, 0, 5) is kept, and the local pose is worked out anew under
    // the moved and turned parent.
    c->transform().SetParent(&p->transform(), true);
    Vector3 w = c->transform().position();
    EXPECT_NEAR(w.z, 5, 1e-4);
    EXPECT_NEAR(w.x, 0, 1e-4);
    // Detaching with the world pose kept makes the local position (0, 0, 5) again. Attaching with
    // false then keeps those local numbers, so x becomes 10 + 5 = 15.
    c->transform().SetParent(nullptr, true);
    c->transform().SetParent(&p->transform(), false);
    w = c->transform().position();  // local (0,0,5) under a parent turned 90° about y → +x
    EXPECT_NEAR(w.x, 15, 1e-4);
    EXPECT_NEAR(c->transform().forward().x, 1, 1e-4);
}

// An Object that is neither a game object nor a component, for testing what the base class alone
// provides. The two methods move the sum in opposite directions, so its value tells which one ran.
struct Target : Object {
    void Hit(int v) { sum += v; }
    void Other(int v) { sum -= v; }
    int sum = 0;
};

TEST_F(Lifecycle, CallbacksHaveAnIdentityAndSkipDeadTargets) {
    auto t = std::make_unique<Target>();
    auto a = Callback<int>::Bind(t.get(), &Target::Hit);
    auto b = Callback<int>::Bind(t.get(), &Target::Hit);
    auto c = Callback<int>::Bind(t.get(), &Target::Other);
    // Bound callbacks are equal when both target and method match. A lambda has no such key: it
    // equals itself, but not another made from the same text.
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    auto l = Callback<int>::Lambda([](int) {});
    EXPECT_TRUE(l == l);
    EXPECT_FALSE(l == Callback<int>::Lambda([](int) {}));
    EXPECT_TRUE(a(3));
    EXPECT_EQ(t->sum, 3);
    t.reset();
    // The call returns whether the target was reached. With the target gone it returns false
    // without calling the method.
    EXPECT_FALSE(a(3)) << "a callback on a destroyed target is skipped";
}

// Destroying goes by what the object is: a whole object with its children, a component alone, never a
// transform on its own, and an object of no kind the engine keeps is only marked.
TEST_F(Lifecycle, EachObjectIsDestroyedAsWhatItIs) {
    GameObject* go = GameObject::Create("a");
    GameObject* child = GameObject::Create("child", &go->transform());
    Ref<Recorder> r = go->AddComponent<Recorder>("A");
    // Lives on the stack, so the engine may mark it but must never free it.
    Target plain;
    for (Object* o : {static_cast<Object*>(go), static_cast<Object*>(&go->transform()), static_cast<Object*>(r.get()),
                      static_cast<Object*>(&plain)}) {
        const Object::Kind k = o->objectKind();
        EXPECT_EQ(k == Object::Kind::GameObject, dynamic_cast<GameObject*>(o) != nullptr);
        EXPECT_EQ(k == Object::Kind::Transform, dynamic_cast<Transform*>(o) != nullptr);
        // A transform is a component too, so either kind has to agree with the cast to Component.
        EXPECT_EQ(k == Object::Kind::Component || k == Object::Kind::Transform, dynamic_cast<Component*>(o) != nullptr);
    }
    Ref<GameObject> object(go), below(child);
    Ref<Transform> place(&go->transform());
    Destroy(&go->transform());
    DestroyImmediate(&go->transform());
    Step();
    EXPECT_TRUE(object && place) << "a transform goes only with its object";
    // A destroy aimed at a transform is ignored altogether: it is not even marked, or it might be
    // swept up later.
    EXPECT_FALSE(go->transform().destroyRequested());
    Destroy(&plain);
    Step();
    EXPECT_TRUE(plain.destroyRequested());
    Destroy(r.get());
    Step();
    EXPECT_FALSE(r);
    EXPECT_TRUE(object);
    Destroy(go);
    EXPECT_TRUE(child->destroyRequested()) << "the children are marked with their parent";
    Step();
    EXPECT_FALSE(object || below || place);
}

}  // namespace

namespace {

// Accepts a single method name and keeps the argument; the return value tells the sender whether
// the message was handled.
class Listener : public engine::Behaviour {
  public:
    bool OnMessage(const std::string& method, const std::string& argument) override {
        if (method != "SDKCallback") return false;
        got.push_back(argument);
        return true;
    }
    std::vector<std::string> got;
};

TEST_F(Lifecycle, BridgeMessagesReachTheNamedObjectBetweenFrames) {
    auto* l = GameObject::Create("Bridge")->AddComponent<Listener>();
    // Messages are queued when sent and handed out by the next frame, so nothing has arrived
    // before Step.
    engine::JavaBridge::SendMessage("Bridge", "SDKCallback", "50");
    engine::JavaBridge::SendMessage("Nobody", "SDKCallback", "1");
    EXPECT_TRUE(l->got.empty());
    Log::SetEchoToStderr(false);
    Step();
    Log::SetEchoToStderr(true);
    EXPECT_EQ(l->got, (std::vector<std::string>{"50"}));
    // The message to a name that no object bears is dropped with one warning, and does not keep
    // the other from arriving.
    EXPECT_EQ(Log::Count(LogType::Warning), 1);
}

}  // namespace

namespace {

class LateOnly : public engine::Behaviour {
  public:
    void LateUpdate() override { ++late; }
    int late = 0;
};
// Overrides nothing itself, so it gets LateUpdate only if the engine also counts overrides
// inherited from a base class.
class DerivedLate : public LateOnly {};
class FixedOnly : public engine::Behaviour {
  public:
    void FixedUpdate() override { ++fixed; }
    int fixed = 0;
};

// Each per-frame call reaches the behaviours whose class (or a base of it) defines it.
TEST_F(Lifecycle, PerFrameCallsReachInheritedOverrides) {
    auto* a = GameObject::Create("a")->AddComponent<DerivedLate>();
    auto* f = GameObject::Create("f")->AddComponent<FixedOnly>();
    Step(3, 0.04f);
    EXPECT_EQ(a->late, 3);
    // Three frames of 0.04 s are 0.12 s, which makes six fixed steps of 0.02 s.
    EXPECT_EQ(f->fixed, 6);
    a->SetEnabled(false);
    Step();
    EXPECT_EQ(a->late, 3);
}

// A battle's lists run to thousands of entries with a few leaving each frame: the slots they leave may
// stay empty for a while. The order of the rest, and of what comes after, must not show it.
TEST_F(Lifecycle, FewDestroysAFrameInLongListsKeepTheOrderOfThoseLeftAndThoseAdded) {
    // Joins the ids with a space after each, so that "1" followed by "2" cannot be mistaken for
    // "12".
    auto updatesOfAFrame = [&] {
        g_calls.clear();
        Step();
        std::string ids;
        for (const std::string& c : g_calls)
            if (c.ends_with(".Update")) ids += c.substr(0, c.size() - 7) + " ";
        return ids;
    };
    std::vector<GameObject*> objects;
    std::string expected;
    for (int i = 0; i < 40; ++i) {
        const std::string id = std::to_string(i);
        objects.push_back(GameObject::Create(id));
        objects.back()->AddComponent<Recorder>(id)->logUpdates = true;
    }
    updatesOfAFrame();
    std::vector<bool> alive(objects.size(), true);
    // One leaves a frame, from the middle and the end, and one comes.
    for (size_t at : {size_t{17}, size_t{39}, size_t{30}, size_t{22}, size_t{25}}) {
        Destroy(objects[at]);
        alive[at] = false;
        // Numbered by the length of the list, so the first newcomer is "n40" and no id is used
        // twice.
        const std::string id = "n" + std::to_string(objects.size());
        objects.push_back(GameObject::Create(id));
        objects.back()->AddComponent<Recorder>(id)->logUpdates = true;
        alive.push_back(true);
        // The one marked still updates in this frame, so the order is compared in the frame after
        // it.
        updatesOfAFrame();  // the destroy happens at its end
        expected.clear();
        for (size_t i = 0; i < objects.size(); ++i)
            if (alive[i]) expected += objects[i]->name() + " ";
        EXPECT_EQ(updatesOfAFrame(), expected) << "after destroying " << at;
        std::string found;
        for (Recorder* r : FindObjectsOfType<Recorder>()) found += r->id_ + " ";
        EXPECT_EQ(found, expected);
    }
    // Five left and five came. Empty slots must not be counted as objects.
    EXPECT_EQ(Engine::Get().objectCount(), 40u);

    // A reset with slots still empty leaves nothing of the old lists to the next scene's.
    Engine::Get().Reset();
    for (const char* id : {"x", "y", "z"}) GameObject::Create(id)->AddComponent<Recorder>(id)->logUpdates = true;
    updatesOfAFrame();
    // Leaves a gap between the two others in the new scene's short list.
    Destroy(GameObject::Find("y"));
    updatesOfAFrame();
    EXPECT_EQ(updatesOfAFrame(), "x z ");
    // Entries may be empty, so the live ones are counted apart from the size of the list.
    size_t slots = 0;
    for (const auto& g : Engine::Get().objects())
        if (g) ++slots;
    EXPECT_EQ(slots, 2u);
    // Three objects were made, and the slot of "y" may still be there. A list that had kept the 45
    // places used before the reset would be far longer.
    EXPECT_LE(Engine::Get().objects().size(), 3u) << "the object list grew past what the scene made";
}

}  // namespace
