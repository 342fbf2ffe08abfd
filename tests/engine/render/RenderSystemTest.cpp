#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <ostream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LineStrip.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Keeps every call of a frame.
class RecordingGraphics : public Graphics {
  public:
    struct Call {
        const Texture* texture;
        std::vector<Vertex> vertices;
        int indexCount;
        std::string overlay;
    };
    int width() const override { return 1280; }
    int height() const override { return 720; }
    void Clear(Color c) override {
        calls.clear();
        clearColor = c;
    }
    void DrawGeometry(const Texture* t, const Vertex* v, int n, const int* idx, int ni) override {
        for (int i = 0; i < ni; ++i) EXPECT_TRUE(idx[i] >= 0 && idx[i] < n) << "index out of range";
        calls.push_back({t, std::vector<Vertex>(v, v + n), ni, ""});
    }
    void DrawText(std::string_view, const TextStyle&, const Rect&) override {}
    void PushClip(const Rect&) override {}
    void PopClip() override {}
    std::vector<Call> calls;
    Color clearColor;
};

std::shared_ptr<Texture> Solid(uint8_t r) {
    return Texture::FromPixels(2, 2, std::vector<uint8_t>(16, r));
}

class RenderTest : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Graphics::SetCurrent(&g);
        GameObject* c = GameObject::Create("Camera");
        c->transform().SetPosition({0, 0, -10});
        camera = c->AddComponent<Camera>();
        camera->backgroundColor = Color{0.1f, 0.2f, 0.3f, 1};
    }
    void TearDown() override {
        Graphics::SetCurrent(nullptr);
        EngineTest::TearDown();
    }
    SpriteRenderer* Sprite(Vector3 pos, std::shared_ptr<Texture> tex, int order = 0) {
        GameObject* o = GameObject::Create("Sprite");
        o->transform().SetPosition(pos);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = std::move(tex);
        s->sortingOrder = order;
        return s;
    }
    void Draw() { RenderSystem::Get().Render(g); }
    RecordingGraphics g;
    Camera* camera = nullptr;
};

TEST_F(RenderTest, DrawsBackToFrontWithinASortingOrderAndOrdersFirst) {
    auto near = Solid(10), far = Solid(20), front = Solid(30);
    Sprite({0, 0, 1}, near);
    Sprite({0, 0, 30}, far);
    Sprite({0, 0, 60}, front, 5);  // furthest away, but a higher sorting order
    Draw();
    EXPECT_EQ(g.clearColor, camera->backgroundColor);
    ASSERT_EQ(g.calls.size(), 3u);
    EXPECT_EQ(g.calls[0].texture, far.get());
    EXPECT_EQ(g.calls[1].texture, near.get());
    EXPECT_EQ(g.calls[2].texture, front.get());
}

// The draw list's order at the edges of its keys: the lowest and highest sorting orders, distances
// either side of zero (an orthographic camera's depth may be negative), both zeros, infinity and NaN
// (a lost object's), equal keys left in the order they were added.
TEST_F(RenderTest, TheDrawListOrdersAcrossTheWholeRangeOfItsKeys) {
    struct Item {
        const char* label;
        int order;
        float distance;
        uint64_t tieBreak;
    };
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Item> added = {
        {"A", -5, 1.0f, 1},   {"C", 3, -2.0f, 3},     {"I", INT_MAX, 1.0f, 1}, {"D", 3, 5.0f, 4},
        {"E", 3, -0.0f, 5},   {"B", INT_MIN, 0.0f, 2}, {"G", 3, nan, 9},        {"F", 3, 0.0f, 4},
        {"H", 3, inf, 8},     {"J", -5, 1.0f, 1},      {"K", 3, -inf, 1},       {"L", -1, 1e-30f, 7},
        {"M", -1, -1e-30f, 6}, {"N", 0, 3.5f, 2},      {"O", 0, 3.5f, 1},
    };
    const std::string expected = "BAJLMONHGDFECKI";
    std::vector<std::shared_ptr<Texture>> textures;
    DrawList list;
    for (size_t i = 0; i < added.size(); ++i) {
        textures.push_back(Solid(static_cast<uint8_t>(i)));
        list.SetSortKey(added[i].order, added[i].distance, added[i].tieBreak);
        list.Begin(textures.back());
        const int a = list.AddVertex({0, 0}, Color::white(), {0, 0});
        const int b = list.AddVertex({1, 0}, Color::white(), {0, 0});
        const int c = list.AddVertex({0, 1}, Color::white(), {0, 0});
        list.AddTriangle(a, b, c);
        list.End();
    }
    g.calls.clear();
    ASSERT_EQ(list.Submit(g), static_cast<int>(added.size()));
    std::string drawn;
    for (const auto& call : g.calls)
        for (size_t i = 0; i < textures.size(); ++i)
            if (call.texture == textures[i].get()) drawn += added[i].label;
    EXPECT_EQ(drawn, expected);
}

// Whatever order the items come in (the last frame's, turned round, with new ones among them or far
// ones come near), the draw list draws them in the order a plain sort of their keys gives.
struct ArrivalCase {
    const char* name;
    std::function<std::vector<float>(int)> distances;  // of the items in the order they are added
};
void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }

