// The signal inspector: its rows and their sizes, the three-finger swipe, the stack-line parser; and
// pictures of the developer overlays drawn by the window backend.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/devtools/DebugCommanderBehaviour.h"
#include "game/devtools/DebugZandoltSignal.h"
#include "game/framework/ZandoltSignal.h"
#include "game/framework/ZandoltTypedSignal.h"
#include "game/ui/TranslationsController.h"
#include "support/GameTest.h"
#include "support/GameWindow.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using game::DebugZandoltSignal;

class DebugZandoltSignalTest : public testsupport::GameTest {
  protected:
    engine::Ref<DebugZandoltSignal> inspector;
    void SetUp() override {
        GameTest::SetUp();
        inspector = DebugZandoltSignal::Create();
    }
    // Makes a record without a live signal: the pointer is null, the signal's line is 10 and the
    // callbacks' lines count up from 20. The third callback of a record is therefore
    // "Listener:22".
    static game::ZandoltSignalDebugData Record(const std::string& name, int callbacks) {
        game::ZandoltSignalDebugData d(nullptr, name, 10);
        for (int i = 0; i < callbacks; ++i) d.callbackDebug.emplace_back(nullptr, nullptr, "Listener", 20 + i);
        return d;
    }
    bool Shown() const { return inspector->mainWindow->activeSelf(); }
    // A developer's three-finger swipe up.
    void Swipe() {
        // The fingers stand at x 100, 200 and 300, and start at y 100.
        for (int f = 0; f < 3; ++f) Input::PushTouch(f, TouchPhase::Began, {100.0f * (f + 1), 100});
        Step();
        // Each finger moves up by 50. The distances add up to 150, which is past the 100 that the
        // gesture needs.
        for (int f = 0; f < 3; ++f) Input::PushTouch(f, TouchPhase::Moved, {100.0f * (f + 1), 150});
        Step();
        // Lifting the fingers arms the gesture again, so the next Swipe can toggle the window once
        // more.
        for (int f = 0; f < 3; ++f) Input::PushTouch(f, TouchPhase::Ended, {100.0f * (f + 1), 150});
        Step();
    }
    // The swipe toggles, so this must be called while the window is hidden; called while it is
    // shown, it would hide it and fail.
    void Show() {
        Swipe();
        ASSERT_TRUE(Shown());
    }
};

TEST_F(DebugZandoltSignalTest, NoRecordsBuildsAnEmptyListOnce) {
    // The list is static and signals made elsewhere enter it too, so it is emptied before the
    // window is shown.
    DebugZandoltSignal::dataActiveSignals.clear();
    Show();
    EXPECT_EQ(inspector->content->sizeDelta(), (engine::Vector2{0, 0}));
    EXPECT_TRUE(inspector->signalWindows.empty());
    EXPECT_FALSE(DebugZandoltSignal::dirty);
    // A size that no build would give an empty list. A rebuild would set it back to 0, so finding
    // it after three frames proves that none took place.
    inspector->content->SetSizeDelta({5, 5});
    Step(3);
    EXPECT_EQ(inspector->content->sizeDelta(), (engine::Vector2{5, 5}));  // nothing rebuilt
}

TEST_F(DebugZandoltSignalTest, RowsStackByTheirCallbackLines) {
    DebugZandoltSignal::dataActiveSignals = {Record("Alpha", 0), Record("Beta", 3), Record("Gamma", 1)};
    Show();
    ASSERT_EQ(inspector->signalWindows.size(), 3u);
    // Row positions and sizes are expected as multiples of this height, so the test does not
    // depend on the prefab's or the screen's measure.
    const float h = engine::RectTransform::Of(*inspector->signalWindows[0]).size().y;
    auto* alpha = inspector->signalWindows[0]->GetComponent<game::DebugWindowSignal>();
    auto* beta = inspector->signalWindows[1]->GetComponent<game::DebugWindowSignal>();
    EXPECT_EQ(alpha->offsetY, 0);  // no callbacks: exactly its own height
    EXPECT_EQ(alpha->mainText->text(), "Signal | From: Alpha:10");
    // The offset covers the callback lines only, without the signal's own line.
    EXPECT_FLOAT_EQ(beta->offsetY, 3 * h);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(*inspector->signalWindows[1]).anchoredPosition().y, -h);
    // Beta and its three lines take 4 h; Gamma starts right below them.
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(*inspector->signalWindows[2]).anchoredPosition().y, -5 * h);
    // Each signal takes one line plus one for each callback: 1 for Alpha, 4 for Beta and 2 for
    // Gamma, 7 lines in all.
    EXPECT_FLOAT_EQ(inspector->content->sizeDelta().y, (1 + 4 + 2) * h);
    engine::Transform& betaRow = inspector->signalWindows[1]->transform();
    ASSERT_EQ(betaRow.childCount(), 3);
    EXPECT_EQ(betaRow.GetChild(2)->gameObject().GetComponent<engine::Text>()->text(),
              "\tCallback | From: Listener:22");

    // A new record rebuilds the rows, without leaving the old ones behind.
    DebugZandoltSignal::dataActiveSignals.push_back(Record("Delta", 0));
    Step(2);
    EXPECT_EQ(inspector->signalWindows.size(), 4u);
    // Three old rows left in place would make seven children instead of four.
    EXPECT_EQ(inspector->content->transform().childCount(), 4);
}

