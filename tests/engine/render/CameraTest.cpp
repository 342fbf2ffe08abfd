/*
 * Checks camera coordinate conversions, picking rays and main-camera selection against a fixed
 * 1280x720 screen. The fixture installs that screen as the current graphics before each test body,
 * and the tests build cameras through one helper, so the expected pixels follow from its lens
 * values and the screen size. Conversions are checked by round trip and against hand-derived
 * frustum edges, rays against points unprojected at several depths.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class CameraTest : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Graphics::SetCurrent(&screen);
    }
    void TearDown() override {
        // The current graphics points at a member of this fixture, so it is cleared before the
        // fixture and its screen are destroyed.
        Graphics::SetCurrent(nullptr);
        EngineTest::TearDown();
    }
    Camera* MakeCamera(bool ortho, Vector3 pos, Vector3 euler) {
        GameObject* g = GameObject::Create("Camera");
        g->transform().SetPosition(pos);
        g->transform().SetEulerAngles(euler);
        Camera* c = g->AddComponent<Camera>();
        c->orthographic = ortho;
        // Both lens values are set whatever the projection. The edge test relies on them: it uses
        // half of 50 degrees and the half-height 7 directly.
        c->fieldOfView = 50;
        c->orthographicSize = 7;
        return c;
    }
    NullGraphics screen{1280, 720};
};

void ExpectNear(Vector3 a, Vector3 b, float eps, const char* what) {
    // EXPECT rather than ASSERT, so one failure still reports the other axes.
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

struct Pose {
    Vector3 position, euler;
};

TEST_F(CameraTest, WorldScreenWorldRoundTripsForBothProjections) {
    const Pose poses[] = {{{0, 0, -10}, {0, 0, 0}}, {{3, 12, -20}, {35, 20, 0}}, {{-5, 2, 4}, {10, 200, 15}}};
    const Vector3 points[] = {{0, 0, 0}, {4, -2, 6}, {-3, 5, 1.5f}};
    for (bool ortho : {false, true}) {
        for (const Pose& pose : poses) {
            Camera* cam = MakeCamera(ortho, pose.position, pose.euler);
            for (Vector3 p : points) {
                Vector3 s = cam->WorldToScreenPoint(p);
                // z is the distance in front of the camera, along its forward.
                EXPECT_NEAR(s.z, Vector3::Dot(p - pose.position, cam->transform().forward()), 1e-3f);
                // The tolerance is in world units here, but in pixels for the viewport to screen
                // check below.
                ExpectNear(cam->ScreenToWorldPoint(s), p, 2e-3f, ortho ? "orthographic" : "perspective");
                Vector3 vp = cam->WorldToViewportPoint(p);
                ExpectNear(cam->ViewportToWorldPoint(vp), p, 2e-3f, "viewport");
                ExpectNear(cam->ViewportToScreenPoint(vp), s, 1e-2f, "viewport to screen");
            }
            Destroy(&cam->gameObject());
            Step();
        }
    }
}

TEST_F(CameraTest, FrustumEdgesLandOnTheScreenEdges) {
    Camera* persp = MakeCamera(false, {0, 0, 0}, {0, 0, 0});
    // Half the view height at depth 10: tan(25°) * 10 is about 4.66. Times the aspect 16:9 the
    // half-width is about 8.29, so (8.29, 4.66, 10) must land on pixel (1280, 720).
    float half = std::tan(25.0f * Mathf::Deg2Rad) * 10.0f;
    Vector3 topRight = persp->WorldToScreenPoint({half * 1280.0f / 720.0f, half, 10});
    EXPECT_NEAR(topRight.x, 1280, 0.05f);
    EXPECT_NEAR(topRight.y, 720, 0.05f);
    Vector3 centre = persp->WorldToScreenPoint({0, 0, 3});
    EXPECT_NEAR(centre.x, 640, 1e-3f);
    EXPECT_NEAR(centre.y, 360, 1e-3f);

    Camera* ortho = MakeCamera(true, {0, 0, 0}, {0, 0, 0});
    // Orthographic size is a half-height, so y = -7 is the bottom edge, pixel 0, and depth 50 has
    // no effect on it.
    Vector3 corner = ortho->WorldToScreenPoint({7 * 1280.0f / 720.0f, -7, 50});
    EXPECT_NEAR(corner.x, 1280, 0.05f);
    EXPECT_NEAR(corner.y, 0, 0.05f);
    // A resized screen changes the aspect.
    screen.SetSize(1000, 1000);
    EXPECT_NEAR(ortho->WorldToScreenPoint({7, 7, 1}).x, 1000, 0.05f);
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndGoThroughThePoint) {
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera(ortho, {2, 8, -6}, {40, -30, 0});
        Vector3 fwd = cam->transform().forward();
        Ray centre = cam->ScreenPointToRay({640, 360, 0});
        ExpectNear(centre.direction, fwd, 1e-4f, "centre ray along forward");
        ExpectNear(centre.origin, Vector3{2, 8, -6} + fwd * cam->nearClipPlane, 1e-3f, "near plane");
        Ray viewportCentre = cam->ViewportPointToRay({0.5f, 0.5f, 0});
        ExpectNear(viewportCentre.direction, fwd, 1e-4f, "viewport centre ray");

        // Any other ray passes through the points under that screen position at every depth.
        Ray r = cam->ScreenPointToRay({100, 650, 0});
        EXPECT_NEAR(r.direction.magnitude(), 1.0f, 1e-5f);
        for (float depth : {1.0f, 10.0f, 40.0f}) {
            Vector3 target = cam->ScreenToWorldPoint({100, 650, depth});
            // Depth is measured along the camera's forward, not along the ray, so it can't be
            // passed to GetPoint. Projecting onto the unit direction gives the distance to the
            // ray's closest point, which must coincide with the target.
            float along = Vector3::Dot(target - r.origin, r.direction);
            ExpectNear(r.GetPoint(along), target, 2e-3f, "on the ray");
        }
        Destroy(&cam->gameObject());
        Step();
    }
}

TEST_F(CameraTest, MainIsTheEnabledTaggedCameraWithTheLowestDepth) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = MakeCamera(false, {}, {});
    Camera* b = MakeCamera(false, {}, {});
    Camera* untagged = MakeCamera(false, {}, {});
    a->gameObject().SetTag(Camera::kMainCameraTag);
    b->gameObject().SetTag(Camera::kMainCameraTag);
    a->depth = 2;
    b->depth = 1;
    // The lowest depth of the three goes to the untagged camera, so a lookup that ignored the tag
    // would return it instead of b.
    untagged->depth = -1;
    EXPECT_EQ(Camera::main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), a);
    a->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    auto all = Camera::allCameras();
    // ASSERT stops the test before the indexing below could read past the end.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], untagged);
    b->SetEnabled(true);
    all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u);
    // The untagged camera (depth -1) comes before b (depth 1) although b was created first.
    EXPECT_EQ(all[0], untagged);
    EXPECT_EQ(all[1], b);
}

}  // namespace
