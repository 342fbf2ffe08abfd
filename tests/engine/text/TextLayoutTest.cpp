#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/text/Fonts.h"
#include "engine/text/KeptTextLayout.h"
#include "engine/text/TextLayout.h"
#include "support/AllocationCount.h"

using namespace engine;

namespace {

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Reset();
        Log::SetEchoToStderr(false);
        Fonts::Shutdown();
        style.font = Fonts::kDefault;
        style.size = 20;
    }
    void TearDown() override {
        Fonts::Shutdown();
        Log::Reset();
    }
    static std::string Joined(const TextLayoutResult& r, const char* sep) {
        std::string s;
        for (size_t i = 0; i < r.lines.size(); ++i) s += (i ? sep : "") + r.lines[i].text;
        return s;
    }
    TextStyle style;
};

TEST_F(TextLayoutTest, WrapsWordsAtTheBoxWidth) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    float space = TextLayout::GlyphAdvance(U' ', style.font, style.size);
    float word = 0;
    for (char c : std::string("quick"))
        word += TextLayout::GlyphAdvance(static_cast<char32_t>(c), style.font, style.size);
    ASSERT_GT(space, 0);
    float box = word * 2.2f;
    TextLayoutResult r = TextLayout::Layout(text, style, box);
    ASSERT_GT(r.lines.size(), 2u);
    for (const TextLine& line : r.lines) {
        EXPECT_LE(line.width, box + 0.01f) << line.text;
        EXPECT_FALSE(line.text.empty());
        EXPECT_NE(line.text.front(), ' ');
        EXPECT_NE(line.text.back(), ' ');
    }
    // Breaks fall between words only: joining the lines with spaces gives the text back.
    EXPECT_EQ(Joined(r, " "), text);
    // Not wrapping keeps one line, as wide as the sum of its advances.
    TextStyle noWrap = style;
    noWrap.wrap = false;
    TextLayoutResult one = TextLayout::Layout(text, noWrap, box);
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_GT(one.width, box);
}

TEST_F(TextLayoutTest, LineFeedsAndOverlongWords) {
    float a = TextLayout::GlyphAdvance(U'a', style.font, style.size);
    TextLayoutResult r = TextLayout::Layout("ab\n\ncd", style, 1000);
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[1].text, "");
    // A word wider than the box breaks between its letters.
    TextLayoutResult longWord = TextLayout::Layout("aaaaaaaaaa", style, a * 4.5f);
    ASSERT_EQ(longWord.lines.size(), 3u);
    EXPECT_EQ(Joined(longWord, ""), "aaaaaaaaaa");
    for (const TextLine& line : longWord.lines) EXPECT_LE(line.width, a * 4.5f + 0.01f);
}

TEST_F(TextLayoutTest, ChineseBreaksBetweenAnyTwoCharactersButNotBeforeClosingPunctuation) {
    const std::string text = "一二三四五六七八九十";
    float ideograph = TextLayout::GlyphAdvance(U'一', style.font, style.size);
    ASSERT_GT(ideograph, 0);
    TextLayoutResult r = TextLayout::Layout(text, style, ideograph * 3.5f);
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[0].text, "一二三");
    EXPECT_EQ(r.lines[3].text, "十");
    EXPECT_EQ(Joined(r, ""), text);
    // The comma stays with the character before it.
    TextLayoutResult p = TextLayout::Layout("一二三，四", style, ideograph * 3.5f);
    ASSERT_EQ(p.lines.size(), 2u);
    EXPECT_EQ(p.lines[0].text, "一二");
    EXPECT_EQ(p.lines[1].text, "三，四");
}

TEST_F(TextLayoutTest, ChineseGlyphsComeFromTheFallbackFontInsideLatinText) {
    TextLayoutResult r = TextLayout::Layout("Play 开始", style, 0);
    ASSERT_EQ(r.lines.size(), 1u);
    const auto& runs = r.lines[0].runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FALSE(runs[0].fallback);
    EXPECT_EQ(runs[0].text, "Play ");
    EXPECT_TRUE(runs[1].fallback);
    EXPECT_EQ(runs[1].text, "开始");
    EXPECT_FLOAT_EQ(runs[1].x, runs[0].width);
    EXPECT_GT(runs[1].width, 0);
}