TEST_F(DebugZandoltSignalTest, SignalsAndCallbacksRecordWhereTheyWereMade) {
    Show();
    // Other signals may already be listed, so the counts are compared with this number and not
    // with zero.
    const std::size_t before = DebugZandoltSignal::dataActiveSignals.size();
    int line = 0;
    {
        // The line number is taken on the line of the declaration, because that is the line the
        // signal records.
        game::ZandoltSignal signal; line = __LINE__;
        ASSERT_EQ(DebugZandoltSignal::dataActiveSignals.size(), before + 1);
        // This refers to an entry of the shared list, so it is used only while no other signal is
        // created or destroyed.
        const game::ZandoltSignalDebugData& record = DebugZandoltSignal::dataActiveSignals.back();
        EXPECT_EQ(record.signal, &signal);
        EXPECT_EQ(record.className, "DebugZandoltSignalTest");
        EXPECT_EQ(record.classLine, line);
        const auto callback = engine::Callback<>::Lambda([] {});
        signal.AddCallback(callback);
        // Refers to the line directly above; nothing may be inserted between the two.
        const int added = __LINE__ - 1;
        signal.AddSingleCallback(callback);
        ASSERT_EQ(record.callbackDebug.size(), 2u);
        EXPECT_EQ(record.callbackDebug[0].className, "DebugZandoltSignalTest");
        EXPECT_EQ(record.callbackDebug[0].classLine, added);
        // Cleared by hand, so that finding it set below shows that dropping the used-up callback
        // marks the list as changed.
        DebugZandoltSignal::dirty = false;
        signal.Dispatch();  // the single callback is used up
        EXPECT_EQ(record.callbackDebug.size(), 1u);
        EXPECT_TRUE(DebugZandoltSignal::dirty);
        Step();
        EXPECT_EQ(inspector->signalWindows.size(), before + 1);
    }
    // The signal has left its scope, and its destructor must have taken its record out of the
    // list.
    EXPECT_EQ(DebugZandoltSignal::dataActiveSignals.size(), before);
}

// Hidden, the inspector leaves its rows as they are however the signals come and go (a battle's do
// every frame); shown, it lists the signals of that moment, and hidden again it waits once more.
TEST_F(DebugZandoltSignalTest, HiddenItWaitsAndShownItListsTheSignalsOfTheMoment) {
    DebugZandoltSignal::dataActiveSignals = {Record("Alpha", 0)};
    Show();
    ASSERT_EQ(inspector->signalWindows.size(), 1u);
    // This reference becomes empty when the row's object is destroyed, which makes it a probe for
    // a rebuild.
    const engine::Ref<engine::GameObject> alpha = inspector->signalWindows[0];
    Swipe();
    ASSERT_FALSE(Shown());
    // Here the list itself grows, while further down the flag is set as well; neither may cause a
    // rebuild while the window is hidden.
    DebugZandoltSignal::dataActiveSignals.push_back(Record("Beta", 2));
    Step(2);
    DebugZandoltSignal::dataActiveSignals.push_back(Record("Gamma", 0));
    DebugZandoltSignal::dirty = true;  // a callback added
    Step(2);
    EXPECT_TRUE(alpha) << "no row rebuilt while hidden";
    EXPECT_EQ(inspector->signalWindows.size(), 1u);

    Show();
    // Showing the window rebuilds the rows, so even the row of the unchanged Alpha is a new
    // object.
    EXPECT_FALSE(alpha);
    ASSERT_EQ(inspector->signalWindows.size(), 3u);
    EXPECT_EQ(inspector->signalWindows[2]->GetComponent<game::DebugWindowSignal>()->mainText->text(),
              "Signal | From: Gamma:10");
    EXPECT_EQ(inspector->content->transform().childCount(), 3);
}

