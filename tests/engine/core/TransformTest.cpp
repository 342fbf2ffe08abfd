// The world pose a transform keeps between changes must follow every change along its chain: each case
// reads the pose of a child three levels deep (so that every level holds a kept pose), changes one link
// of the chain, and compares the pose read again with the chain's products made from scratch.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <vector>
#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

struct Chain {
    Transform* top;
    Transform* middle;
    Transform* leaf;
    Transform* other;    // a second root, somewhere else
    Transform* sibling;  // beside the leaf, under the middle
};

// The pose from the local values alone, as the products of the chain make it.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};
Pose FromScratch(const Transform& t) {
    if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
    const Pose up = FromScratch(*t.parent());
    return {up.position + up.rotation * Vector3::Scale(up.scale, t.localPosition()),
            up.rotation * t.localRotation(), Vector3::Scale(up.scale, t.localScale())};
}

struct ChangeCase {
    const char* name;
    std::function<void(Chain&)> change;
    bool leafChanges = true;  // whether the change is along the leaf's chain
};
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class TransformPose : public testsupport::EngineTest, public ::testing::WithParamInterface<ChangeCase> {
  protected:
    Chain Make() {
        Chain c{&GameObject::Create("top")->transform(), &GameObject::Create("middle")->transform(),
                &GameObject::Create("leaf")->transform(), &GameObject::Create("other")->transform(),
                &GameObject::Create("sibling")->transform()};
        c.middle->SetParent(c.top, false);
        c.leaf->SetParent(c.middle, false);
        c.sibling->SetParent(c.middle, false);
        c.sibling->SetLocalPosition({0, 0, 2});
        c.top->SetLocalPosition({1, 2, 3});
        c.top->SetLocalEulerAngles({0, 30, 0});
        c.top->SetLocalScale({2, 2, 2});
        c.middle->SetLocalPosition({0, 1, 0});
        c.middle->SetLocalEulerAngles({10, 0, 0});
        c.leaf->SetLocalPosition({0.5f, 0, 0});
        c.other->SetLocalPosition({-7, 0, 4});
        c.other->SetLocalEulerAngles({0, 0, 45});
        c.other->SetLocalScale({1, 3, 1});
        return c;
    }
};

TEST_P(TransformPose, AChangeAnywhereAlongTheChainIsSeenAtTheLeaf) {
    Chain c = Make();
    // Read first, so that every level keeps a pose that the change must make stale.
    (void)c.leaf->position();
    (void)c.leaf->rotation();
    (void)c.leaf->lossyScale();
    const uint64_t before = c.leaf->version();
    GetParam().change(c);
    for (Transform* t : {c.top, c.middle, c.leaf, c.other, c.sibling}) {
        const Pose expected = FromScratch(*t);
        EXPECT_EQ(t->position(), expected.position) << t->gameObject().name();
        EXPECT_EQ(t->rotation(), expected.rotation) << t->gameObject().name();
        EXPECT_EQ(t->lossyScale(), expected.scale) << t->gameObject().name();
        const Vector3 p{0.25f, -1, 2};
        EXPECT_EQ(t->TransformPoint(p),
                  expected.position + expected.rotation * Vector3::Scale(expected.scale, p));
    }
    if (GetParam().leafChanges) {
        EXPECT_NE(c.leaf->version(), before) << "a cache keyed on the version would miss the change";
    } else {
        EXPECT_EQ(c.leaf->version(), before) << "a change off the chain made the leaf's caches stale";
    }
}

// A transform made under a parent whose pose was just read, with nothing changed since, still starts
// from the parent's pose rather than from a kept one.
using TransformMadeUnderAParent = testsupport::EngineTest;
TEST_F(TransformMadeUnderAParent, StandsOnAChainJustRead) {
    Transform& top = GameObject::Create("top")->transform();
    Transform& middle = GameObject::Create("middle", &top)->transform();
    top.SetLocalPosition({1, 2, 3});
    top.SetLocalEulerAngles({0, 30, 0});
    top.SetLocalScale({2, 2, 2});
    middle.SetLocalPosition({0, 1, 0});
    (void)middle.position();
    Transform& child = GameObject::Create("child", &middle)->transform();
    const Pose expected = FromScratch(child);
    EXPECT_EQ(child.position(), expected.position);
    EXPECT_EQ(child.rotation(), expected.rotation);
    EXPECT_EQ(child.lossyScale(), expected.scale);
    EXPECT_EQ(child.position(), middle.position());
}

