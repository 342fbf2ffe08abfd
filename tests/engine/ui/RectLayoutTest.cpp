/*
 * Checks where rectangles end up on the screen when they are placed through anchors, pivots,
 * offsets and size deltas. Most tests build a 1280 x 720 canvas, hang rects under it or under each
 * other, and compare either the layout values or the corners of the drawn quad with numbers worked
 * out by hand. Screen coordinates start at the bottom left with y up. The expected corners equal
 * canvas units as long as the canvas scale is 1, and the resolution tests cover other scales.
 * Later tests change the same rects through their transforms, by moving, reparenting, rotating and
 * scaling, and check that layout and transform still agree.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using namespace engine;

namespace {

class RectLayout : public uitest::UiTest {
  protected:
    // Null until MakeCanvas runs, so a test that uses it must call that first. The scaler test
    // does without it, because it needs a new canvas for each screen size.
    Canvas* canvas = nullptr;
    void MakeCanvas() { canvas = &UiFactory::CreateCanvas("Canvas", {1280, 720}, 0.5f); }
    RectTransform& NewRect(GameObject& parent) { return UiFactory::CreateRect(parent, "r"); }
};

// Corner 0 is the local bottom-left and corner 2 the local top-right. Comparing these two settles
// the whole quad only while it is an upright rectangle.
void ExpectCorners(const ScreenQuad& q, Vector2 bl, Vector2 tr) {
    EXPECT_NEAR(q.p[0].x, bl.x, 1e-3f);
    EXPECT_NEAR(q.p[0].y, bl.y, 1e-3f);
    EXPECT_NEAR(q.p[2].x, tr.x, 1e-3f);
    EXPECT_NEAR(q.p[2].y, tr.y, 1e-3f);
}

TEST_F(RectLayout, ScalerMatchesReferenceResolutionOnEachScreen) {
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {
        {1280, 720, 0.5f, 1.0f},
        {1920, 1080, 0.5f, 1.5f},
        {1920, 1080, 0.0f, 1.5f},
        {1920, 1200, 0.0f, 1.5f},                          // width only
        {1920, 1200, 1.0f, 1200.0f / 720.0f},              // height only
        {1920, 1200, 0.5f, std::sqrt(1.5f * 1200 / 720)},  // between, in log space
    };
    for (auto& c : cases) {
        SetScreen(c.w, c.h);
        auto& cv = UiFactory::CreateCanvas("c", {1280, 720}, c.match);
        // At 1920 x 1200 the width ratio is 1.5 and the height ratio about 1.667; a match of 0.5
        // gives their geometric mean, sqrt(2.5), about 1.581.
        EXPECT_NEAR(cv.scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        // The canvas rect is measured in canvas units, so size times scale must give back the
        // screen. At 1920 x 1200 matched on width it is 1280 x 800, taller than the reference.
        Vector2 size = RectTransform::Of(cv.gameObject()).size();
        EXPECT_NEAR(size.x * c.scale, c.w, 1e-2f);
        EXPECT_NEAR(size.y * c.scale, c.h, 1e-2f);
    }
}

TEST_F(RectLayout, AnchoredCornerStretchAndPivotAtTwoResolutions) {
    MakeCanvas();
    // Top-right corner, 10 in and 20 down, 200 x 100.
    RectTransform& corner = NewRect(canvas->gameObject());
    // The expected corners hold only if the pivot sits at the anchor too: the rect's own top-right
    // corner lands at (1280 - 10, 720 - 20) = (1270, 700).
    corner.Place({1, 1}, {-10, -20}, {200, 100});
    // Stretched with offsets.
    RectTransform& stretch = NewRect(canvas->gameObject());
    stretch.SetAnchors({0, 0}, {1, 1});
    stretch.SetOffsetMin({10, 20});
    stretch.SetOffsetMax({-30, -40});
    // Centred anchors with a bottom-left pivot: the rectangle grows up and right from the centre.
    RectTransform& pivoted = NewRect(canvas->gameObject());
    pivoted.SetPivot({0, 0});
    pivoted.SetSizeDelta({100, 50});

    // With stretched anchors the size delta is offsetMax minus offsetMin: -30 - 10 = -40 and -40 -
    // 20 = -60. Added to the 1280 x 720 parent, that gives 1240 x 660.
    EXPECT_EQ(stretch.sizeDelta(), (Vector2{-40, -60}));
    EXPECT_EQ(stretch.size(), (Vector2{1240, 660}));
    ExpectCorners(QuadOf(corner), {1070, 600}, {1270, 700});
    ExpectCorners(QuadOf(stretch), {10, 20}, {1250, 680});
    ExpectCorners(QuadOf(pivoted), {640, 360}, {740, 410});

    SetScreen(1920, 1080);
    // This canvas existed before the screen changed, so a frame is run before its rects are read
    // again.
    Step();
    // Same layout in canvas units, scaled by 1.5 on the screen.
    EXPECT_EQ(stretch.size(), (Vector2{1240, 660}));
    EXPECT_EQ(corner.anchoredPosition(), (Vector2{-10, -20}));
    ExpectCorners(QuadOf(corner), {1605, 900}, {1905, 1050});
    ExpectCorners(QuadOf(stretch), {15, 30}, {1875, 1020});
    ExpectCorners(QuadOf(pivoted), {960, 540}, {1110, 615});
}

TEST_F(RectLayout, NestedRectsFollowTheParentRect) {
    MakeCanvas();
    RectTransform& panel = NewRect(canvas->gameObject());
    panel.SetPivot({0, 0});
    panel.SetSizeDelta({400, 300});
    // Top-centre of the panel, hanging 10 below its top edge.
    RectTransform& title = NewRect(panel.gameObject());
    title.Place({0.5f, 1}, {0, -10}, {100, 50});
    // Lower half of the panel, 10 narrower on each side and 10 taller than the half.
    RectTransform& lower = NewRect(panel.gameObject());
    lower.SetAnchors({0, 0}, {1, 0.5f});
    // The pivot is central, so the size delta is shared evenly between opposite sides: half of
    // (-20, 10) moves the left and right edges in by 10 and the bottom and top edges out by 5.
    lower.SetSizeDelta({-20, 10});

    ExpectCorners(QuadOf(title), {790, 600}, {890, 650});
    EXPECT_EQ(lower.size(), (Vector2{380, 160}));
    ExpectCorners(QuadOf(lower), {650, 355}, {1030, 515});
    EXPECT_EQ(lower.offsetMin(), (Vector2{10, -5}));
    EXPECT_EQ(lower.offsetMax(), (Vector2{-10, 5}));

    // The parent grows: stretched children follow, anchored ones keep their anchored position.
    panel.SetSizeDelta({600, 300});
    // The panel grows to the right from its bottom-left pivot, so its centre moves from x = 840 to
    // 940 and the title moves 100 with it.
    ExpectCorners(QuadOf(title), {890, 600}, {990, 650});
    EXPECT_EQ(title.anchoredPosition(), (Vector2{0, -10}));
    EXPECT_EQ(lower.size(), (Vector2{580, 160}));
}

TEST_F(RectLayout, SetSizeWithCurrentAnchorsAndAnchoredPosition3D) {
    MakeCanvas();
    RectTransform& r = NewRect(canvas->gameObject());
    r.SetAnchors({0, 0}, {0.5f, 1});
    r.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    // The anchors span half the canvas width, 640, so a width of 100 needs a negative delta of
    // -540.
    EXPECT_EQ(r.sizeDelta().x, 100 - 640);
    EXPECT_EQ(r.size().x, 100);
    r.SetAnchoredPosition3D({5, 6, 7});
    EXPECT_EQ(r.anchoredPosition3D(), (Vector3{5, 6, 7}));
    EXPECT_EQ(r.transform().localPosition().z, 7);
}

TEST_F(RectLayout, TransformMovesReadBackAsAnchoredPosition) {
    MakeCanvas();
    RectTransform& r = NewRect(canvas->gameObject());
    r.Place({1, 0}, {-50, 50}, {20, 20});
    Vector3 p = r.transform().position();
    // A tween moving the object by its world position.
    r.transform().SetPosition(p + Vector3{-100, 30, 0});
    // The anchored position is derived from the moved transform: (-50, 50) plus (-100, 30).
    EXPECT_EQ(r.anchoredPosition(), (Vector2{-150, 80}));
}

TEST_F(RectLayout, ReparentingKeepsLayoutOrWorldPose) {
    MakeCanvas();
    RectTransform& a = NewRect(canvas->gameObject());
    a.Place({0, 0}, {100, 100}, {200, 200});
    RectTransform& b = NewRect(canvas->gameObject());
    b.Place({1, 1}, {-100, -100}, {200, 200});
    RectTransform& item = NewRect(a.gameObject());
    item.Place({0, 0}, {10, 10}, {20, 20});
    // Keeping the local pose keeps the layout: the same spot of the new parent.
    item.transform().SetParent(&b.transform(), false);
    EXPECT_EQ(item.anchoredPosition(), (Vector2{10, 10}));
    ExpectCorners(QuadOf(item), {990, 430}, {1010, 450});  // b spans (980, 420) to (1180, 620)
    // Keeping the world pose keeps it where it is on the screen.
    Vector2 before = Center(item);
    item.transform().SetParent(&a.transform(), true);
    Vector2 after = Center(item);
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    // The item's corner stays at (990, 430) on the screen, and measured from a's corner at (100,
    // 100) that is (890, 330).
    EXPECT_EQ(item.anchoredPosition(), (Vector2{890, 330}));
}

TEST_F(RectLayout, TemplateInstantiatedUnderAParentLaysOutInIt) {
    MakeCanvas();
    RectTransform& panel = NewRect(canvas->gameObject());
    panel.Place({0, 0}, {100, 50}, {300, 200});
    Resources::RegisterTemplate("UI/Item", [](GameObject& root) {
        RectTransform::Of(root).Place({0, 1}, {5, -5}, {40, 30});
        root.AddComponent<Image>();
    });
    GameObject* item = Instantiate(Resources::Load("UI/Item"), &panel.transform());
    ASSERT_NE(item, nullptr);
    // The panel's top-left corner is at (100, 250), so the item's own top-left is at (105, 245)
    // and it extends 40 right and 30 down.
    ExpectCorners(QuadOf(RectTransform::Of(*item)), {105, 215}, {145, 245});
}

TEST_F(RectLayout, RotationAboutYDrawsAsCosineWidthAndMirrors) {
    MakeCanvas();
    RectTransform& card = NewRect(canvas->gameObject());
    card.SetSizeDelta({200, 100});
    struct Case {
        float degrees, width;
        bool mirrored;
    } cases[] = {{0, 200, false}, {60, 100, false}, {90, 0, false}, {120, 100, true}, {180, 200, true}};
    for (auto& c : cases) {
        card.transform().SetLocalEulerAngles({0, c.degrees, 0});
        ScreenQuad q = QuadOf(card);
        float width = q.p[3].x - q.p[0].x;  // local right minus local left
        EXPECT_NEAR(std::fabs(width), c.width, 1e-2f) << c.degrees;
        // Edge-on, the width is zero up to rounding and its sign means nothing, so mirroring is
        // checked only for the other angles.
        if (c.width > 0) {
            EXPECT_EQ(width < 0, c.mirrored) << c.degrees;
        }
        // The height stays 100 at every angle, so the turn is drawn without perspective.
        EXPECT_NEAR(q.p[1].y - q.p[0].y, 100, 1e-3f);
        EXPECT_NEAR(q.FromUnit({0.5f, 0.5f}).x, 640, 1e-2f);
    }
    // Turned away or edge-on, it takes no pointer; facing again, it does.
    card.gameObject().AddComponent<Image>();
    card.transform().SetLocalEulerAngles({0, 180, 0});
    // The point is the card's centre, which lies on the pivot and stays inside the quad at 180
    // degrees, so the miss comes from the facing and not from the position.
    EXPECT_FALSE(EventSystem::RaycastAll({640, 360}).size());
    card.transform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(EventSystem::RaycastAll({640, 360}).size());
    card.transform().SetLocalEulerAngles({0, 20, 0});
    EXPECT_EQ(EventSystem::RaycastAll({640, 360}).size(), 1u);
}

TEST_F(RectLayout, ScaleAndZRotation) {
    MakeCanvas();
    RectTransform& r = NewRect(canvas->gameObject());
    r.SetSizeDelta({100, 40});
    r.transform().SetLocalScale({2, 0.5f, 1});
    // Scaling works about the central pivot: 100 x 40 becomes 200 x 20, still centred on (640,
    // 360).
    ExpectCorners(QuadOf(r), {540, 350}, {740, 370});
    r.transform().SetLocalScale({1, 1, 1});
    r.transform().SetLocalEulerAngles({0, 0, 90});
    ScreenQuad q = QuadOf(r);
    // A quarter turn counter-clockwise: the local bottom-left lands at the lower right.
    EXPECT_NEAR(q.p[0].x, 660, 1e-3f);
    // From the centre the corner is at (-50, -20); the quarter turn takes (x, y) to (-y, x),
    // giving (20, -50) and so (660, 310).
    EXPECT_NEAR(q.p[0].y, 310, 1e-3f);
}

}  // namespace