class DrawListArrivalTest : public testing::TestWithParam<ArrivalCase> {
  protected:
    static int OrderOf(size_t i) { return (i % 97 == 0 ? 1 : 0) - (i % 89 == 0 ? 2 : 0); }
};

TEST_P(DrawListArrivalTest, DrawsInTheOrderAPlainSortGives) {
    constexpr int kCount = 700;
    const std::vector<float> distances = GetParam().distances(kCount);
    DrawList list;
    list.SetBuildsGeometry(false);
    for (size_t i = 0; i < distances.size(); ++i) {
        // A few sorting orders either side of zero and shared distances, so that every part of the key
        // decides somewhere.
        list.SetSortKey(OrderOf(i), distances[i], i % 5, static_cast<uint32_t>(i));
        list.Begin(nullptr);
        list.CountPiece();
        list.End();
    }
    std::vector<uint32_t> expected(distances.size());
    for (uint32_t i = 0; i < expected.size(); ++i) expected[i] = i;
    std::sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) {
        const int oa = OrderOf(a), ob = OrderOf(b);
        if (oa != ob) return oa < ob;
        if (distances[a] != distances[b]) return distances[a] > distances[b];  // the farther first
        if (a % 5 != b % 5) return a % 5 < b % 5;
        return a < b;
    });
    NullGraphics g;
    std::vector<uint32_t> drawn;
    list.Submit(g, &drawn);
    EXPECT_EQ(drawn, expected);
}

INSTANTIATE_TEST_SUITE_P(
    RenderTest, DrawListArrivalTest,
    testing::Values(
        ArrivalCase{"InOrder", [](int n) {
                        std::vector<float> d;
                        for (int i = 0; i < n; ++i) d.push_back(static_cast<float>(n - i));
                        return d;
                    }},
        ArrivalCase{"TurnedRound", [](int n) {
                        std::vector<float> d;
                        for (int i = 0; i < n; ++i) d.push_back(static_cast<float>(i));
                        return d;
                    }},
        ArrivalCase{"NeighboursSwappedAndNewOnesAtTheEnd", [](int n) {
                        std::vector<float> d;
                        for (int i = 0; i < n - 200; ++i) d.push_back(static_cast<float>(n - i + (i % 3 == 0 ? 2 : 0)));
                        for (int i = 0; i < 200; ++i) d.push_back(static_cast<float>((i * 37) % n) + 0.5f);
                        return d;
                    }},
        // Each a few dozen places from where it was, some past the reach of the walk back, with many
        // equal distances among them.
        ArrivalCase{"ACrowdOnTheMove", [](int n) {
                        std::vector<float> d;
                        for (int i = 0; i < n; ++i) d.push_back(static_cast<float>(n - i + (i * 7919) % 90 - 45));
                        return d;
                    }},
        // A few come far back among the rest, each to a distance another one has: too far for all
        // of them to be walked back one place at a time.
        ArrivalCase{"AFewFarBackOnSharedDistances", [](int n) {
                        std::vector<float> d;
                        for (int i = 0; i < n; ++i) d.push_back(static_cast<float>(n - i + (i % 8 == 0 && i >= n / 2 ? 300 : 0)));
                        return d;
                    }},
        // Told apart by their sorting orders and tie-breaks alone.
        ArrivalCase{"AllAtOneDistance", [](int n) { return std::vector<float>(static_cast<size_t>(n), 7.0f); }},
        ArrivalCase{"AFarOneFirstThenTheRest", [](int n) {
                        std::vector<float> d{0.25f};
                        for (int i = 1; i < n; ++i) d.push_back(static_cast<float>(n - i));
                        return d;
                    }},
        ArrivalCase{"ShuffledWithSharedDistances", [](int n) {
                        std::vector<float> d;
                        uint32_t x = 12345;
                        for (int i = 0; i < n; ++i) {
                            x = x * 1664525u + 1013904223u;
                            d.push_back(static_cast<float>((x >> 8) % 50));
                        }
                        return d;
                    }}),
    [](const testing::TestParamInfo<ArrivalCase>& info) { return std::string(info.param.name); });

