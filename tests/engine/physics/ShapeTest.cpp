/*
 * Checks the geometry of Shape in two ways. The first tests compare overlap, bounds, penetration
 * and ray hits with answers worked out by hand or by fine sampling. The later ones compare the
 * quick routes with the general path or with each other, on chosen and seeded random shapes,
 * asking for equal bits rather than near values. Most of those go through ExpectSameAsGeneralPath,
 * which tries a pair in both orders. ExpectSameWhereTheyPart feeds it pairs on the very edge of
 * contact, where a difference in rounding is likeliest to change an answer.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/Shape.h"

using namespace engine;

namespace {

// A box of half extent 0.5 turned 45 degrees about z reaches this far along x, 0.7071 instead of
// 0.5. With half extent 1 the reach is twice as much, which the ray test uses.
constexpr float kDiag = 0.70710678f;  // half the diagonal of a unit square

// The expected answer holds for both orders of a and b, since each row is asked twice.
struct OverlapCase {
    const char* name;
    Shape a, b;
    bool overlap;
};

TEST(Shape, ExactOverlapWhereBoundingBoxesMislead) {
    Shape unit = Shape::Box({0, 0, 0}, Quaternion::identity(), {0.5f, 0.5f, 0.5f});
    Shape big = Shape::Box({0, 0, 0}, Quaternion::identity(), {1, 1, 1});
    Quaternion z45 = Quaternion::Euler(0, 0, 45), y45 = Quaternion::Euler(0, 45, 0);
    // Rows come in pairs just either side of contact. The turned box at x = 0.5 + 0.7071 - 0.01
    // has its corner at 0.49, inside the unit box's face at 0.5, and with + 0.01 the corner stops
    // at 0.51. A sphere at (1.2, 1.2, 1.2) is 0.2 times the root of 3, or 0.346, from the corner
    // of `big` at (1, 1, 1), so radius 0.3 misses and 0.35 touches. The upright capsule rows
    // differ likewise: a segment at x = 2 is 1 from the face.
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
        // Two kinds of shape may be handled by different code depending on which comes first, so
        // the order must not change the answer.
        EXPECT_EQ(Shape::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}

TEST(Shape, TurnedBoxBoundsHoldItsCornersAfterMoving) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    for (int i = 0; i < 50; ++i) {
        // The half extents run from 0.1 to 1.1, so the box always has some thickness on each axis.
        Shape box =
            Shape::Box({u(rng), u(rng), u(rng)}, Quaternion::Euler(u(rng) * 180, u(rng) * 180, u(rng) * 180),
                       {0.1f + std::fabs(u(rng)), 0.1f + std::fabs(u(rng)), 0.1f + std::fabs(u(rng))});
        // The box moves after it was built, so bounds that stayed behind at the old place would
        // fail the centre check below.
        box.Translate({u(rng) * 10, u(rng) * 10, u(rng) * 10});
        Vector3 reach;  // the farthest corner from the centre along each world axis
        // The three bits of c choose the sign along each of the box's own axes: c = 5 takes plus
        // x, minus y and plus z. Eight values give all eight corners.
        for (int c = 0; c < 8; ++c) {
            Vector3 corner = box.axis[0] * (c & 1 ? box.halfExtents.x : -box.halfExtents.x) +
                             box.axis[1] * (c & 2 ? box.halfExtents.y : -box.halfExtents.y) +
                             box.axis[2] * (c & 4 ? box.halfExtents.z : -box.halfExtents.z);
            reach = Vector3::Max(reach, {std::fabs(corner.x), std::fabs(corner.y), std::fabs(corner.z)});
        }
        Bounds b = box.bounds();
        // The centre must come through unchanged, so it is compared exactly. The extents are sums
        // of products, taken in another order here than they may be in bounds(), so they get a
        // tolerance.
        EXPECT_EQ(b.center, box.center) << i;
        EXPECT_NEAR(b.extents.x, reach.x, 1e-5f) << i;
        EXPECT_NEAR(b.extents.y, reach.y, 1e-5f) << i;
        EXPECT_NEAR(b.extents.z, reach.z, 1e-5f) << i;
    }
}

// The distance from a segment to a box, searched finely: what the exact test must agree with.
float SampledDistance(const Shape& box, Vector3 p0, Vector3 p1) {
    float best = 1e30f;
    // Both ends are included, as i runs from 0 to 4000 and the fraction from exactly 0 to exactly
    // 1. Apart from rounding, a sample can never be nearer than the true closest point, so the
    // result errs only on the long side.
    for (int i = 0; i <= 4000; ++i) {
        Vector3 p = Vector3::LerpUnclamped(p0, p1, i / 4000.0f);
        best = std::min(best, (box.ClosestPoint(p) - p).magnitude());
    }
    return best;
}

TEST(Shape, CapsuleAgainstTurnedBoxMatchesSampledDistance) {
    // The fixed seed repeats the same cases on each run of a build. The standard leaves the
    // algorithm of the distributions open, so a case number may name another case under another
    // standard library.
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
        // The radius is cut by 2% because the sampled distance may be a little too long: a radius
        // of d itself could truly touch. The next check widens it by 2% and 0.001, so a real
        // contact is not missed by rounding.
        EXPECT_FALSE(Shape::Overlap(Shape::Capsule(p0, p1, d * 0.98f), box)) << "case " << i;
        EXPECT_TRUE(Shape::Overlap(Shape::Capsule(p0, p1, d * 1.02f + 1e-3f), box)) << "case " << i;
    }
    // Segments that enter or nearly touch the box are skipped above. Without this count the test
    // could pass having compared almost nothing.
    EXPECT_GT(checked, 100);
}

TEST(Shape, PenetrationPushesOutAlongTheShortestWay) {
    // The floor's top is at y = 0 and its underside at y = -1, which the depths below are measured
    // from.
    Shape floor = Shape::Box({0, -0.5f, 0}, Quaternion::identity(), {50, 0.5f, 50});
    // A sphere sunk 0.1 into the floor goes up by 0.1.
    auto p = Shape::Penetrate(Shape::Sphere({3, 0.4f, 1}, 0.5f), floor);
    ASSERT_TRUE(p);
    // The normal is the way the first shape must move to leave the second. The sphere's lowest
    // point is at 0.4 - 0.5 = -0.1, so it goes up by 0.1.
    EXPECT_NEAR(p->normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(p->depth, 0.1f, 1e-5f);
    // A capsule whose segment is inside the floor still leaves through the top.
    p = Shape::Penetrate(Shape::Capsule({0, -0.2f, -1}, {0, -0.2f, 1}, 0.3f), floor);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->normal.y, 1.0f, 1e-5f);
    // The segment is 0.2 below the top and the radius adds 0.3, giving 0.5. Leaving through the
    // underside would take 0.8 + 0.3 = 1.1, so the top is the shorter way.
    EXPECT_NEAR(p->depth, 0.5f, 1e-5f);
    // Box against box: the smaller overlap decides (0.2 along x against 0.9 along y).
    p = Shape::Penetrate(Shape::Box({0.8f, 0.1f, 0}, Quaternion::identity(), {0.5f, 0.5f, 0.5f}),
                         Shape::Box({0, 0, 0}, Quaternion::identity(), {0.5f, 0.5f, 0.5f}));
    ASSERT_TRUE(p);
    // The first box stands on the plus x side of the second, so it leaves that way. The half
    // extents add up to 1, and 1 - 0.8 leaves the depth of 0.2.
    EXPECT_NEAR(p->normal.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p->depth, 0.2f, 1e-5f);
    EXPECT_FALSE(Shape::Penetrate(Shape::Sphere({0, 2, 0}, 0.5f), floor));
}

TEST(Shape, RayEntryPointAndNormal) {
    // Each direction has length 1, so the distance is in world units from the origin. The normal
    // is that of the surface where the ray enters, facing back against the ray.
    struct Case {
        const char* name;
        Shape shape;
        Vector3 origin, direction;
        float distance;
        Vector3 normal;
    };
    // In the turned box row the corner nearest the ray's origin is at x = 5 - 1.4142 = 3.5858, at
    // height 0. The ray runs 0.2 higher and the face slopes at 45 degrees, so it enters 0.2 later,
    // at 3.7858. The rounded rows subtract the radius from the centre or segment: 10 - 2 = 8, and
    // 3 - 0.5 = 2.5.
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
        // The length limit must be kept to: a ray ending 0.01 before the surface finds nothing.
        // The reversed ray checks that a shape behind the origin is not reported with a negative
        // distance.
        EXPECT_FALSE(c.shape.Raycast(c.origin, c.direction, c.distance - 0.01f)) << c.name << " too short";
        EXPECT_FALSE(c.shape.Raycast(c.origin, -c.direction, 100)) << c.name << " behind";
    }
}

// The shortcuts for common pairs must answer exactly as the general paths do: the same overlap, and the
// same normal, depth and point to the bit.
bool SameBits(Vector3 a, Vector3 b) {
    // Comparing with == would accept 0.0 for -0.0 and would reject a NaN that both paths produce
    // alike. Comparing the bits settles both cases.
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

void ExpectSameAsGeneralPath(const Shape& a, const Shape& b, float margin, const std::string& name) {
    // The second round exchanges the two shapes through references, so a shortcut that is chosen
    // by the order of its arguments is tried from both sides.
    for (int swap = 0; swap < 2; ++swap) {
        const Shape& x = swap ? b : a;
        const Shape& y = swap ? a : b;
        std::string what = name + (swap ? " (swapped)" : "") + " margin " + std::to_string(margin);
        EXPECT_EQ(Shape::Overlap(x, y, margin), Shape::OverlapByGeneralPath(x, y, margin)) << what;
        auto fast = Shape::Penetrate(x, y, margin);
        auto general = Shape::PenetrateByGeneralPath(x, y, margin);
        auto apart = Shape::Separation(x, y, margin);
        // The values are read through the optionals further down, so all three must agree on
        // whether there is one. A failed ASSERT leaves only this helper: the caller goes on with
        // its next case, but the swapped round of this one is not run.
        ASSERT_EQ(fast.has_value(), general.has_value()) << what;
        ASSERT_EQ(apart.has_value(), general.has_value()) << what;
        if (!fast) continue;
        // Separation is held to the normal and depth only. The contact point is compared just
        // between Penetrate and its general path.
        EXPECT_TRUE(SameBits(apart->normal, general->normal)) << what;
        EXPECT_EQ(std::bit_cast<uint32_t>(apart->depth), std::bit_cast<uint32_t>(general->depth)) << what;
        EXPECT_TRUE(SameBits(fast->normal, general->normal)) << what;
        EXPECT_EQ(std::bit_cast<uint32_t>(fast->depth), std::bit_cast<uint32_t>(general->depth)) << what;
        EXPECT_TRUE(SameBits(fast->point, general->point)) << what;
    }
}

// Slides `b` along `dir` to where the general path's answer turns from overlap to apart, to the last bit,
// and compares there and a few floats either side, where any change in rounding would show.
void ExpectSameWhereTheyPart(const Shape& a, const Shape& b, Vector3 dir, float margin,
                             const std::string& name) {
    // Each position is made from a fresh copy of b, so rounding does not pile up over the many
    // moves and the same t gives the same shape again.
    auto moved = [&](float t) {
        Shape m = b;
        m.Translate(dir * t);
        return m;
    };
    // Throughout the search the pair overlaps at lo and is apart at hi. The check below sets this
    // up: a pair that starts apart, or still overlaps at 16, is left without any comparison.
    float lo = 0.0f, hi = 16.0f;
    if (!Shape::OverlapByGeneralPath(a, moved(lo), margin) ||
        Shape::OverlapByGeneralPath(a, moved(hi), margin))
        return;
    for (;;) {
        float mid = lo + (hi - lo) * 0.5f;
        // When lo and hi are neighbouring floats, the midpoint rounds to one of them and the
        // bracket cannot shrink further. A fixed tolerance would stop before the last bit.
        if (mid <= lo || mid >= hi) break;
        (Shape::OverlapByGeneralPath(a, moved(mid), margin) ? lo : hi) = mid;
    }
    float t = lo;
    // Steps back two floats from the last overlapping position. The five positions compared are
    // then two before it, that position itself, the first one apart, and one beyond. At t = 0 the
    // step back stays at 0.
    for (int i = 0; i < 2; ++i) t = std::nextafter(t, 0.0f);
    for (int i = 0; i < 5; ++i, t = std::nextafter(t, 16.0f))
        ExpectSameAsGeneralPath(a, moved(t), margin, name + " at the parting, step " + std::to_string(i));
}

// Rotations that leave a box on the world's axes: some give exact axes, some miss them by a rounding.
std::vector<Quaternion> AlignedTurns() {
    // The quarter turns make the box's own axes change places with the world's, so code that
    // paired the half extent x with world x regardless of the turn would be caught.
    return {Quaternion::identity(),      Quaternion(0, 0, 1, 0),       Quaternion(0, 1, 0, 0),
            Quaternion(1, 0, 0, 0),      Quaternion::Euler(0, 0, 90),  Quaternion::Euler(0, 90, 0),
            Quaternion::Euler(90, 0, 0), Quaternion::Euler(0, 180, 0), Quaternion::Euler(90, 0, 90)};
}

TEST(Shape, RoundedAgainstUprightBoxMatchesGeneralPath) {
    struct Case {
        const char* name;
        Shape rounded, box;
    };
    Shape unit = Shape::Box({0, 0, 0}, Quaternion::identity(), {0.5f, 0.5f, 0.5f});
    // With a half extent of zero the box's top and bottom faces fall together at y = 2.
    Shape flat = Shape::Box({1, 2, 3}, Quaternion::identity(), {0.5f, 0.0f, 0.5f});
    // Rows with these values ask only that both paths answer alike, not for a particular answer.
    // The huge segment is there for a similar reason: its coordinates are finite, but 3e19 squared
    // is about 9e38, beyond the largest float of about 3.4e38.
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"capsule standing on the top face", Shape::Capsule({0, 0.8f, 0}, {0, 2, 0}, 0.3f), unit},
        {"capsule end exactly on the face", Shape::Capsule({0, 0.5f, 0}, {0, 2, 0}, 0.3f), unit},
        {"capsule beside a face, touching", Shape::Capsule({0.8f, -2, 0}, {0.8f, 2, 0}, 0.3f), unit},
        {"capsule through the box", Shape::Capsule({0.1f, -3, 0.2f}, {0.1f, 3, 0.2f}, 0.3f), unit},
        {"capsule pointing down", Shape::Capsule({0.1f, 3, 0.2f}, {0.1f, -3, 0.2f}, 0.3f), unit},
        {"capsule inside", Shape::Capsule({0.1f, -0.2f, 0.2f}, {0.1f, 0.2f, 0.2f}, 0.1f), unit},
        {"capsule along x past a corner", Shape::Capsule({-2, 0.6f, 0.6f}, {2, 0.6f, 0.6f}, 0.2f), unit},
        {"capsule along z ending on a face", Shape::Capsule({0, 0, -3}, {0, 0, -0.5f}, 0.2f), unit},
        {"zero-length capsule", Shape::Capsule({0.7f, 0.7f, 0}, {0.7f, 0.7f, 0}, 0.3f), unit},
        {"sphere on a corner", Shape::Sphere({0.7f, 0.7f, 0.7f}, 0.35f), unit},
        {"sphere centred in the box", Shape::Sphere({0, 0, 0}, 0.2f), unit},
        {"negative zeros", Shape::Capsule({-0.0f, -0.5f, -0.0f}, {-0.0f, 0.5f, -0.0f}, 0.1f), unit},
        {"negative zeros on a flat box", Shape::Capsule({1, -0.0f, 3}, {1, 1, 3}, 0.2f), flat},
        {"through a flat box", Shape::Capsule({1.2f, -1, 3.1f}, {1.2f, 1, 3.1f}, 0.2f), flat},
        {"infinite end", Shape::Capsule({0, 0.6f, 0}, {0, inf, 0}, 0.3f), unit},
        {"infinite side", Shape::Capsule({inf, 0, 0}, {inf, 1, 0}, 0.3f), unit},
        {"nan end", Shape::Capsule({0, nan, 0}, {0, 1, 0}, 0.3f), unit},
        {"nan radius", Shape::Capsule({0, 0.6f, 0}, {0, 1, 0}, nan), unit},
        {"huge segment", Shape::Capsule({0, -3e19f, 0}, {0, 3e19f, 0}, 0.3f), unit},
        {"infinite box", Shape::Capsule({0, 0.6f, 0}, {0, 1, 0}, 0.3f),
         Shape::Box({0, 0, 0}, Quaternion::identity(), {inf, 0.5f, 0.5f})},
    };
    for (const auto& c : cases)
        for (float margin : {0.0f, 0.01f, 0.25f}) ExpectSameAsGeneralPath(c.rounded, c.box, margin, c.name);

    // Soldiers and spheres on a grid of 1/8, so that ends and sides fall exactly on faces often, against
    // boxes turned onto the world's axes.
    // Half of them off the grid, where the sums round.
    std::mt19937 rng(11);
    // A cell divided by 8 runs from -1.5 to 1.5 in steps that a float holds exactly, so sums of
    // them meet a face with no rounding. The distribution `u` covers the same range without that
    // property.
    std::uniform_int_distribution<int> cell(-12, 12), size(0, 6), axis(0, 2);
    std::uniform_real_distribution<float> u(-1.5f, 1.5f);
    auto grid = [&](bool exact) { return exact ? cell(rng) / 8.0f : u(rng); };
    for (const Quaternion& q : AlignedTurns()) {
        for (int i = 0; i < 600; ++i) {
            bool exact = i % 2 == 0;
            // A size of 0 makes the box flat along its own x axis, so thin boxes turn up among the
            // random ones too.
            Shape box = Shape::Box({grid(exact), grid(exact), grid(exact)}, q,
                                   {size(rng) / 8.0f, std::fabs(grid(exact)), 0.25f});
            // Only one coordinate of p1 is changed, which keeps the segment parallel to a world
            // axis. The length may be negative, so capsules point both ways, and every fifth one
            // has no length and is in effect a sphere.
            Vector3 p0{grid(exact), grid(exact), grid(exact)}, p1 = p0;
            float length = grid(exact);
            int k = axis(rng);
            (k == 0 ? p1.x : k == 1 ? p1.y : p1.z) += i % 5 == 0 ? 0.0f : length;
            float margin = i % 3 * 0.125f;
            ExpectSameAsGeneralPath(Shape::Capsule(p0, p1, std::fabs(grid(exact)) / 2), box, margin,
                                    "case " + std::to_string(i));
        }
    }
    // Upright capsules just off a box's edge, outside it across both other axes, where the three squared
    // excesses are summed and round.
    std::uniform_real_distribution<float> frac(0.0f, 1.0f);
    for (int i = 0; i < 3000; ++i) {
        Vector3 h{0.1f + frac(rng), 0.1f + frac(rng), 0.1f + frac(rng)};
        Shape box =
            Shape::Box({u(rng), u(rng), u(rng)}, i % 2 ? Quaternion::identity() : Quaternion(0, 0, 1, 0), h);
        float radius = 0.05f + frac(rng);
        // The two signs vary separately, so the capsules stand off all four upright edges of the
        // box.
        float sx = i % 4 < 2 ? 1.0f : -1.0f, sz = i % 3 ? 1.0f : -1.0f;
        // The start lies outside by up to 0.7 of the radius in both x and z. At the most that is
        // 0.7 times 1.4142, or 0.99 of the radius, so sideways the edge stays within reach. In y
        // it runs from -0.5 to 1.5 half heights, so some starts are above the top and add a third
        // excess.
        Vector3 p0 =
            box.center + Vector3(sx * (h.x + radius * frac(rng) * 0.7f), h.y * (2 * frac(rng) - 0.5f),
                                 sz * (h.z + radius * frac(rng) * 0.7f));
        Vector3 p1 = p0 + Vector3(0, h.y * 3 * (frac(rng) - 0.5f), 0);
        ExpectSameAsGeneralPath(Shape::Capsule(p0, p1, radius), box, i % 2 * 0.01f,
                                "edge case " + std::to_string(i));
    }
    // Soldiers and spheres slid off upright boxes every way, to where they part.
    for (int i = 0; i < 300; ++i) {
        Shape box =
            Shape::Box({u(rng), u(rng), u(rng)}, i % 2 ? Quaternion::identity() : Quaternion(0, 0, 1, 0),
                       {0.1f + frac(rng), 0.1f + frac(rng), 0.1f + frac(rng)});
        // The volume starts close to the box's centre so that most pairs overlap before the slide.
        // Any that do not are passed over by the helper.
        Vector3 c = box.center + Vector3(u(rng), u(rng), u(rng)) * 0.3f;
        float half = i % 3 == 0 ? 0.0f : frac(rng);
        Shape rounded =
            Shape::Capsule(c - Vector3(0, half, 0), c + Vector3(0, half, 0), 0.05f + frac(rng) * 0.5f);
        // Every fourth direction is level. The vector is normalized, so the helper's t is a
        // distance, and 16 is far more than these sizes need to part.
        Vector3 dir = Vector3(u(rng), u(rng) * (i % 4 == 0 ? 0.0f : 1.0f), u(rng)).normalized();
        ExpectSameWhereTheyPart(box, rounded, dir, i % 2 * 0.01f, "parting case " + std::to_string(i));
    }
    // Long volumes that reach a box with their far end, where start + run rounds away from the end itself.
    for (int i = 0; i < 300; ++i) {
        Shape box =
            Shape::Box({u(rng), u(rng), u(rng)}, i % 2 ? Quaternion::identity() : Quaternion(0, 0, 1, 0),
                       {0.1f + frac(rng), 0.1f + frac(rng), 0.1f + frac(rng)});
        Vector3 along = i % 3 == 0 ? Vector3::up() : i % 3 == 1 ? Vector3::right() : Vector3::forward();
        // The end is at most 0.05 from the box's centre on each axis, while the half extents are
        // at least 0.1. It therefore starts inside the box, and the slide always has an overlap to
        // begin from.
        Vector3 end = box.center + Vector3(u(rng), u(rng), u(rng)) * 0.05f;
        Shape rounded =
            Shape::Capsule(end - along * (4.0f + 5.0f * frac(rng)), end, 0.05f + frac(rng) * 0.3f);
        // The volume is drawn back the way it came, so its far end is the last part to leave and
        // decides where the two part.
        ExpectSameWhereTheyPart(box, rounded, along * -1.0f, i % 2 * 0.01f,
                                "far end case " + std::to_string(i));
    }
}

// The short way takes a rounded volume's ends into a turned box's frame four lanes at a time; every
// lane must round as the general path's dot products do, or pushes and touching answers drift.
TEST(Shape, RoundedAgainstTurnedBoxMatchesGeneralPath) {
    struct Case {
        const char* name;
        Shape rounded, box;
    };
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // Turned about all three axes, so none of the box's axes lies along a world axis and each dot
    // product has several terms to round.
    const Shape turned = Shape::Box({0.3f, -0.2f, 0.1f}, Quaternion::Euler(17, 33, -41), {0.5f, 0.25f, 1.0f});
    const Shape flat = Shape::Box({1, 0, -1}, Quaternion::Euler(0, 0, 25), {2.0f, 0.0f, 0.5f});
    const Case cases[] = {
        {"capsule through a turned box", Shape::Capsule({0.3f, -2, 0.1f}, {0.3f, 2, 0.1f}, 0.2f), turned},
        {"capsule lying along a face", Shape::Capsule({-1, 0.5f, 0.3f}, {1.5f, 0.45f, 0.2f}, 0.1f), turned},
        {"sphere near a corner", Shape::Sphere({0.9f, 0.6f, 1.2f}, 0.3f), turned},
        {"sphere far away", Shape::Sphere({9, 9, 9}, 0.3f), turned},
        {"capsule across a tilted flat box", Shape::Capsule({1, -1, -1}, {1.2f, 1, -0.9f}, 0.1f), flat},
        {"negative zeros", Shape::Capsule({-0.0f, -0.0f, -0.0f}, {-0.0f, 1, -0.0f}, 0.1f), flat},
        {"infinite end", Shape::Capsule({0.3f, 0.5f, 0.1f}, {0.3f, inf, 0.1f}, 0.2f), turned},
        {"nan end", Shape::Capsule({nan, 0.5f, 0.1f}, {0.3f, 1, 0.1f}, 0.2f), turned},
        {"huge segment", Shape::Capsule({-3e19f, 0, 0}, {3e19f, 0, 0}, 0.2f), turned},
    };
    for (const auto& c : cases)
        for (float margin : {0.0f, 0.01f}) ExpectSameAsGeneralPath(c.rounded, c.box, margin, c.name);
    // Arrows and soldiers against boxes turned every way, off any grid, where the sums round.
    std::mt19937 rng(23);
    std::uniform_real_distribution<float> u(-1.5f, 1.5f), angle(-180, 180), frac(0.0f, 1.0f);
    for (int i = 0; i < 2000; ++i) {
        Shape box =
            Shape::Box({u(rng), u(rng), u(rng)}, Quaternion::Euler(angle(rng), angle(rng), angle(rng)),
                       {0.05f + frac(rng), 0.05f + frac(rng), 0.05f + frac(rng)});
        Vector3 p0{u(rng), u(rng), u(rng)};
        // Every fourth volume has both ends in one place, which takes the zero-length segment
        // through the turned box's frame as well.
        Vector3 p1 = i % 4 == 0 ? p0 : p0 + Vector3(u(rng), u(rng), u(rng));
        ExpectSameAsGeneralPath(Shape::Capsule(p0, p1, 0.02f + frac(rng) * 0.4f), box, i % 3 * 0.01f,
                                "turned case " + std::to_string(i));
    }
}

// The pushes between soldiers take Separation in place of Penetrate: between rounded volumes too it must give
// the same normal and depth, to the bit, and none where Penetrate gives none.
TEST(Shape, RoundedPairsSeparateAsTheyPenetrate) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Shape a, b;
    };
    // In the second row the two segments are the same, so the difference between their closest
    // points is zero and gives no direction. Both functions must then settle on the same normal.
    const Case cases[] = {
        {"soldiers side by side", Shape::Capsule({0, 0.3f, 0}, {0, 1.5f, 0}, 0.3f),
         Shape::Capsule({0.45f, 0.3f, 0.1f}, {0.45f, 1.5f, 0.1f}, 0.3f)},
        {"one standing in the other", Shape::Capsule({0, 0.3f, 0}, {0, 1.5f, 0}, 0.3f),
         Shape::Capsule({0, 0.3f, 0}, {0, 1.5f, 0}, 0.3f)},
        {"arrow across a soldier", Shape::Capsule({-1, 1, 0.1f}, {1, 1.2f, 0.1f}, 0.05f),
         Shape::Capsule({0, 0.3f, 0}, {0, 1.5f, 0}, 0.3f)},
        {"spheres apart", Shape::Sphere({0, 0, 0}, 0.5f), Shape::Sphere({2, 0, 0}, 0.5f)},
        {"nan end", Shape::Capsule({nan, 0, 0}, {0, 1, 0}, 0.3f), Shape::Sphere({0, 0, 0}, 0.5f)},
    };
    std::mt19937 rng(31);
    std::uniform_real_distribution<float> u(-1, 1);
    // The fixed rows and the random pairs are gathered in one list so that both pass through the
    // same comparison.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    for (int i = 0; i < 500; ++i) {
        Vector3 c{u(rng), u(rng) * 0.2f, u(rng)};
        all.push_back(
            {"random pair", Shape::Capsule(c, c + Vector3(0, 1.2f, 0), 0.3f),
             Shape::Capsule({0, 0, 0}, {u(rng) * 0.3f, 1.2f, u(rng) * 0.3f}, 0.1f + std::fabs(u(rng)))});
    }
    for (const auto& c : all) {
        for (float margin : {0.0f, 0.02f}) {
            auto pen = Shape::Penetrate(c.a, c.b, margin);
            auto sep = Shape::Separation(c.a, c.b, margin);
            // Must come before the values are read, as one of the two could be empty. Standing in
            // the test body, a failure here ends the whole test, unlike the ASSERT in the shared
            // helper.
            ASSERT_EQ(pen.has_value(), sep.has_value()) << c.name;
            if (!pen) continue;
            EXPECT_TRUE(SameBits(pen->normal, sep->normal)) << c.name;
            EXPECT_EQ(std::bit_cast<uint32_t>(pen->depth), std::bit_cast<uint32_t>(sep->depth)) << c.name;
        }
    }
}

TEST(Shape, BoxesMatchGeneralPath) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> cell(-8, 8), size(0, 6);
    std::uniform_real_distribution<float> angle(-30, 30);
    auto grid = [&] { return cell(rng) / 8.0f; };
    const std::vector<Quaternion> aligned = AlignedTurns();
    for (int i = 0; i < 4000; ++i) {
        // There are nine turns, so i % 9 goes through them all. For the second box i / 3 is used,
        // because where i % 3 is 0 the index i % 9 would only ever be 0, 3 or 6.
        Quaternion qa = aligned[i % aligned.size()];
        // Against a box on the axes, a javelin turned about z, or one turned every way.
        Quaternion qb = i % 3 == 0   ? aligned[(i / 3) % aligned.size()]
                        : i % 3 == 1 ? Quaternion::Euler(0, 0, angle(rng))
                                     : Quaternion::Euler(angle(rng), angle(rng), angle(rng));
        // Each half extent may be 0, so the first box can be a plate, a line or a single point.
        Shape a =
            Shape::Box({grid(), grid(), grid()}, qa, {size(rng) / 8.0f, size(rng) / 8.0f, size(rng) / 8.0f});
        Shape b = Shape::Box({grid(), grid(), grid()}, qb, {0.3f, 0.04f + size(rng) / 16.0f, 0.04f});
        ExpectSameAsGeneralPath(a, b, i % 4 == 0 ? 0.0f : (i % 4) * 0.01f, "box case " + std::to_string(i));
    }
    // Off the grid and slid apart to the last bit, along the world's axes and every way.
    std::uniform_real_distribution<float> u(-1, 1);
    for (int i = 0; i < 600; ++i) {
        Vector3 h{0.1f + std::fabs(u(rng)), 0.1f + std::fabs(u(rng)), 0.1f + std::fabs(u(rng))};
        Shape a = Shape::Box({u(rng), u(rng), u(rng)}, aligned[i % aligned.size()], h);
        Quaternion qb = i % 3 == 0   ? aligned[(i / 3) % aligned.size()]
                        : i % 3 == 1 ? Quaternion::Euler(0, 0, angle(rng))
                                     : Quaternion::Euler(angle(rng), angle(rng), angle(rng));
        // Both boxes share a centre, so they overlap at the start of the slide and the search for
        // the parting has its lower end.
        Shape b = Shape::Box(a.center, qb, {0.3f, 0.04f + std::fabs(u(rng)), 0.04f});
        // Odd cases go in a random direction. Among the even ones i % 8 is 0 for right, 2 for up,
        // and 4 or 6 for forward, which slides along the world's axes.
        Vector3 dir = i % 2 ? Vector3(u(rng), u(rng), u(rng)).normalized()
                            : (i % 8 < 2   ? Vector3::right()
                               : i % 8 < 4 ? Vector3::up()
                                           : Vector3::forward());
        ExpectSameWhereTheyPart(a, b, dir, i % 4 * 0.01f, "parting case " + std::to_string(i));
    }
    const float inf = std::numeric_limits<float>::infinity();
    Shape unit = Shape::Box({0, 0, 0}, Quaternion::identity(), {0.5f, 0.5f, 0.5f});
    // The centres are 1 apart and the half extents add up to exactly 1, all without rounding, so
    // the paths must agree on whether bare contact counts.
    ExpectSameAsGeneralPath(unit, Shape::Box({1, 0, 0}, Quaternion::identity(), {0.5f, 0.5f, 0.5f}), 0.0f,
                            "touching faces");
    // Infinity times a zero axis component is NaN, and comparisons with NaN are false, so a test
    // written the other way round in a shortcut could give a different answer here.
    ExpectSameAsGeneralPath(unit, Shape::Box({inf, 0, 0}, Quaternion::identity(), {0.5f, 0.5f, 0.5f}), 0.0f,
                            "infinitely far");
    ExpectSameAsGeneralPath(unit, Shape::Box({0, 0, 0}, Quaternion::identity(), {inf, 0.5f, 0.5f}), 0.0f,
                            "infinite box");
}

}  // namespace