INSTANTIATE_TEST_SUITE_P(
    , TransformPose,
    ::testing::Values(
        ChangeCase{"top moved", [](Chain& c) { c.top->SetLocalPosition({4, 0, -1}); }},
        ChangeCase{"top turned", [](Chain& c) { c.top->SetLocalEulerAngles({0, 90, 20}); }},
        ChangeCase{"top scaled", [](Chain& c) { c.top->SetLocalScale({1, 0.5f, 3}); }},
        ChangeCase{"middle placed in world space", [](Chain& c) { c.middle->SetPosition({9, 9, 9}); }},
        ChangeCase{"leaf turned in world space",
                   [](Chain& c) { c.leaf->SetRotation(Quaternion::Euler({0, 0, 60})); }},
        ChangeCase{"middle moved under the other root keeping its place",
                   [](Chain& c) { c.middle->SetParent(c.other, true); }},
        ChangeCase{"middle moved under the other root keeping its local pose",
                   [](Chain& c) { c.middle->SetParent(c.other, false); }},
        ChangeCase{"leaf taken out of the chain", [](Chain& c) { c.leaf->SetParent(nullptr, true); }},
        ChangeCase{"top put under the other root", [](Chain& c) { c.top->SetParent(c.other, false); }},
        ChangeCase{"the other root changed after the top went under it",
                   [](Chain& c) {
                       c.top->SetParent(c.other, false);
                       (void)c.leaf->position();
                       c.other->SetLocalPosition({0, -5, 0});
                   }},
        ChangeCase{"a sibling of the leaf moved and read",
                   [](Chain& c) {
                       c.sibling->SetLocalPosition({3, 0, 0});
                       (void)c.sibling->position();
                   },
                   false},
        ChangeCase{"the other root moved", [](Chain& c) { c.other->SetLocalScale({2, 1, 2}); }, false},
        ChangeCase{"the middle moved, the leaf read, then the top turned",
                   [](Chain& c) {
                       c.middle->SetLocalPosition({0, -2, 1});
                       (void)c.leaf->position();
                       c.top->SetLocalEulerAngles({5, 60, 0});
                   }},
        // The leaf's new chain was last turned where its old one was (the top): its rotation must still
        // be made again, without the middle's turn.
        ChangeCase{"the top turned and read, then the leaf put under the top keeping its local pose",
                   [](Chain& c) {
                       c.top->SetLocalEulerAngles({0, 75, 0});
                       (void)c.leaf->rotation();
                       c.leaf->SetParent(c.top, false);
                   }},
        ChangeCase{"the sibling read after the middle moved, then the top moved",
                   [](Chain& c) {
                       c.middle->SetLocalEulerAngles({0, 0, 30});
                       (void)c.sibling->rotation();
                       c.top->SetLocalPosition({-1, 0, 0});
                   }}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A long run of mixed writes, re-parentings, destroys and reads over a small forest with deep chains:
// after each step a few transforms (some of them deep) are read in a shuffled order and compared with
// their poses made from scratch, so kept poses are met in every state of staleness.
using TransformPoseOverARun = testsupport::EngineTest;
TEST_F(TransformPoseOverARun, EveryReadMatchesThePoseFromScratch) {
    std::mt19937 rng(20261220);
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    auto value = [&] { return static_cast<float>(static_cast<int>(rng() % 17) - 8) * 0.25f; };
    std::vector<Transform*> all;
    auto make = [&](Transform* parent) {
        Transform& t = GameObject::Create("t" + std::to_string(all.size()), parent)->transform();
        t.SetLocalPosition({value(), value(), value()});
        t.SetLocalEulerAngles({value() * 20, value() * 20, value() * 20});
        all.push_back(&t);
    };
    // Two chains twelve deep and a few loose roots.
    for (int chain = 0; chain < 2; ++chain) {
        make(nullptr);
        for (int depth = 1; depth < 12; ++depth) make(all.back());
    }
    for (int i = 0; i < 4; ++i) make(nullptr);

    std::map<Transform*, uint64_t> lastVersion;
    std::map<Transform*, Pose> lastPose;
    auto check = [&](Transform* t, int step) {
        const Pose expected = FromScratch(*t);
        uint64_t stamp = 0;
        const Transform::WorldPose& w = t->worldPose(stamp);
        ASSERT_EQ(t->position(), expected.position) << "step " << step;
        ASSERT_EQ(t->rotation(), expected.rotation) << "step " << step;
        ASSERT_EQ(t->lossyScale(), expected.scale) << "step " << step;
        ASSERT_EQ(w.position, expected.position) << "step " << step;
        ASSERT_EQ(w.rotation, expected.rotation) << "step " << step;
        ASSERT_EQ(w.scale, expected.scale) << "step " << step;
        ASSERT_EQ(stamp, t->version()) << "step " << step;
        if (auto it = lastVersion.find(t); it != lastVersion.end()) {
            ASSERT_GE(stamp, it->second) << "step " << step;
            const Pose& was = lastPose[t];
            if (was.position != expected.position || was.rotation != expected.rotation ||
                was.scale != expected.scale) {
                ASSERT_NE(stamp, it->second) << "a moved transform kept its version, step " << step;
            }
        }
        lastVersion[t] = stamp;
        lastPose[t] = expected;
    };

    for (int step = 0; step < 3000; ++step) {
        Transform* t = all[pick(all.size())];
        switch (pick(8)) {
            case 0: t->SetLocalPosition({value(), value(), value()}); break;
            case 1: t->SetLocalEulerAngles({value() * 20, 0, value() * 20}); break;
            case 2: t->SetLocalScale({1 + value() * 0.5f, 1.5f, 1 - value() * 0.25f}); break;
            case 3: t->SetPosition({value(), value(), value()}); break;
            case 4: {
                Transform* parent = pick(5) == 0 ? nullptr : all[pick(all.size())];
                if (!parent || !parent->IsChildOf(t)) t->SetParent(parent, pick(2) == 0);
                break;
            }
            case 5: t->SetAsFirstSibling(); break;
            case 6:
                if (pick(4) == 0) {
                    // Destroy the subtree and grow a new leaf in its place under a survivor.
                    DestroyImmediate(&t->gameObject());
                    all.clear();
                    for (const auto& g : Engine::Get().objects())
                        if (g) all.push_back(&g->transform());
                    // A freed transform's room may be handed to the next one made.
                    std::erase_if(lastVersion, [&](const auto& kv) {
                        return std::find(all.begin(), all.end(), kv.first) == all.end();
                    });
                    make(all.empty() ? nullptr : all[pick(all.size())]);
                }
                break;
            default: break;  // a step of reads only
        }
        for (int reads = 1 + static_cast<int>(pick(3)); reads > 0; --reads) check(all[pick(all.size())], step);
        if (step % 100 == 99)
            for (Transform* x : all) check(x, step);
    }
}

}  // namespace

// A change lists the watched transforms it reaches, each once, in the order of a walk down the tree: a
// watched grandchild under an unwatched child too, and one already listed is not listed again.
using TransformWatch = testsupport::EngineTest;
TEST_F(TransformWatch, AChangeListsTheWatchedTransformsBelowItOnce) {
    Transform& root = GameObject::Create("root")->transform();
    Transform& a = GameObject::Create("a", &root)->transform();
    Transform& b = GameObject::Create("b", &a)->transform();
    Transform& c = GameObject::Create("c", &b)->transform();
    Transform& d = GameObject::Create("d", &root)->transform();
    a.SetWatchKey(0);
    c.SetWatchKey(1);
    d.SetWatchKey(2);
    Transform::ClearMovedWatched();
    using List = std::vector<Transform*>;
    auto listed = [] {
        List l;
        for (Transform* t : Transform::movedWatched())
            if (t) l.push_back(t);
        return l;
    };
    ASSERT_EQ(listed(), List{});

    root.SetLocalPosition({1, 0, 0});
    EXPECT_EQ(listed(), (List{&a, &c, &d}));
    Transform::ClearMovedWatched();

    b.SetLocalPosition({0, 2, 0});
    EXPECT_EQ(listed(), (List{&c}));
    // c is listed and stale, a and d are fresh: the walk goes on past the stale b's subtree to them.
    root.SetPosition({3, 0, 0});
    EXPECT_EQ(listed(), (List{&c, &a, &d}));
    Transform::ClearMovedWatched();

    // Clearing brought every listed pose up to date, so a change above reaches them again.
    a.SetLocalEulerAngles({0, 45, 0});
    EXPECT_EQ(listed(), (List{&a, &c}));
    EXPECT_EQ(c.position(), FromScratch(c).position);
    Transform::ClearMovedWatched();
}