// The walk goes in the last frame's drawing order, so the draw list's keys come nearly sorted; however
// far the order has changed since (all of it turned round, some renderers gone, others new or back),
// each frame is drawn back to front.
TEST_F(RenderTest, EachFrameIsDrawnBackToFrontWhateverTheLastFramesOrder) {
    constexpr int kCount = 120;
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < kCount; ++i) {
        textures.push_back(Solid(static_cast<uint8_t>(i)));
        sprites.push_back(Sprite({0, 0, 1.0f + i}, textures.back()));
    }
    // The depth of each drawn call's sprite, which must fall from each call to the next.
    auto expectBackToFront = [&](size_t drawn) {
        ASSERT_EQ(g.calls.size(), drawn);
        float last = std::numeric_limits<float>::infinity();
        for (const auto& call : g.calls) {
            const SpriteRenderer* s = nullptr;
            for (SpriteRenderer* candidate : sprites)
                if (candidate->enabled() && candidate->sprite.get() == call.texture) s = candidate;
            ASSERT_NE(s, nullptr);
            const float z = s->transform().position().z;
            EXPECT_LT(z, last);
            last = z;
        }
    };
    Draw();
    expectBackToFront(kCount);
    {
        SCOPED_TRACE("every depth turned round");
        for (int i = 0; i < kCount; ++i) sprites[i]->transform().SetPosition({0, 0, 1.0f + (kCount - 1 - i)});
        Draw();
        expectBackToFront(kCount);
    }
    {
        // Most of them out of the last frame's order, frame after frame: the walk leaves that order
        // for the renderers' own, and comes back to it once the crowd stands still.
        SCOPED_TRACE("a crowd on the move, then still");
        for (int frame = 1; frame <= 4; ++frame) {
            for (int i = 0; i < kCount; ++i)
                sprites[i]->transform().SetPosition(
                    {0, 0, 1.0f + static_cast<float>((i * 7 + frame * 31) % kCount)});
            Draw();
            expectBackToFront(kCount);
        }
        Draw();
        expectBackToFront(kCount);
    }
    {
        SCOPED_TRACE("a few swapped");
        for (int i = 0; i + 1 < kCount; i += 10) {
            Vector3 a = sprites[i]->transform().position(), b = sprites[i + 1]->transform().position();
            sprites[i]->transform().SetPosition(b);
            sprites[i + 1]->transform().SetPosition(a);
        }
        Draw();
        expectBackToFront(kCount);
    }
    {
        SCOPED_TRACE("some gone, some back, some new");
        for (int i = 0; i < kCount; i += 3) sprites[i]->SetEnabled(false);
        Draw();
        for (int i = 0; i < kCount; i += 6) sprites[i]->SetEnabled(true);
        for (int i = 0; i < 10; ++i) {
            textures.push_back(Solid(static_cast<uint8_t>(200 + i)));
            sprites.push_back(Sprite({0.1f, 0, 0.5f + 13.0f * i}, textures.back()));
        }
        Draw();
        size_t enabled = 0;
        for (SpriteRenderer* s : sprites) enabled += s->enabled() ? 1 : 0;
        expectBackToFront(enabled);
    }
}

TEST_F(RenderTest, NeighboursSharingATextureAreOneCall) {
    auto a = Solid(1), b = Solid(2);
    for (int i = 0; i < 10; ++i) Sprite({static_cast<float>(i - 5), 0, 5}, a);
    Draw();
    ASSERT_EQ(g.calls.size(), 1u);
    EXPECT_EQ(g.calls[0].vertices.size(), 40u);
    EXPECT_EQ(g.calls[0].indexCount, 60);
    // Interleaved in depth, two textures cannot merge.
    for (int i = 0; i < 4; ++i) Sprite({0, 0, 10.0f + i}, i % 2 ? a : b);
    Draw();
    EXPECT_EQ(g.calls.size(), 5u);
    EXPECT_EQ(RenderSystem::Get().lastFrame().drawCalls, 5);
}

TEST_F(RenderTest, OnlyVisibleEnabledRenderersOnDrawnLayersAreDrawn) {
    auto t = Solid(1);
    Sprite({0, 0, 5}, t);
    Sprite({0, 0, -20}, t);  // behind the camera
    Sprite({500, 0, 5}, t);  // far off to the side
    Sprite({0, 0, 5}, t)->SetEnabled(false);
    Sprite({0, 0, 5}, t)->gameObject().SetActive(false);
    SpriteRenderer* other = Sprite({0, 1, 5}, t);
    other->gameObject().SetLayer(5);
    camera->cullingMask = ~(1 << 5);
    Draw();
    EXPECT_EQ(RenderSystem::Get().lastFrame().renderersDrawn, 1);
    camera->cullingMask = ~0;
    camera->SetEnabled(false);
    Draw();
    EXPECT_TRUE(g.calls.empty());
    EXPECT_EQ(g.clearColor, Color::black());
}

TEST_F(RenderTest, ASimulationThatDrawsNoWorldStillDrawsTheOverlaysAndTurnsBack) {
    Sprite({0, 0, 5}, Solid(1));
    const int overlay = RenderSystem::Get().AddOverlay(0, [](Graphics& s) { s.FillRect({0, 0, 8, 8}, Color::white()); });
    struct Restore {
        ~Restore() { RenderSystem::Get().SetDrawsWorld(true); }
    } restore;
    RenderSystem::Get().SetDrawsWorld(false);
    Draw();
    EXPECT_EQ(RenderSystem::Get().lastFrame().renderersDrawn, 0);
    ASSERT_EQ(g.calls.size(), 1u);
    EXPECT_EQ(g.calls[0].texture, nullptr) << "only the overlay's rectangle";
    EXPECT_EQ(g.clearColor, Color::black());
    RenderSystem::Get().SetDrawsWorld(true);
    Draw();
    EXPECT_EQ(RenderSystem::Get().lastFrame().renderersDrawn, 1);
    EXPECT_EQ(g.calls.size(), 2u);
    RenderSystem::Get().RemoveOverlay(overlay);
}

