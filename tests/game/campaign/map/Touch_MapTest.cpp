// The map camera in the real map scene: where it starts, how one finger drags and two pinch, the
// wheel, and the bounds that hold the view inside the map, also while the game is frozen.
#include <gtest/gtest.h>

#include "MapSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/campaign/map/Touch_Map.h"

namespace maptest {
namespace {

using game::Touch_Map;

class Touch_MapTest : public MapSceneTest {
  protected:
    // Asks for the main camera on each call, so after a second LoadMap it gives the camera of the
    // new scene. The zoom limits are read from Camera() instead.
    engine::Camera& Cam() const { return *engine::Camera::main(); }
    // Two fingers closing (zoom out) or spreading (zoom in) by `pixels` each frame.
    void Pinch(float pixels, int frames) {
        // The fingers land 200 pixels apart, evenly about x = 640, which matches the starting gap
        // below.
        engine::Input::PushTouch(0, engine::TouchPhase::Began, {540, 360});
        engine::Input::PushTouch(1, engine::TouchPhase::Began, {740, 360});
        Step();
        float gap = 200;
        for (int i = 0; i < frames; ++i) {
            // A positive `pixels` closes the gap and a negative one opens it. Pinch(3, 60) ends at
            // 200 - 180 = 20, so the fingers never cross; Pinch(-3, 60) ends at 380.
            gap -= pixels;
            engine::Input::PushTouch(0, engine::TouchPhase::Moved, {640 - gap / 2, 360});
            engine::Input::PushTouch(1, engine::TouchPhase::Moved, {640 + gap / 2, 360});
            Step();
        }
        // Both fingers lift where they last were and a frame runs, so that the next gesture starts
        // with no touch left over.
        engine::Input::PushTouch(0, engine::TouchPhase::Ended, {640 - gap / 2, 360});
        engine::Input::PushTouch(1, engine::TouchPhase::Ended, {640 + gap / 2, 360});
        Step();
    }
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
        engine::Input::PushTouch(0, engine::TouchPhase::Began, from);
        Step();
        // Counting from 1 makes the last move land exactly on `to`: 700 to 600 in 4 frames passes
        // 675, 650, 625 and 600.
        for (int i = 1; i <= frames; ++i) {
            engine::Input::PushTouch(0, engine::TouchPhase::Moved,
                                     from + (to - from) * (static_cast<float>(i) / frames));
            Step();
        }
        engine::Input::PushTouch(0, engine::TouchPhase::Ended, to);
        Step();
    }
};

TEST_F(Touch_MapTest, FromTheCampTheMapOpensAtItsInitialPlace) {
    Touch_Map::ResetCameraPosition();
    LoadMap();
    Step(3);
    EXPECT_EQ(Cam().transform().position(), (engine::Vector3{10, 1, -100}));
}

TEST_F(Touch_MapTest, AfterABattleTheMapOpensWhereTheCityWasTapped) {
    Touch_Map::ResetCameraPosition();
    LoadMap();
    Cam().transform().SetPosition({8, 2, -100});
    Step();
    TapCity(1);
    EXPECT_EQ(Touch_Map::LastPositionCamera, (engine::Vector3{8, 2, -100}));
    // No step follows this load, so the stored place must already be applied when the scene has
    // loaded.
    LoadMap();
    EXPECT_EQ(Cam().transform().position(), (engine::Vector3{8, 2, -100}));
}

TEST_F(Touch_MapTest, TheMapFollowsTheFingerFasterWhenZoomedOut) {
    Touch_Map::ResetCameraPosition();
    LoadMap();
    const float x0 = Cam().transform().position().x;
    Drag({700, 360}, {600, 360}, 4);
    const float nearStep = Cam().transform().position().x - x0;
    EXPECT_GT(nearStep, 0.0f);  // the finger went left: the view goes right
    Cam().orthographicSize = Camera().zoomMax;
    // Starting from x = 0 makes the final x the distance moved, which can be compared directly
    // with nearStep.
    Cam().transform().SetPosition({0, 0, -100});
    Drag({700, 360}, {600, 360}, 4);
    EXPECT_GT(Cam().transform().position().x, nearStep);
}

TEST_F(Touch_MapTest, PinchingAndTheWheelStayWithinTheZoomBounds) {
    LoadMap();
    Pinch(3, 60);  // closing: zoom out, far past the top
    EXPECT_FLOAT_EQ(Cam().orthographicSize, Camera().zoomMax);
    Pinch(-3, 60);
    EXPECT_FLOAT_EQ(Cam().orthographicSize, Camera().zoomMin);
    // A negative scroll zooms out. 50 notches overshoot the limit, and the single positive notch
    // after it must bring the size back under zoomMax.
    engine::Input::PushScroll({0, -50});
    Step();
    EXPECT_FLOAT_EQ(Cam().orthographicSize, Camera().zoomMax);
    engine::Input::PushScroll({0, 1});
    Step();
    EXPECT_LT(Cam().orthographicSize, Camera().zoomMax);
}

TEST_F(Touch_MapTest, AViewWiderThanTheMapIsHeldByItsLeftAndTopEdges) {
    LoadMap();
    // The upper limit is raised first, or the size of 30 set next could be cut back to it.
    Camera().zoomMax = 40;
    Cam().orthographicSize = 30;  // 106 x 60 world units on a 16:9 screen
    Cam().transform().SetPosition({5, 5, -100});
    Step();
    const engine::Vector3 bottomLeft = Cam().ScreenToWorldPoint({0, 0, Cam().nearClipPlane});
    const engine::Vector3 topRight =
        Cam().ScreenToWorldPoint({static_cast<float>(Cam().pixelWidth()),
                                  static_cast<float>(Cam().pixelHeight()), Cam().nearClipPlane});
    // Such a view cannot respect all four edges at once, so the test fixes which ones win: left
    // and top.
    EXPECT_NEAR(bottomLeft.x, -Touch_Map::kMapHalfWidth, 1e-3f);
    EXPECT_NEAR(topRight.y, Touch_Map::kMapHalfHeight, 1e-3f);
}

TEST_F(Touch_MapTest, AFrozenGameNeitherDragsNorZoomsButTheBoundsStillHold) {
    LoadMap();
    engine::Time::SetTimeScale(0);
    const float size = Cam().orthographicSize;
    // The view sits at the centre, where the bounds have no reason to move it, so an x other than
    // 0 could only come from the drag.
    Cam().transform().SetPosition({0, 0, -100});
    Drag({700, 360}, {500, 360}, 4);
    Pinch(3, 10);
    EXPECT_EQ(Cam().transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(Cam().orthographicSize, size);
    // x = 30 is set directly, past the bound, and one frozen frame must pull it back below 19.4.
    Cam().transform().SetPosition({30, 0, -100});
    Step();
    EXPECT_LT(Cam().transform().position().x, 19.4f);
}

}  // namespace
}  // namespace maptest