// A class that holds its signals as members, as the game's controllers do.
struct SignalOwner {
    game::ZandoltSignal changed;
    game::ZandoltTypedSignal<int> counted;
};

TEST_F(DebugZandoltSignalTest, EveryRowNamesWhereItsSignalWasMadeNotTheSignalsHeader) {
    DebugZandoltSignal::dataActiveSignals.clear();
    game::ZandoltTypedSignal<float> typed; const int typedLine = __LINE__;
    SignalOwner owner;
    Show();
    // One typed signal and the owner's two members: a typed signal must list itself once, not a
    // second time for a signal inside it.
    ASSERT_EQ(inspector->signalWindows.size(), 3u);
    std::vector<std::string> headings;
    for (const auto& row : inspector->signalWindows)
        headings.push_back(row->GetComponent<game::DebugWindowSignal>()->mainText->text());
    // The exact line is checked for the local signal only; for the members it is enough that the
    // heading names this file.
    EXPECT_EQ(headings[0], "Signal | From: DebugZandoltSignalTest:" + std::to_string(typedLine));
    for (const std::string& heading : headings) {
        // The colon is part of the search because "DebugZandoltSignalTest:" itself contains
        // "ZandoltSignal" and would match without it.
        EXPECT_EQ(heading.find("ZandoltSignal:"), std::string::npos) << heading;
        EXPECT_EQ(heading.find("ZandoltTypedSignal:"), std::string::npos) << heading;
        // The name comes from the source file and not from the enclosing type, since the members
        // of SignalOwner show it as well.
        EXPECT_NE(heading.find("DebugZandoltSignalTest:"), std::string::npos) << heading;
    }
    (void)owner;
}

struct SwipeCase {
    const char* name;
    int fingers;
    std::vector<float> framesMove;  // vertical move of every finger, per frame
    // How often the window's visibility changes over all the moves.
    int toggles;
};

void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class DebugZandoltSignalSwipeTest : public DebugZandoltSignalTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(DebugZandoltSignalSwipeTest, ToggleOncePastTheDistance) {
    const SwipeCase& p = GetParam();
    for (int f = 0; f < p.fingers; ++f) Input::PushTouch(f, TouchPhase::Began, {100.0f * (f + 1), 100});
    Step();
    // PushTouch takes positions while the case lists moves, so each finger's height is added up
    // here: moves of 20 and 10 give 120 and then 130.
    std::vector<float> y(static_cast<std::size_t>(p.fingers), 100);
    int toggles = 0;
    for (float move : p.framesMove) {
        for (int f = 0; f < p.fingers; ++f) {
            y[static_cast<std::size_t>(f)] += move;
            Input::PushTouch(f, TouchPhase::Moved, {100.0f * (f + 1), y[static_cast<std::size_t>(f)]});
        }
        const bool before = Shown();
        Step();
        toggles += before != Shown();
    }
    EXPECT_EQ(toggles, p.toggles);
}