TEST_F(RenderTest, SpriteCornersLandWhereTheCameraProjectsThem) {
    SpriteRenderer* s = Sprite({1, 2, 5}, nullptr);
    s->size = {2, 1};
    s->gameObject().transform().SetEulerAngles({0, 30, 0});
    Draw();
    ASSERT_EQ(g.calls.size(), 1u);
    ASSERT_EQ(g.calls[0].vertices.size(), 4u);
    Vector3 bl = s->transform().TransformPoint({-1, -0.5f, 0});
    Vector3 expected = camera->WorldToScreenPoint(bl);
    EXPECT_NEAR(g.calls[0].vertices[0].position.x, expected.x, 0.01f);
    EXPECT_NEAR(g.calls[0].vertices[0].position.y, expected.y, 0.01f);
    EXPECT_EQ(g.calls[0].vertices[0].uv, (Vector2{0, 1}));
}

TEST_F(RenderTest, ABoxShowsOnlyTheFacesTurnedToTheCamera) {
    GameObject* o = GameObject::Create("Box");
    o->transform().SetPosition({0, 0, 5});
    auto* box = o->AddComponent<ShapeRenderer>();
    box->shape = ShapeKind::Box;
    Draw();
    ASSERT_EQ(g.calls.size(), 1u);
    EXPECT_EQ(g.calls[0].vertices.size(), 4u);  // face on: the front face only
    camera->transform().SetPosition({-6, 6, -6});
    camera->transform().LookAt({0, 0, 5});
    Draw();
    ASSERT_EQ(g.calls.size(), 1u);
    EXPECT_EQ(g.calls[0].vertices.size(), 12u);  // from a corner: three faces
    // Flat shading: the three faces differ in brightness.
    const auto& v = g.calls[0].vertices;
    EXPECT_FALSE(v[0].color == v[4].color && v[4].color == v[8].color);
}

TEST_F(RenderTest, GeometryCrossingTheNearPlaneIsCutNotFlipped) {
    GameObject* o = GameObject::Create("Floor");
    o->transform().SetPosition({0, -2, 0});
    o->transform().SetEulerAngles({90, 0, 0});
    auto* floor = o->AddComponent<ShapeRenderer>();
    floor->shape = ShapeKind::Quad;
    floor->size = {40, 40, 0};
    GameObject* l = GameObject::Create("Line");
    auto* line = l->AddComponent<LineRenderer>();
    line->SetPositions({{0, -1, -30}, {0, -1, 30}});
    Draw();
    ASSERT_FALSE(g.calls.empty());
    size_t vertices = 0;
    for (const auto& c : g.calls)
        for (const Vertex& v : c.vertices) {
            ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
            // Everything left is in front of the camera, so below the horizon on screen.
            EXPECT_LE(v.position.y, 360.5f);
            ++vertices;
        }
    EXPECT_GE(vertices, 7u);
}

// Lines work out their points one at a time: each line drawn in a frame is drawn through its own, in
// world space or in its object's, whatever the lines bounded or drawn before it.
TEST_F(RenderTest, EachLineOfAFrameIsDrawnThroughItsOwnPoints) {
    auto leftTexture = Solid(1), rightTexture = Solid(2), longTexture = Solid(3);
    auto* left = GameObject::Create("Left")->AddComponent<LineRenderer>();
    left->texture = leftTexture;
    left->SetPositions({{-4, 0, 5}, {-3, 0, 5}});
    GameObject* r = GameObject::Create("Right");
    r->transform().SetPosition({3, 0, 5});
    auto* right = r->AddComponent<LineRenderer>();
    right->texture = rightTexture;
    right->useWorldSpace = false;
    right->SetPositions({{0, 0, 0}, {1, 0, 0}});
    auto* longer = GameObject::Create("Long")->AddComponent<LineRenderer>();
    longer->texture = longTexture;
    longer->SetPositions({{-1, 2, 5}, {0, 2, 5}, {1, 2, 5}});
    for (int frame = 0; frame < 2; ++frame) {
        Draw();
        ASSERT_EQ(g.calls.size(), 3u);
        for (const auto& call : g.calls) {
            ASSERT_FALSE(call.vertices.empty());
            for (const Vertex& v : call.vertices) {
                if (call.texture == leftTexture.get()) {
                    EXPECT_LT(v.position.x, 640.0f);
                }
                if (call.texture == rightTexture.get()) {
                    EXPECT_GT(v.position.x, 640.0f);
                }
                if (call.texture == longTexture.get()) {
                    EXPECT_GT(v.position.y, 360.0f);  // above the others
                }
            }
            EXPECT_EQ(call.vertices.size(), call.texture == longTexture.get() ? 6u : 4u);
        }
    }
}