TEST_F(TextLayoutTest, HeightGrowsWithLinesAndSpacing) {
    float h1 = TextLayout::Layout("one", style, 0).height;
    TextLayoutResult three = TextLayout::Layout("one\ntwo\nthree", style, 0);
    EXPECT_GT(h1, 0);
    EXPECT_FLOAT_EQ(three.height, 3 * h1);
    EXPECT_FLOAT_EQ(three.lineHeight, h1);
    style.lineSpacing = 1.5f;
    EXPECT_FLOAT_EQ(TextLayout::Layout("one\ntwo", style, 0).height, 2 * 1.5f * h1);
    EXPECT_EQ(TextLayout::Layout("", style, 100).height, 0.0f);
}

TEST_F(TextLayoutTest, AMissingFontFileFallsBackWithOneErrorLine) {
    Fonts::Register("Broken", "/nonexistent/fonts/Broken.ttf");
    Fonts::Alias("GameFont", "Broken");
    TextStyle broken = style;
    broken.font = "GameFont";
    TextLayoutResult a = TextLayout::Layout("Hello", broken, 0);
    TextLayoutResult b = TextLayout::Layout("Hello again", broken, 0);
    TextLayout::GlyphAdvance(U'H', "GameFont", 30);
    EXPECT_EQ(Log::Count(LogType::Error), 1);
    EXPECT_NE(Log::LastMessage().find("Broken.ttf"), std::string::npos);
    // The stand-in is the default font: the same measures.
    EXPECT_FLOAT_EQ(a.width, TextLayout::Layout("Hello", style, 0).width);
    EXPECT_GT(b.width, a.width);
}

TEST_F(TextLayoutTest, MalformedUtf8IsMeasuredNotTrusted) {
    TextLayoutResult r = TextLayout::Layout(std::string("ok\xC3(\xFF"), style, 0);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].text, "ok\xEF\xBF\xBD(\xEF\xBF\xBD");
}

// A kept layout reuses its lines and runs from one text to the next: texts of other shapes in turn
// (more lines, fewer, a fallback run, none) each come out as a fresh plan of that text, and a counter's
// values, laid out where no cache holds them, allocate nothing once the room has grown.
TEST_F(TextLayoutTest, AKeptLayoutReusesItsRoomAndPlansAsAFreshOne) {
    style.wrap = true;
    const Rect box{10, 20, 120, 90};
    KeptTextLayout kept;
    const std::vector<std::string> texts = {"one two three four five six", "Play 开始 now", "ab",
                                            "the quick brown fox jumps over", "x\n\ny", "开始开始开始开始开始"};
    for (const std::string& text : texts) {
        ASSERT_TRUE(kept.Update(text, style, box));
        const std::vector<DrawnRun> fresh = TextLayout::Plan(text, style, box);
        ASSERT_EQ(kept.runs().size(), fresh.size()) << text;
        for (size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_EQ(kept.runs()[i].text, fresh[i].text) << text;
            EXPECT_EQ(kept.runs()[i].font, fresh[i].font) << text;
            EXPECT_EQ(kept.runs()[i].x, fresh[i].x) << text;
            EXPECT_EQ(kept.runs()[i].top, fresh[i].top) << text;
        }
    }

    kept.Update("Gold 0123456789", style, box);  // every digit measured once
    long long allocations = 0;
    for (int i = 1; i <= 50; ++i) {
        const std::string text = "Gold " + std::to_string(1000 + i * 37);
        const long long a0 = testsupport::AllocationsOnThisThread();
        kept.Update(text, style, box);
        allocations += testsupport::AllocationsOnThisThread() - a0;
        ASSERT_EQ(kept.runs().size(), 1u);
        EXPECT_EQ(kept.runs()[0].text, text);
    }
    EXPECT_EQ(allocations, 0);
}