// Moves are summed over fingers and frames, and the sum must exceed 100. Three fingers moving 20,
// 10 and 3.3333333 reach only 100, while 3.4 as the last move gives 3 * 33.4 = 100.2. A single
// move of 40 already gives 120. Two or four fingers do nothing, however far they go, and a gesture
// that has fired stays spent while the fingers remain down.
INSTANTIATE_TEST_SUITE_P(
    Swipes, DebugZandoltSignalSwipeTest,
    ::testing::Values(SwipeCase{"ThreeFingersHundredPixels", 3, {20, 10, 3.3333333f}, 0},
                      SwipeCase{"ThreeFingersPastHundred", 3, {20, 10, 3.4f}, 1},
                      SwipeCase{"ThreeFingersFortyEachAddUp", 3, {40}, 1},
                      SwipeCase{"KeepMovingFiresOnce", 3, {40, 40, 40, -40}, 1},
                      SwipeCase{"TwoFingers", 2, {60, 60, 60}, 0}, SwipeCase{"FourFingers", 4, {60, 60}, 0}),
    [](const ::testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

TEST_F(DebugZandoltSignalTest, ALiftedFingerWithThreeDownRearmsTheSwipe) {
    for (int f = 0; f < 3; ++f) Input::PushTouch(f, TouchPhase::Began, {100.0f * (f + 1), 100});
    Step();
    for (int f = 0; f < 3; ++f) Input::PushTouch(f, TouchPhase::Moved, {100.0f * (f + 1), 150});
    Step();
    EXPECT_TRUE(Shown());
    // Only one finger is lifted. In the frame where it ends there are still three touches, and
    // that is enough to arm the gesture again.
    Input::PushTouch(2, TouchPhase::Ended, {300, 150});
    Step();
    EXPECT_FALSE(inspector->gestureAlreadyDone);
    Input::PushTouch(2, TouchPhase::Began, {300, 150});
    Step();
    // From 150 to 200 is again 50 for each finger, so this second swipe hides the window.
    for (int f = 0; f < 3; ++f) Input::PushTouch(f, TouchPhase::Moved, {100.0f * (f + 1), 200});
    Step();
    EXPECT_FALSE(Shown());
}

TEST(DebugUtilsTest, ReadsTheClassAndLineOfTheLastStackLine) {
    std::string name = "unchanged";
    int line = -1;
    // Two stack lines with different files: the result must come from the last one, and the line
    // break at the end must not count as an empty last line.
    EXPECT_TRUE(game::DebugUtils::ParseClassAndLine(
        "Engine.Frame () (at C:\\src\\Engine.cs:12)\nGame.Start () (at C:\\src\\game\\MainController.cs:345)\n",
        name, line));
    EXPECT_EQ(name, "MainController");
    EXPECT_EQ(line, 345);
    // Nothing to read, no separators, and a line number that is not a number. In the last case the
    // class could be read, yet the name must not become "Main", as the check after the loop shows.
    for (const char* bad : {"", "no separators\n", "Game.Start () (at C:\\src\\Main.cs:abc)\n"}) {
        EXPECT_FALSE(game::DebugUtils::ParseClassAndLine(bad, name, line)) << bad;
    }
    EXPECT_EQ(name, "MainController");
}

// The console and the inspector drawn offscreen; kept in CASTRA_SHOTS_DIR when it is set.
TEST_F(DebugZandoltSignalTest, ScreenshotsOfTheConsoleAndTheInspector) {
    testsupport::GameWindow window(dataDir());
    // Without an offscreen video driver the test is skipped and not failed, since that is a matter
    // of the machine.
    if (!window.Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << window.openError();
    auto* translations = engine::GameObject::Create("Translations")->AddComponent<game::TranslationsController>();
    engine::Ref<game::DebugCommanderBehaviour> console = game::DebugCommanderBehaviour::Create();
    ASSERT_TRUE(console);
    // Fixed records keep the pictures independent of the signals that happen to be alive.
    DebugZandoltSignal::dataActiveSignals = {Record("ZandoltEventHandler", 2), Record("MainController", 0),
                                             Record("WaveController", 1)};
    const auto shot = [&](const std::string& name) {
        // A failure in here leaves only the lambda, so the remaining pictures are still attempted.
        ASSERT_TRUE(window.Frames(3, 1.0f / 60.0f));
        window.Shot(name);
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(window.backend().ReadFrame(px, w, h));
        int lit = 0;
        // Pixels are four bytes wide. The first three channels are summed, and a pixel counts as
        // lit above 300 of the possible 765, so the fourth channel cannot make a black picture
        // pass.
        for (std::size_t i = 0; i < px.size(); i += 4) lit += px[i] + px[i + 1] + px[i + 2] > 300;
        EXPECT_GT(lit, 2000) << name << " is blank";
    };
    for (const std::string language : {"zh-CN", "en"}) {
        translations->ChangeLanguageByKey(language);
        const std::string tag = language == "en" ? "en" : "zh";
        // The two overlays are shown in turn, so that neither covers the other in its picture.
        console->gameObject().SetActive(true);
        inspector->mainWindow->SetActive(false);
        console->ChangeTab(0);
        shot("debug-console-gameplay-" + tag);
        console->ChangeTab(2);
        shot("debug-console-savegame-" + tag);
        console->gameObject().SetActive(false);
        inspector->mainWindow->SetActive(true);
        shot("debug-inspector-" + tag);
    }
}

}  // namespace
