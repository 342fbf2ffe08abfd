#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/physics/Shape.h"

using namespace engine;

namespace {

constexpr float kDiag = 0.70710678f;  // half the diagonal of a unit square

struct OverlapCase {
    const char* name;
    Shape a, b;
    bool overlap;
};

TEST(Shape, ExactOverlapWhereBoundingBoxesMislead) {
    Shape unit = Shape::Box({0, 0, 0}, Quaternion::identity(), {0.5f, 0.5f, 0.5f});
    Shape big = Shape::Box({0, 0, 0}, Quaternion::identity(), {1, 1, 1});
    Quaternion z45 = Quaternion::Euler(0, 0, 45), y45 = Quaternion::Euler(0, 45, 0);
    const OverlapCase cases[] = {
        {"boxes touching face to face", unit,
         Shape::Box({1, 0, 0}, Quaternion::identity(), {0.5f, 0.5f, 0.5f}), true},
        {"boxes a hair apart", unit, Shape::Box({1.001f, 0, 0}, Quaternion::identity(), {0.5f, 0.5f, 0.5f}),
         false},
        {"turned box's corner reaches in", unit,
         Shape::Box({0.5f + kDiag - 0.01f, 0, 0}, z45, {0.5f, 0.5f, 0.5f}), true},
        {"turned box's corner stops short", unit,
         Shape::Box({0.5f + kDiag + 0.01f, 0, 0}, z45, {0.5f, 0.5f, 0.5f}), false},
        // Crossed ridges: only the axis across both edges separates them.
        {"crossed edges just apart", Shape::Box({0, 0, 0}, z45, {0.5f, 0.5f, 0.5f}),
         Shape::Box({2 * kDiag + 0.01f, 0, 0}, y45, {0.5f, 0.5f, 0.5f}), false},
        {"crossed edges just in", Shape::Box({0, 0, 0}, z45, {0.5f, 0.5f, 0.5f}),
         Shape::Box({2 * kDiag - 0.01f, 0, 0}, y45, {0.5f, 0.5f, 0.5f}), true},
        {"capsule alongside, short of the face", Shape::Capsule({2, 0.5f, -3}, {2, 0.5f, 3}, 0.9f), big,
         false},
        {"capsule alongside, reaching the face", Shape::Capsule({2, 0.5f, -3}, {2, 0.5f, 3}, 1.1f), big,
         true},
        // The segment passes the box's edge at 1.7678 (its line is x + y = 4.5).
        {"slanted capsule short of the edge", Shape::Capsule({1.5f, 3, 0}, {3, 1.5f, 0}, 1.7f), big, false},
        {"slanted capsule over the edge", Shape::Capsule({1.5f, 3, 0}, {3, 1.5f, 0}, 1.8f), big, true},
        {"capsule through a box", Shape::Capsule({-5, 0, 0}, {5, 0, 0}, 0.1f), unit, true},
        {"sphere off a box corner", Shape::Sphere({1.2f, 1.2f, 1.2f}, 0.3f), big, false},
        {"sphere on a box corner", Shape::Sphere({1.2f, 1.2f, 1.2f}, 0.35f), big, true},
        {"spheres touching", Shape::Sphere({0, 0, 0}, 1), Shape::Sphere({2, 0, 0}, 1), true},
        {"spheres apart", Shape::Sphere({0, 0, 0}, 1), Shape::Sphere({2.01f, 0, 0}, 1), false},
        {"parallel capsules", Shape::Capsule({0, 0, 0}, {0, 4, 0}, 0.5f),
         Shape::Capsule({0.99f, 2, 0}, {0.99f, 9, 0}, 0.5f), true},
        {"crossed capsules apart", Shape::Capsule({-3, 0, 0}, {3, 0, 0}, 0.5f),
         Shape::Capsule({0, 1.01f, -3}, {0, 1.01f, 3}, 0.5f), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shape::Overlap(c.a, c.b), c.overlap) << c.name;
        EXPECT_EQ(Shape::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}

// The distance from a segment to a box, searched finely: what the exact test must agree with.
float SampledDistance(const Shape& box, Vector3 p0, Vector3 p1) {
    float best = 1e30f;
    for (int i = 0; i <= 4000; ++i) {
        Vector3 p = Vector3::LerpUnclamped(p0, p1, i / 4000.0f);
        best = std::min(best, (box.ClosestPoint(p) - p).magnitude());
    }
    return best;
}

TEST(Shape, CapsuleAgainstTurnedBoxMatchesSampledDistance) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    int checked = 0;
    for (int i = 0; i < 300; ++i) {
        Quaternion q = Quaternion::Euler(u(rng) * 180, u(rng) * 180, u(rng) * 180);
        Shape box = Shape::Box({u(rng), u(rng), u(rng)}, q,
                               {0.3f + std::fabs(u(rng)), 0.3f + std::fabs(u(rng)), 0.2f});
        Vector3 p0{u(rng) * 4, u(rng) * 4, u(rng) * 4}, p1{u(rng) * 4, u(rng) * 4, u(rng) * 4};
        float d = SampledDistance(box, p0, p1);
        if (d < 0.05f) continue;  // the segment passes through: nothing fine to check
        ++checked;
        EXPECT_FALSE(Shape::Overlap(Shape::Capsule(p0, p1, d * 0.98f), box)) << "case " << i;
        EXPECT_TRUE(Shape::Overlap(Shape::Capsule(p0, p1, d * 1.02f + 1e-3f), box)) << "case " << i;
    }
    EXPECT_GT(checked, 100);
}

TEST(Shape, PenetrationPushesOutAlongTheShortestWay) {
    Shape floor = Shape::Box({0, -0.5f, 0}, Quaternion::identity(), {50, 0.5f, 50});
    // A sphere sunk 0.1 into the floor goes up by 0.1.
    auto p = Shape::Penetrate(Shape::Sphere({3, 0.4f, 1}, 0.5f), floor);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(p->depth, 0.1f, 1e-5f);
    // A capsule whose segment is inside the floor still leaves through the top.
    p = Shape::Penetrate(Shape::Capsule({0, -0.2f, -1}, {0, -0.2f, 1}, 0.3f), floor);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(p->depth, 0.5f, 1e-5f);
    // Box against box: the smaller overlap decides (0.2 along x against 0.9 along y).
    p = Shape::Penetrate(Shape::Box({0.8f, 0.1f, 0}, Quaternion::identity(), {0.5f, 0.5f, 0.5f}),
                         Shape::Box({0, 0, 0}, Quaternion::identity(), {0.5f, 0.5f, 0.5f}));
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->normal.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p->depth, 0.2f, 1e-5f);
    EXPECT_FALSE(Shape::Penetrate(Shape::Sphere({0, 2, 0}, 0.5f), floor));
}

TEST(Shape, RayEntryPointAndNormal) {
    struct Case {
        const char* name;
        Shape shape;
        Vector3 origin, direction;
        float distance;
        Vector3 normal;
    };
    const Case cases[] = {
        {"box face",
         Shape::Box({5, 0, 0}, Quaternion::identity(), {1, 1, 1}),
         {0, 0, 0},
         {1, 0, 0},
         4,
         {-1, 0, 0}},
        {"turned box",
         Shape::Box({5, 0, 0}, Quaternion::Euler(0, 0, 45), {1, 1, 1}),
         {0, 0.2f, 0},
         {1, 0, 0},
         5 - 2 * kDiag + 0.2f,
         {-kDiag, kDiag, 0}},
        {"sphere", Shape::Sphere({0, 10, 0}, 2), {0, 0, 0}, {0, 1, 0}, 8, {0, -1, 0}},
        {"capsule side", Shape::Capsule({3, -2, 0}, {3, 2, 0}, 0.5f), {0, 1, 0}, {1, 0, 0}, 2.5f, {-1, 0, 0}},
        {"capsule end", Shape::Capsule({0, 3, 0}, {0, 6, 0}, 0.5f), {0, 0, 0}, {0, 1, 0}, 2.5f, {0, -1, 0}},
    };
    for (const auto& c : cases) {
        auto hit = c.shape.Raycast(c.origin, c.direction, 100);
        ASSERT_TRUE(hit) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.name;
        EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f) << c.name;
        EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f) << c.name;
        EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-4f) << c.name;
        EXPECT_FALSE(c.shape.Raycast(c.origin, c.direction, c.distance - 0.01f)) << c.name << " too short";
        EXPECT_FALSE(c.shape.Raycast(c.origin, -c.direction, 100)) << c.name << " behind";
    }
}

}  // namespace