// A popping banner grows through a new pixel size each frame: opening a size builds no key for the
// name or the file, and a size once opened is found again as the same font (a missing file's too).
TEST_F(TextLayoutTest, ANewPixelSizeBuildsNoKeysAndStaysFound) {
    Fonts::Register("Broken", "/nonexistent/fonts/Broken.ttf");
    Fonts::Alias("GameFont", "Broken");
    const std::string names[] = {Fonts::kDefault, "GameFont"};
    for (const std::string& name : names) {
        Fonts::Open(name, 10);
        Fonts::Open(name, 10, true);
    }
    Fonts::OpenFallback(10);
    if (!Fonts::Open(Fonts::kDefault, 10)) GTEST_SKIP() << "no system font";
    const int errors = Log::Count(LogType::Error);
    std::vector<const SizedFont*> opened;
    opened.reserve(50 * 5);
    const long long before = testsupport::AllocationsOnThisThread();
    for (int size = 11; size <= 60; ++size) {
        for (const std::string& name : names) {
            opened.push_back(Fonts::Open(name, size));
            opened.push_back(Fonts::Open(name, size, true));
        }
        opened.push_back(Fonts::OpenFallback(size));
    }
    const long long made = testsupport::AllocationsOnThisThread() - before;
    EXPECT_EQ(made, 0);
    EXPECT_EQ(Log::Count(LogType::Error), errors);  // the missing file was reported once, at size 10
    size_t i = 0;
    for (int size = 11; size <= 60; ++size) {
        for (const std::string& name : names) {
            ASSERT_NE(opened[i], nullptr) << name << " " << size;
            EXPECT_EQ(Fonts::Open(name, size), opened[i++]) << name << " " << size;
            EXPECT_EQ(Fonts::Open(name, size, true), opened[i++]) << name << " " << size;
        }
        EXPECT_EQ(Fonts::OpenFallback(size), opened[i++]) << size;
    }
    EXPECT_NE(Fonts::Open(Fonts::kDefault, 30), Fonts::Open(Fonts::kDefault, 31));
}

// The level-up banner pops from small to large: each frame lays it out at a size not met before, in a
// font not met before. Once the room is warm that allocates nothing, and every size plans as a fresh
// layout measured from the fonts again would.
TEST_F(TextLayoutTest, APoppingBannerLaysOutAtNewSizesWithoutAllocating) {
    const std::string banner = "Level 升级了！";
    const Rect box{0, 0, 600, 200};
    KeptTextLayout kept;
    style.size = 10;
    kept.Update(banner, style, box);
    long long allocations = 0;
    std::vector<std::vector<DrawnRun>> planned;
    for (int size = 11; size <= 60; ++size) {
        style.size = size;
        const long long a0 = testsupport::AllocationsOnThisThread();
        ASSERT_TRUE(kept.Update(banner, style, box));
        allocations += testsupport::AllocationsOnThisThread() - a0;
        planned.push_back(kept.runs());
    }
    EXPECT_EQ(allocations, 0);
    TextLayout::ClearCache();
    for (int size = 11; size <= 60; ++size) {
        style.size = size;
        const std::vector<DrawnRun> fresh = TextLayout::Plan(banner, style, box);
        const std::vector<DrawnRun>& kept = planned[static_cast<size_t>(size - 11)];
        ASSERT_EQ(kept.size(), fresh.size()) << size;
        for (size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_EQ(kept[i].font, fresh[i].font) << size;
            EXPECT_EQ(kept[i].text, fresh[i].text) << size;
            EXPECT_EQ(kept[i].x, fresh[i].x) << size;
        }
    }
    auto spread = [](const std::vector<DrawnRun>& runs) { return runs.back().x - runs.front().x; };
    EXPECT_GT(spread(planned.back()), spread(planned.front()));  // it grew, in two fonts
}

}  // namespace
