/*
 * Draws small UI scenes and inspects the recorded result: the geometry, texts, clip rects and
 * order of calls that DrawFrame returns. The fixture supplies a canvas with one image of known
 * size, and the tests change its properties, draw again and compare pixels, colours or texture
 * coordinates with values worked out by hand. Text layout is checked through the measuring calls
 * instead, without drawing. A value read through DrawFrame belongs to the frame just drawn, so a
 * change to an element shows after the next call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

using namespace engine;

namespace {

class ImageAndTextDraw : public uitest::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &UiFactory::CreateCanvas("Canvas");
        image = &UiFactory::CreateImage(canvas->gameObject(), "Fill");
        // Gives the image the pixel rect x 100 to 300, y 100 to 200 on the default screen. The
        // expected bounds in the tests below are built on these numbers.
        image->rectTransform().Place({0, 0}, {100, 100}, {200, 100});
    }
    Canvas* canvas = nullptr;
    Image* image = nullptr;
};

TEST_F(ImageAndTextDraw, FillAmountsCoverTheirShareOfTheRect) {
    using M = Image::FillMethod;
    struct Case {
        M method;
        int origin;
        bool clockwise;
        // The expected part of the area, stated apart from the amount that is set. Radial angles
        // follow the rect's proportions: an eighth of the 360 fill ends exactly at the corner, a
        // triangle of 100 * 50 / 2 = 2500, which is 0.125 of 20000. A true 45 degrees would cover
        // just 1250.
        float amount, share;
        Rect bounds;  // of what is drawn, in pixels
    } cases[] = {
        {M::Horizontal, Image::Left, true, 0.3f, 0.3f, {100, 100, 60, 100}},
        {M::Horizontal, Image::Right, true, 0.3f, 0.3f, {240, 100, 60, 100}},
        {M::Vertical, Image::Bottom, true, 0.4f, 0.4f, {100, 100, 200, 40}},
        {M::Vertical, Image::Top, true, 0.4f, 0.4f, {100, 160, 200, 40}},
        // A quarter clock from the top, clockwise: the upper-right quadrant.
        {M::Radial360, Image::Top360, true, 0.25f, 0.25f, {200, 150, 100, 50}},
        {M::Radial360, Image::Top360, false, 0.25f, 0.25f, {100, 150, 100, 50}},
        {M::Radial360, Image::Bottom360, true, 0.5f, 0.5f, {100, 100, 100, 100}},
        {M::Radial360, Image::Right360, true, 0.75f, 0.75f, {100, 100, 200, 100}},
        {M::Radial360, Image::Top360, true, 0.125f, 0.125f, {200, 150, 100, 50}},
        {M::Radial180, Image::Bottom180, true, 0.5f, 0.5f, {100, 100, 100, 100}},
        {M::Radial90, Image::BottomLeft, true, 0.5f, 0.5f, {100, 100, 200, 100}},
        {M::Radial360, Image::Top360, true, 0.0f, 0.0f, {}},
        {M::Radial360, Image::Top360, true, 1.0f, 1.0f, {100, 100, 200, 100}},
    };
    for (auto& c : cases) {
        // All the fill settings are written anew for each row, so no row depends on the one before
        // it.
        image->SetType(Image::Type::Filled);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        auto& g = DrawFrame();
        SCOPED_TRACE(testing::Message() << int(c.method) << " origin " << c.origin << " amount " << c.amount);
        // An amount of 0 must leave no geometry at all, not an empty batch, so there are no bounds
        // to compare.
        if (c.share == 0) {
            EXPECT_TRUE(g.geometry.empty());
            continue;
        }
        ASSERT_EQ(g.geometry.size(), 1u);
        EXPECT_NEAR(g.geometry[0].Area(), c.share * 200 * 100, 1.0f);
        Rect b = g.geometry[0].Bounds();
        EXPECT_NEAR(b.x, c.bounds.x, 1e-2f);
        EXPECT_NEAR(b.y, c.bounds.y, 1e-2f);
        EXPECT_NEAR(b.width, c.bounds.width, 1e-2f);
        EXPECT_NEAR(b.height, c.bounds.height, 1e-2f);
    }
}

TEST_F(ImageAndTextDraw, FilledTexturedImageCutsItsTextureCoordinatesToo) {
    // Four pixels of four bytes each, all 255.
    auto tex = Texture::FromPixels(2, 2, std::vector<uint8_t>(16, 255));
    image->SetSprite(tex);
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillAmount(0.5f);
    auto& g = DrawFrame();
    ASSERT_EQ(g.geometry.size(), 1u);
    EXPECT_EQ(g.geometry[0].texture, tex.get());
    float maxU = 0;
    for (auto& v : g.geometry[0].vertices) maxU = std::max(maxU, v.uv.x);
    // Half the picture is shown at its normal scale, so u stops at 0.5. Reaching 1 would mean the
    // whole texture had been squeezed into the filled half.
    EXPECT_FLOAT_EQ(maxU, 0.5f);
}

TEST_F(ImageAndTextDraw, PreserveAspectFitsThePictureInsideTheRect) {
    image->SetSprite(Texture::FromPixels(1, 1, {255, 255, 255, 255}));
    image->SetPreserveAspect(true);
    auto& g = DrawFrame();
    Rect b = g.geometry.at(0).Bounds();
    EXPECT_NEAR(b.width, 100, 1e-3f);  // square picture in a 200 x 100 rect: 100 x 100 ...
    EXPECT_NEAR(b.x, 100, 1e-3f);      // ... placed by the pivot (here the left edge)
    // A centred pivot: the rect spans 0..200 about the anchored position, the picture its middle.
    image->rectTransform().SetPivot({0.5f, 0});
    // The spare width is 200 - 100 = 100, and a pivot of 0.5 puts half of it on the left, so the
    // picture starts at 50.
    EXPECT_NEAR(DrawFrame().geometry.at(0).Bounds().x, 50, 1e-3f);
}

TEST_F(ImageAndTextDraw, GroupsMultiplyAlphaAndSiblingsDrawInOrder) {
    image->SetColor(Color(1, 0, 0, 0.8f));
    canvas->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image& front = UiFactory::CreateImage(canvas->gameObject(), "Front", Color::blue());
    auto& g = DrawFrame();
    // Same texture (none): one call, the earlier sibling's vertices first.
    ASSERT_EQ(g.geometry.size(), 1u);
    // Four vertices for each of the two images, so index 4 is the first vertex of the later
    // sibling.
    ASSERT_EQ(g.geometry[0].vertices.size(), 8u);
    // The image's own alpha times the group's: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(g.geometry[0].vertices[0].color.a, 0.4f, 1e-6f);
    EXPECT_EQ(g.geometry[0].vertices[4].color.b, 1.0f);
    front.transform().SetAsFirstSibling();
    // The first vertex now belongs to the blue image; the red one has no blue in it.
    EXPECT_EQ(DrawFrame().geometry[0].vertices[0].color.b, 1.0f);
    // Fully transparent groups draw nothing (but their elements still take the pointer).
    canvas->gameObject().GetComponent<CanvasGroup>()->alpha = 0;
    EXPECT_TRUE(DrawFrame().geometry.empty());
}

TEST_F(ImageAndTextDraw, CanvasesDrawBySortingOrderAndWorldSpaceThroughTheProjector) {
    Canvas& top = UiFactory::CreateCanvas("Top", {1280, 720}, 0.5f, 10);
    UiFactory::CreateText(top.gameObject(), "T", "top");
    canvas->SetSortingOrder(20);  // now above "Top"
    GameObject* holder = GameObject::Create("Tower");
    holder->transform().SetPosition({5, 2, 0});
    GameObject* icon = GameObject::Create("Icon", &holder->transform());
    auto* world = icon->AddComponent<Canvas>();
    world->SetRenderMode(Canvas::RenderMode::WorldSpace);
    // Stands in for a camera: 100 pixels per world unit, and the result tells whether the point
    // can be seen. {5, 2, 0} lands at {500, 200}, and a z of -5 fails the test.
    world->SetProjector([](Vector3 p, Vector2& s) {
        s = {p.x * 100, p.y * 100};
        return p.z > -1;
    });
    RectTransform::Of(*icon).SetSizeDelta({1, 1});
    Image& iconImage = UiFactory::CreateImage(*icon, "Image");
    iconImage.rectTransform().Stretch();

    auto& g = DrawFrame();
    // The world icon, then the text of "Top" at order 10, then the fixture's image, whose canvas
    // was raised to 20.
    EXPECT_EQ(g.order, (std::vector<char>{'g', 't', 'g'}));
    Rect b = g.geometry[0].Bounds();  // the world icon first, a unit square at (5, 2)
    // One unit wide and centred on x = 500, so it runs from 450 to 550.
    EXPECT_NEAR(b.x, 450, 1e-3f);
    EXPECT_NEAR(b.y, 150, 1e-3f);
    EXPECT_NEAR(b.width, 100, 1e-3f);
    // The pointer test has to use the same projection as the drawing, or the icon would be hit
    // somewhere other than where it is seen.
    EXPECT_EQ(EventSystem::RaycastAll({500, 200}).front().gameObject.get(), &iconImage.gameObject());
    // Not visible to the camera: neither drawn nor hit.
    holder->transform().SetPosition({5, 2, -5});
    EXPECT_EQ(DrawFrame().order, (std::vector<char>{'t', 'g'}));
    EXPECT_TRUE(EventSystem::RaycastAll({500, 200}).empty());
}

TEST_F(ImageAndTextDraw, TextDrawsScaledWithTheCanvasAndClipsInsideMasks) {
    // 1.5 times the 1280 x 720 reference in both directions, so a font size of 20 is drawn at 30.
    SetScreen(1920, 1080);
    Text& t = UiFactory::CreateText(canvas->gameObject(), "Label", "Hello", 20);
    auto& g = DrawFrame();
    ASSERT_EQ(g.texts.size(), 1u);
    EXPECT_EQ(g.texts[0].style.size, 30);
    EXPECT_NEAR(g.texts[0].box.width, 240, 1e-3f);
    t.SetText("");
    EXPECT_TRUE(DrawFrame().texts.empty());

    ScrollRect& list = UiFactory::CreateScrollView(canvas->gameObject(), "List");
    Image& row = UiFactory::CreateImage(list.content()->gameObject(), "Row");
    row.rectTransform().Place({0, 1}, {0, -400}, {50, 50});  // far below the viewport
    auto& g2 = DrawFrame();
    ASSERT_EQ(g2.clips.size(), 1u);
    // Each clip that is pushed must be popped again, or it would go on cutting what is drawn after
    // the list.
    EXPECT_EQ(g2.pops, 1);
    EXPECT_NEAR(g2.clips[0].width, 300, 1e-3f);  // 200 units at scale 1.5
    // One call (no textures): the image and the list's background; the row is culled.
    ASSERT_EQ(g2.geometry.size(), 1u);
    // Two quads of four vertices; a row that was not culled would make it 12.
    EXPECT_EQ(g2.geometry[0].vertices.size(), 8u);
}

// At size 20 the fallback gives 10 per narrow character, 20 per wide one and 24 per line. The 15
// characters of "hello world foo" need 150, more than the 100 available, so they break into two
// lines and measure 48. Six wide characters need 120 and break after the fifth.
TEST_F(ImageAndTextDraw, TextMeasuresWithTheFallbackMeasurer) {
    Text& t = UiFactory::CreateText(canvas->gameObject(), "Label", "", 20);
    t.rectTransform().SetSizeDelta({100, 30});
    struct Case {
        const char* text;
        bool wrap;
        float height;
    } cases[] = {
        {"hello", true, 24},
        {"hello world foo", true, 48},  // "hello " / "world foo"
        {"hello world foo", false, 24},
        {"你好世界你好", true, 48},  // five wide characters per line
        {"a\nb\nc", true, 72},
        {"\xff\xc3(bad utf-8", true, 48},  // malformed bytes measure as replacement characters
        {"", true, 0},
    };
    for (auto& c : cases) {
        t.SetText(c.text);
        t.SetWrapping(c.wrap);
        EXPECT_FLOAT_EQ(t.preferredHeight(), c.height) << c.text;
        // Restored because the checks after the loop expect wrapping to be on.
        t.SetWrapping(true);
    }
    t.SetText("hello world foo");
    // The preferred width is that of the text on a single line, 15 * 10, even though wrapping is
    // on and the rect is 100 wide.
    EXPECT_FLOAT_EQ(t.preferredWidth(), 150);
    EXPECT_FLOAT_EQ(t.GlyphAdvance(U'D'), 10);
    EXPECT_FLOAT_EQ(t.GlyphAdvance(U'城'), 20);
    // Best fit: the largest size from 10 to 40 whose layout fits 100 x 30.
    t.SetText("abcdefghij");
    t.SetBestFit(true, 10, 40);
    // Width decides here: ten characters at size 20 take exactly 100, and at 21 they would need
    // 105.
    EXPECT_EQ(t.ResolvedFontSize(), 20);
    t.SetText("a");
    // Height decides here: a line is 1.2 times the size, so 25 gives exactly 30 and 26 would give
    // 31.2.
    EXPECT_EQ(t.ResolvedFontSize(), 25);
}

TEST_F(ImageAndTextDraw, ButtonPressedTintReachesTheVertices) {
    Button& b = UiFactory::CreateButton(canvas->gameObject(), "B", "OK");
    Vector2 c = Center(RectTransform::Of(b.gameObject()));
    // The pointer is held down across the draw, because the pressed tint lasts only while the
    // button is held.
    Press(c);
    auto& g = DrawFrame();
    // The background image (second geometry after the fill image, merged into one call) is tinted.
    ASSERT_FALSE(g.geometry.empty());
    // The button comes after the fill image in the shared batch, so the last vertex is one of its
    // background's.
    EXPECT_NEAR(g.geometry[0].vertices.back().color.r, b.colors().pressedColor.r, 1e-6f);
    ASSERT_EQ(g.texts.size(), 1u);
    EXPECT_EQ(g.texts[0].text, "OK");
    Release(c);
}

}  // namespace
