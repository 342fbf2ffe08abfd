// The world pose a transform keeps between changes must follow every change along its chain: each case
// reads the pose of a child three levels deep (so that every level holds a kept pose), changes one link
// of the chain, and compares the pose read again with the chain's products made from scratch.
#include <gtest/gtest.h>

#include <functional>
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
    Transform* other;  // a second root, somewhere else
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
};
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class TransformPose : public testsupport::EngineTest, public ::testing::WithParamInterface<ChangeCase> {
  protected:
    Chain Make() {
        Chain c{&GameObject::Create("top")->transform(), &GameObject::Create("middle")->transform(),
                &GameObject::Create("leaf")->transform(), &GameObject::Create("other")->transform()};
        c.middle->SetParent(c.top, false);
        c.leaf->SetParent(c.middle, false);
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
    for (Transform* t : {c.top, c.middle, c.leaf, c.other}) {
        const Pose expected = FromScratch(*t);
        EXPECT_EQ(t->position(), expected.position) << t->gameObject().name();
        EXPECT_EQ(t->rotation(), expected.rotation) << t->gameObject().name();
        EXPECT_EQ(t->lossyScale(), expected.scale) << t->gameObject().name();
        const Vector3 p{0.25f, -1, 2};
        EXPECT_EQ(t->TransformPoint(p),
                  expected.position + expected.rotation * Vector3::Scale(expected.scale, p));
    }
    EXPECT_NE(c.leaf->version(), before) << "a cache keyed on the version would miss the change";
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
                   }}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
