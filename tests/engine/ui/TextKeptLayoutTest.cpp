// A label keeps its layout from frame to frame; whatever the layout depends on (the text, its font,
// the meaning of the font's name, the size, the box, the alignment, the best fit) lays it out anew, so
// the label draws exactly as a label made fresh with the same settings.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/app/RasterGraphics.h"
#include "engine/core/GameObject.h"
#include "engine/text/Fonts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontTextMeasurer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "support/AllocationCount.h"

using namespace engine;

namespace {

struct RenewCase {
    const char* name;
    std::function<void(Text&)> change;
};

void PrintTo(const RenewCase& c, std::ostream* os) {
    *os << c.name;
}

class TextKeptLayoutTest : public uitest::UiTest, public ::testing::WithParamInterface<RenewCase> {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        raster.SetSize(320, 180);
        Graphics::SetCurrent(&raster);
        TextMeasurer::SetCurrent(std::make_shared<FontTextMeasurer>());
        Fonts::Alias("title", Fonts::kDefault);
        canvas = &UiFactory::CreateCanvas("Canvas", {320, 180});
    }
    void TearDown() override {
        TextMeasurer::SetCurrent(nullptr);
        Fonts::Shutdown();  // forgets the alias
        UiTest::TearDown();
    }
    // A label as the game makes one: a wrapping text in a box on the canvas.
    Text& MakeLabel() {
        Text& t = UiFactory::CreateText(canvas->gameObject(), "Label", "Gate 12 of the camp", 20);
        t.SetFont("title");
        t.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {200, 60});
        return t;
    }
    std::vector<uint32_t> Draw() {
        raster.Clear(Color::black());
        UiSystem::Draw(raster);
        return {raster.pixels(), raster.pixels() + 320 * 180};
    }
    RasterGraphics raster;
    Canvas* canvas = nullptr;
};

TEST_P(TextKeptLayoutTest, ALabelChangedAfterItWasDrawnDrawsAsAFreshOne) {
    Text& label = MakeLabel();
    const std::vector<uint32_t> before = Draw();
    EXPECT_EQ(Draw(), before);  // kept: the same picture again
    GetParam().change(label);
    const std::vector<uint32_t> changed = Draw();
    EXPECT_NE(changed, before) << "the change shows";

    // The same label made after the change, never drawn before it.
    label.gameObject().SetActive(false);
    Text& fresh = MakeLabel();
    GetParam().change(fresh);
    EXPECT_EQ(Draw(), changed);
}

INSTANTIATE_TEST_SUITE_P(
    WhatTheLayoutDependsOn, TextKeptLayoutTest,
    ::testing::Values(RenewCase{"Text", [](Text& t) { t.SetText("Gate 13 of the camp"); }},
                      RenewCase{"Font", [](Text& t) { t.SetFont(Fonts::kFallback); }},
                      RenewCase{"FontNameMeaning", [](Text&) { Fonts::Alias("title", Fonts::kFallback); }},
                      RenewCase{"Size", [](Text& t) { t.SetFontSize(26); }},
                      RenewCase{"Bold", [](Text& t) { t.SetBold(true); }},
                      RenewCase{"NarrowerBoxWraps", [](Text& t) { t.rectTransform().SetSizeDelta({90, 60}); }},
                      RenewCase{"BoxMoved", [](Text& t) { t.rectTransform().SetAnchoredPosition({-31.5f, 17}); }},
                      RenewCase{"Alignment", [](Text& t) { t.SetAlignment(TextAnchor::UpperLeft); }},
                      RenewCase{"LineSpacing",
                                [](Text& t) {
                                    t.rectTransform().SetSizeDelta({90, 60});
                                    t.SetLineSpacing(0.7f);
                                }},
                      RenewCase{"Colour", [](Text& t) { t.SetColor(Color::FromBytes(230, 180, 40)); }},
                      RenewCase{"BestFitInASmallerBox",
                                [](Text& t) {
                                    t.SetBestFit(true, 8, 40);
                                    t.rectTransform().SetSizeDelta({120, 30});
                                }}),
    [](const ::testing::TestParamInfo<RenewCase>& info) { return std::string(info.param.name); });

TEST_F(TextKeptLayoutTest, ABestFitFollowsItsBoxBackAndForth) {
    Text& label = MakeLabel();
    label.SetBestFit(true, 8, 40);
    const int wide = label.ResolvedFontSize();
    label.rectTransform().SetSizeDelta({80, 30});
    const int narrow = label.ResolvedFontSize();
    EXPECT_LT(narrow, wide);
    label.rectTransform().SetSizeDelta({200, 60});
    EXPECT_EQ(label.ResolvedFontSize(), wide);
    label.SetText("Gate");
    EXPECT_GT(label.ResolvedFontSize(), wide) << "a shorter text fits larger";
}

// A counter changes its number every frame: once every value it shows has been drawn, laying it out
// again allocates nothing, and each frame draws as a label made fresh with that number.
TEST_F(TextKeptLayoutTest, ACounterChangingEveryFrameAllocatesNothingOnceWarmed) {
    Text& counter = MakeLabel();
    const auto value = [](int i) { return "Gold " + std::to_string(1200 + i % 10 * 7); };
    for (int i = 0; i < 10; ++i) {
        counter.SetText(value(i));
        Draw();
    }
    const int layoutsBefore = counter.keptLayout().layouts();
    std::vector<uint32_t> last;
    long long allocations = 0;
    for (int i = 0; i < 20; ++i) {
        const std::string text = value(i);
        const long long a0 = testsupport::AllocationsOnThisThread();
        counter.SetText(text);
        raster.Clear(Color::black());
        UiSystem::Draw(raster);
        allocations += testsupport::AllocationsOnThisThread() - a0;
    }
    last = Draw();
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(counter.keptLayout().layouts(), layoutsBefore + 20) << "laid out again at every change";

    counter.gameObject().SetActive(false);
    MakeLabel().SetText(value(19));
    EXPECT_EQ(Draw(), last);
}

}  // namespace