// A line's bounds (which decide whether it is drawn) are those of the strip it draws: its points where
// they stand in the world and its widest point, whichever end that is.
TEST_F(RenderTest, ALinesBoundsAreThoseOfTheStripItDraws) {
    struct Case {
        const char* name;
        bool worldSpace;
        float startWidth, endWidth, multiplier;
    };
    const Case cases[] = {
        {"world space, wider at the start", true, 0.6f, 0.1f, 1.0f},
        {"world space, wider at the end", true, 0.1f, 0.7f, 1.5f},
        {"own space under a turned, scaled parent", false, 0.2f, 0.9f, 1.0f},
        {"a negative multiplier (no width)", true, 0.3f, 0.5f, -1.0f},
    };
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({2, -1, 7});
    parent->transform().SetEulerAngles({10, 35, -20});
    parent->transform().SetLocalScale({2, 0.5f, 1});
    GameObject* o = GameObject::Create("Line");
    o->transform().SetParent(&parent->transform(), false);
    o->transform().SetLocalPosition({1, 0, -2});
    auto* line = o->AddComponent<LineRenderer>();
    const std::vector<Vector3> positions{{-1, 0, 5}, {0.5f, 2, 4}, {3, -1, 6}, {2, 0, 9}};
    line->SetPositions(positions);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        line->useWorldSpace = c.worldSpace;
        line->startWidth = c.startWidth;
        line->endWidth = c.endWidth;
        line->widthMultiplier = c.multiplier;
        std::vector<StripPoint> strip;
        for (size_t i = 0; i < positions.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(positions.size() - 1);
            strip.push_back({c.worldSpace ? positions[i] : o->transform().TransformPoint(positions[i]),
                             (c.startWidth + (c.endWidth - c.startWidth) * t) * c.multiplier, Color::white()});
        }
        Vector3 expectedCentre, centre;
        float expectedRadius = 0, radius = 0;
        ASSERT_TRUE(LineStrip::Bounds(strip, expectedCentre, expectedRadius));
        ASSERT_TRUE(line->WorldBounds(centre, radius));
        EXPECT_FLOAT_EQ(centre.x, expectedCentre.x);
        EXPECT_FLOAT_EQ(centre.y, expectedCentre.y);
        EXPECT_FLOAT_EQ(centre.z, expectedCentre.z);
        EXPECT_FLOAT_EQ(radius, expectedRadius);
    }
    line->SetPositions({{0, 0, 5}});
    Vector3 centre;
    float radius = 0;
    EXPECT_FALSE(line->WorldBounds(centre, radius)) << "a single point draws nothing";
}

TEST_F(RenderTest, AScrollingOffsetRepeatsThePictureInsideItsEdges) {
    SpriteRenderer* s = Sprite({0, 0, 5}, Solid(9));
    s->uvOffset = {0.25f, 0.5f};
    Draw();
    ASSERT_EQ(g.calls.size(), 1u);
    const auto& v = g.calls[0].vertices;
    EXPECT_EQ(v.size(), 16u);  // cut once across and once up
    for (const Vertex& x : v) {
        EXPECT_GE(x.uv.x, -1e-4f);
        EXPECT_LE(x.uv.x, 1 + 1e-4f);
        EXPECT_GE(x.uv.y, -1e-4f);
        EXPECT_LE(x.uv.y, 1 + 1e-4f);
    }
}

// A surface that takes no vertices is only counted, and must be handed the very calls a window is:
// items the near plane cuts away entirely must not split a run that merges, nor add a call.
TEST_F(RenderTest, ACountingSurfaceIsHandedTheCallsAWindowDraws) {
    auto a = Solid(1), b = Solid(2);
    auto quad = [](Vector3 pos, Vector3 size, std::shared_ptr<Texture> t, int order) {
        GameObject* o = GameObject::Create("Quad");
        o->transform().SetPosition(pos);
        auto* q = o->AddComponent<ShapeRenderer>();
        q->shape = ShapeKind::Quad;
        q->size = size;
        q->texture = std::move(t);
        q->sortingOrder = order;
        return q;
    };
    struct Case {
        const char* name;
        std::function<void()> build;
        int calls;  // what the window draws
    };
    const std::vector<Case> cases{
        {"interleaved textures",
         [&] {
             for (int i = 0; i < 4; ++i) Sprite({0, 0, 10.0f + i}, i % 2 ? a : b);
             Sprite({1, 0, 20}, a);  // furthest, drawn first, merged with the one at 13
         },
         4},
        {"an item wholly behind the near plane between two that merge",
         [&] {
             Sprite({0, 0, 5}, a, 0);
             // Its sphere reaches past the near plane, its face does not.
             quad({0, 0, -9.9f}, {4, 4, 0}, b, 1);
             Sprite({0, 0, 6}, a, 2);
         },
         1},
        {"a box from a corner, a disc and a line through the near plane",
         [&] {
             camera->transform().SetPosition({-6, 6, -6});
             camera->transform().LookAt({0, 0, 5});
             GameObject::Create("Box")->AddComponent<ShapeRenderer>()->texture = a;
             quad({0, 0, 5}, {2, 2, 0}, b, 0)->shape = ShapeKind::Disc;
             auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
             line->SetPositions({{0, -1, -30}, {0, -1, 30}});
         },
         3},
        // The camera's near plane stands at z = -9.7 in the cases below.
        {"a line wholly behind the near plane between two that merge",
         [&] {
             Sprite({0, 0, 5}, a, 0);
             auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
             line->SetPositions({{-3, 0, -9.9f}, {3, 0, -9.9f}});
             line->texture = b;
             line->sortingOrder = 1;
             Sprite({0, 0, 6}, a, 2);
         },
         1},
        {"discs and sprites turned edge-on across the near plane, either way round",
         [&] {
             Sprite({0, 0, 5}, a, 0);
             for (int i = 0; i < 4; ++i) {
                 GameObject* o = GameObject::Create("Edge-on");
                 o->transform().SetPosition({0, 0, -9.5f});
                 o->transform().SetEulerAngles({0, i % 2 ? 90.0f : -90.0f, 0});
                 if (i < 2) {
                     auto* disc = o->AddComponent<ShapeRenderer>();
                     disc->shape = ShapeKind::Disc;
                     disc->size = {2, 2, 0};
                     disc->texture = b;
                     disc->sortingOrder = 1 + 2 * i;
                 } else {
                     auto* s = o->AddComponent<SpriteRenderer>();
                     s->sprite = b;
                     s->size = {2, 2};
                     s->sortingOrder = 1 + 2 * i;
                 }
                 Sprite({0, 0, 6}, a, 2 + 2 * i);
             }
         },
         9},
        {"an orthographic view of a box whose one facing side is behind the near plane",
         [&] {
             camera->orthographic = true;
             Sprite({0, 0, 5}, a, 0);
             GameObject* o = GameObject::Create("Box");
             o->transform().SetPosition({0, 0, -9.5f});
             auto* box = o->AddComponent<ShapeRenderer>();
             box->texture = b;
             box->sortingOrder = 1;
             Sprite({0, 0, 6}, a, 2);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->orthographic = false;
        camera->transform().SetPosition({0, 0, -10});
        camera->transform().SetRotation(Quaternion::identity());
        c.build();
        Draw();
        EXPECT_EQ(static_cast<int>(g.calls.size()), c.calls);
        const RenderSystem::Stats window = RenderSystem::Get().lastFrame();
        NullGraphics counting;
        RenderSystem::Get().Render(counting);
        EXPECT_EQ(counting.geometryCalls, c.calls);
        EXPECT_EQ(RenderSystem::Get().lastFrame().drawCalls, window.drawCalls);
        EXPECT_EQ(RenderSystem::Get().lastFrame().renderersDrawn, window.renderersDrawn);
        // And back: the window's list is built again after a counted frame.
        Draw();
        EXPECT_EQ(static_cast<int>(g.calls.size()), c.calls);
        for (Renderer* r : FindObjectsOfType<Renderer>()) Destroy(&r->gameObject());
        Step();
    }
}

// A counted frame whose items outgrow every earlier frame's (a battle filling up before any window
// frame is drawn) still counts the calls a window then draws of the same picture.
TEST_F(RenderTest, ACountedFrameOfMoreItemsThanEverBeforeCountsWhatAWindowDraws) {
    auto a = Solid(1), b = Solid(2);
    NullGraphics counting;
    int made = 0;
    for (const int count : {10, 100, 1000}) {
        SCOPED_TRACE(count);
        // Textures alternate by depth, every second one merged with its neighbour in pairs.
        for (; made < count; ++made)
            Sprite({0, 0, 1.0f + 0.01f * static_cast<float>(made)}, (made / 2) % 2 ? a : b);
        RenderSystem::Get().Render(counting);
        const int counted = counting.geometryCalls;
        EXPECT_EQ(RenderSystem::Get().lastFrame().renderersDrawn, count);
        Draw();
        EXPECT_EQ(static_cast<int>(g.calls.size()), count / 2);
        EXPECT_EQ(counted, count / 2);
    }
}

// Renderers keep where they stand in the world between frames: whatever moves them, along their own
// transform or a parent's, or changes what they draw, the next frame draws them where they now are,
// and one out of sight is not drawn, on a window as on a counting surface.
TEST_F(RenderTest, ARendererIsDrawnWhereItNowIsAfterEachChange) {
    auto spriteTexture = Solid(1), shapeTexture = Solid(2), otherTexture = Solid(3);
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({0, 0, 5});
    GameObject* otherParent = GameObject::Create("Other parent");
    otherParent->transform().SetPosition({2, -1, 8});
    otherParent->transform().SetEulerAngles({0, 0, 40});
    GameObject* so = GameObject::Create("Sprite");
    so->transform().SetParent(&parent->transform(), false);
    so->transform().SetLocalPosition({-1.5f, 0, 0});
    auto* sprite = so->AddComponent<SpriteRenderer>();
    sprite->sprite = spriteTexture;
    GameObject* qo = GameObject::Create("Quad");
    qo->transform().SetParent(&parent->transform(), false);
    qo->transform().SetLocalPosition({1.5f, 0, 0});
    auto* quad = qo->AddComponent<ShapeRenderer>();
    quad->shape = ShapeKind::Quad;
    quad->texture = shapeTexture;

    struct Step {
        const char* name;
        std::function<void()> change;
        bool spriteShown, quadShown;
    };
    const std::vector<Step> steps{
        {"as made", [] {}, true, true},
        {"moved", [&] { so->transform().SetLocalPosition({-2, 1, 0}); }, true, true},
        {"rotated", [&] { qo->transform().SetLocalEulerAngles({0, 0, 30}); }, true, true},
        {"rescaled", [&] { qo->transform().SetLocalScale({2, 0.5f, 1}); }, true, true},
        {"its parent moved, turned and rescaled",
         [&] {
             parent->transform().SetPosition({0.5f, -0.5f, 6});
             parent->transform().SetEulerAngles({0, 20, 10});
             parent->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
         },
         true, true},
        {"re-parented", [&] { so->transform().SetParent(&otherParent->transform(), false); }, true, true},
        {"moved behind the camera", [&] { qo->transform().SetPosition({0, 0, -30}); }, true, false},
        {"moved while disabled",
         [&] {
             quad->SetEnabled(false);
             Draw();
             qo->transform().SetPosition({-1, 2, 7});
             quad->SetEnabled(true);
         },
         true, true},
        {"its parent moved while it was inactive",
         [&] {
             so->SetActive(false);
             Draw();
             otherParent->transform().SetPosition({-2, -1, 9});
             so->SetActive(true);
         },
         true, true},
        {"resized and pivoted",
         [&] {
             sprite->size = {2, 0.5f};
             sprite->pivot = {0, 1};
             quad->size = {0.5f, 3, 1};
         },
         true, true},
        {"a new picture", [&] { sprite->sprite = otherTexture; }, true, true},
        {"made a disc", [&] { quad->shape = ShapeKind::Disc; }, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        Draw();
        const RecordingGraphics::Call* spriteCall = nullptr;
        const RecordingGraphics::Call* quadCall = nullptr;
        for (const auto& call : g.calls) {
            if (call.texture == sprite->sprite.get()) spriteCall = &call;
            if (call.texture == shapeTexture.get()) quadCall = &call;
        }
        ASSERT_EQ(spriteCall != nullptr, step.spriteShown);
        ASSERT_EQ(quadCall != nullptr, step.quadShown);
        NullGraphics counting;
        RenderSystem::Get().Render(counting);
        EXPECT_EQ(counting.geometryCalls, static_cast<int>(g.calls.size()));
        // A drawn corner against where the camera puts that point of the object now.
        auto expectAt = [&](const Vertex& v, const Transform& t, Vector3 local) {
            Vector3 expected = camera->WorldToScreenPoint(t.TransformPoint(local));
            EXPECT_NEAR(v.position.x, expected.x, 0.05f);
            EXPECT_NEAR(v.position.y, expected.y, 0.05f);
        };
        if (spriteCall) {
            ASSERT_EQ(spriteCall->vertices.size(), 4u);
            const Vector2 size = sprite->size, pivot = sprite->pivot;
            const Vector3 bottomLeft{-pivot.x * size.x, -pivot.y * size.y, 0};
            expectAt(spriteCall->vertices[0], so->transform(), bottomLeft);
            expectAt(spriteCall->vertices[2], so->transform(), bottomLeft + Vector3{size.x, size.y, 0});
        }
        if (quadCall) {
            const Vector3 half = quad->size * 0.5f;
            if (quad->shape == ShapeKind::Disc) {
                ASSERT_EQ(quadCall->vertices.size(), static_cast<size_t>(quad->segments));
                expectAt(quadCall->vertices[0], qo->transform(), {half.x, 0, 0});
            } else {
                ASSERT_EQ(quadCall->vertices.size(), 4u);
                expectAt(quadCall->vertices[0], qo->transform(), {-half.x, -half.y, 0});
                expectAt(quadCall->vertices[2], qo->transform(), {half.x, half.y, 0});
            }
        }
    }
}

// A line keeps its bounds and the first camera's look at it while it stands still (a stuck arrow's
// trail): whatever changes its points, its widths, its space or its object's pose, the next frame draws
// it where it now is, on a window as on a counting surface, and a line out of sight is not drawn.
TEST_F(RenderTest, ALineIsDrawnWhereItNowIsAfterEachChange) {
    auto lineTexture = Solid(4);
    GameObject* parent = GameObject::Create("Parent");
    GameObject* o = GameObject::Create("Trail");
    o->transform().SetParent(&parent->transform(), false);
    auto* line = o->AddComponent<LineRenderer>();
    line->texture = lineTexture;
    line->SetPositions({{-1, 0, 5}, {1, 0, 5}});
    // Far to the left of the view, wholly out of it while thin.
    const std::vector<Vector3> aside{{-24, 0, 5}, {-24, 1, 5}};
    struct Step {
        const char* name;
        std::function<void()> change;
        bool shown;
    };
    const std::vector<Step> steps{
        {"as made", [] {}, true},
        {"its points moved behind the camera one by one",
         [&] {
             line->SetPosition(0, {-1, 0, -30});
             line->SetPosition(1, {1, 0, -30});
         },
         false},
        {"its points written back", [&] { line->SetPositions({{-1, 0, 5}, {1, 0, 5}}); }, true},
        {"the same points written again", [&] { line->SetPosition(0, {-1, 0, 5}); }, true},
        {"moved aside out of view", [&] { line->SetPositions(aside); }, false},
        {"widened back into view", [&] { line->startWidth = 40; }, true},
        {"its multiplier narrows it", [&] { line->widthMultiplier = 0.001f; }, false},
        {"thin and back in view", [&] { line->SetPositions({{-1, 0, 5}, {1, 0, 5}}); }, true},
        {"in its object's space", [&] { line->useWorldSpace = false; }, true},
        {"its parent moved behind the camera", [&] { parent->transform().SetPosition({0, 0, -40}); }, false},
        {"its object moved back under it", [&] { o->transform().SetLocalPosition({0, 0, 40}); }, true},
        {"its parent turned it away", [&] { parent->transform().SetEulerAngles({0, 180, 0}); }, false},
        {"in world space again", [&] { line->useWorldSpace = true; }, true},
        {"cut to a single point", [&] { line->SetPositionCount(1); }, false},
        {"grown to two points again",
         [&] {
             line->SetPositionCount(2);
             line->SetPosition(1, {1, 0, 5});
         },
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        Draw();
        const auto shown = std::count_if(g.calls.begin(), g.calls.end(),
                                         [&](const auto& c) { return c.texture == lineTexture.get(); });
        EXPECT_EQ(shown, step.shown ? 1 : 0);
        NullGraphics counting;
        RenderSystem::Get().Render(counting);
        EXPECT_EQ(counting.geometryCalls, static_cast<int>(g.calls.size()));
        EXPECT_EQ(RenderSystem::Get().lastFrame().renderersDrawn, step.shown ? 1 : 0);
    }
}

// Renderers that stand still are drawn as the camera now sees them: whatever the camera does between
// frames (moves, turns, changes its near plane or the layers it draws) or a renderer's object's layer,
// a window and a counting surface, drawn in either order, show what the view holds.
TEST_F(RenderTest, AStillRendererIsDrawnAsTheCameraNowSeesIt) {
    auto spriteTexture = Solid(1), boxTexture = Solid(2);
    GameObject* spriteObject = &Sprite({0, 0, 5}, spriteTexture)->gameObject();
    GameObject* bo = GameObject::Create("Box");
    bo->transform().SetPosition({3, 0, 12});
    bo->AddComponent<ShapeRenderer>()->texture = boxTexture;
    Transform& eye = camera->transform();

    struct Step {
        const char* name;
        std::function<void()> change;
        bool spriteShown, boxShown;
    };
    const std::vector<Step> steps{
        {"as made", [] {}, true, true},
        {"the camera turned away", [&] { eye.SetEulerAngles({0, 180, 0}); }, false, false},
        {"the camera turned back", [&] { eye.SetRotation(Quaternion::identity()); }, true, true},
        {"the camera moved past the sprite", [&] { eye.SetPosition({0, 0, 6}); }, false, true},
        {"the camera moved back", [&] { eye.SetPosition({0, 0, -10}); }, true, true},
        {"the near plane moved past the sprite", [&] { camera->nearClipPlane = 16; }, false, true},
        {"the near plane moved past the box", [&] { camera->nearClipPlane = 23; }, false, false},
        {"the near plane moved back", [&] { camera->nearClipPlane = 0.3f; }, true, true},
        {"the sprite put on a layer the camera does not draw",
         [&] {
             camera->cullingMask = ~(1 << 5);
             spriteObject->SetLayer(5);
         },
         false, true},
        {"the sprite put back", [&] { spriteObject->SetLayer(0); }, true, true},
        {"the camera drawing no layer of either", [&] { camera->cullingMask = 1 << 5; }, false, false},
        {"the camera drawing every layer", [&] { camera->cullingMask = ~0; }, true, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        for (bool countFirst : {true, false}) {
            SCOPED_TRACE(countFirst ? "counted first" : "drawn first");
            NullGraphics counting;
            if (countFirst) RenderSystem::Get().Render(counting);
            Draw();
            if (!countFirst) RenderSystem::Get().Render(counting);
            bool spriteShown = false, boxShown = false;
            for (const auto& call : g.calls) {
                spriteShown = spriteShown || call.texture == spriteTexture.get();
                boxShown = boxShown || call.texture == boxTexture.get();
            }
            EXPECT_EQ(spriteShown, step.spriteShown);
            EXPECT_EQ(boxShown, step.boxShown);
            EXPECT_EQ(counting.geometryCalls, static_cast<int>(g.calls.size()));
        }
    }
}

TEST_F(RenderTest, OverlaysDrawAfterTheWorldInTheirOrder) {
    Sprite({0, 0, 5}, nullptr);
    std::vector<std::string> seen;
    auto& rs = RenderSystem::Get();
    int late =
        rs.AddOverlay(20, [&](Graphics& gr) { seen.push_back("late@" + std::to_string(g.calls.size())); });
    int early =
        rs.AddOverlay(10, [&](Graphics& gr) { seen.push_back("early@" + std::to_string(g.calls.size())); });
    Step();  // the engine's render phase
    EXPECT_EQ(seen, (std::vector<std::string>{"early@1", "late@1"}));
    rs.RemoveOverlay(early);
    rs.RemoveOverlay(late);
    seen.clear();
    Step();
    EXPECT_TRUE(seen.empty());
}

}  // namespace
