// The developer console: its tabs and rows, converting the fields, the one live console and the
// two-finger hold that shows it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/GameSetup.h"
#include "game/data/PlayerPrefsController.h"
#include "game/devtools/DebugCommanderBehaviour.h"
#include "game/devtools/DebugEnableDisable.h"
#include "game/framework/ZandoltInjector.h"
#include "game/scenes/SplashScene.h"
#include "support/GameTest.h"
#include "tests/game/devtools/DevLog.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using game::DebugCommanderBehaviour;

// A tab whose commands have 0, 1 and 3 parameters, then one text, and a helper that is no command.
struct ShapeHolder : game::AbstractCommanderHolder {
    // Counts Init calls: a console that builds itself must make one, and a console that is turned
    // away must make none.
    int inits = 0;
    // The commands that ran, in order and with their converted arguments. A press that is refused
    // leaves no entry.
    std::vector<std::string> calls;
    void Init() override { ++inits; }
    void Commands(game::CommandTable& reg) override {
        // The order of registration gives the command numbers used by the tests: None 0, One 1,
        // Three 2, Text 3. Helper takes no number, so Throw is 4.
        reg.add("CMD_None", &ShapeHolder::CMD_None);
        reg.add("CMD_One", &ShapeHolder::CMD_One);
        reg.add("CMD_Three", &ShapeHolder::CMD_Three);
        reg.add("CMD_Text", &ShapeHolder::CMD_Text);
        // Bound to a method that works as a command elsewhere, so only the missing CMD_ prefix can
        // keep it out.
        reg.add("Helper", &ShapeHolder::CMD_None);
        reg.add("CMD_Throw", &ShapeHolder::CMD_Throw);
    }
    void CMD_None() { calls.push_back("None"); }
    void CMD_One(std::int32_t v) { calls.push_back("One " + std::to_string(v)); }
    void CMD_Three(std::int32_t a, float b, bool c) {
        // std::to_string writes a float with six decimals, which is why the field cases expect 2.5
        // as "2.500000".
        calls.push_back("Three " + std::to_string(a) + " " + std::to_string(b) + " " + (c ? "true" : "false"));
    }
    void CMD_Text(std::string s) { calls.push_back("Text " + s); }
    void CMD_Throw() { throw std::runtime_error("command failed"); }
};

struct EmptyHolder : game::AbstractCommanderHolder {
    void Init() override {}
    void Commands(game::CommandTable&) override {}
};

class DebugCommanderBehaviourTest : public testsupport::GameTest {
  protected:
    // Shared with the console, so a test can read inits and calls after the console has used the
    // holder.
    std::shared_ptr<ShapeHolder> shape = std::make_shared<ShapeHolder>();

    engine::Ref<DebugCommanderBehaviour> Make() {
        auto second = std::make_shared<EmptyHolder>();
        second->tabName = "Second";
        shape->tabName = "Shapes";
        // Four entries, one of them null: the console must skip the null and make three tabs, the
        // last without a name.
        return DebugCommanderBehaviour::Create({shape, nullptr, second, std::make_shared<EmptyHolder>()});
    }
    // The child number counts buttons and fields together in creation order, so it differs from
    // the command number. Command 2, for example, has its button at child 3 and its fields at
    // children 4 to 6.
    static engine::GameObject& Row(const DebugCommanderBehaviour& c, int tab, int child) {
        return c.debugTabs[static_cast<std::size_t>(tab)].panel->transform().GetChild(child)->gameObject();
    }
    static engine::Vector2 At(engine::GameObject& o) { return engine::RectTransform::Of(o).anchoredPosition(); }
    static std::string Label(engine::GameObject& o) { return o.GetComponentInChildren<engine::Text>(true)->text(); }
    static engine::InputField& Field(const DebugCommanderBehaviour& c, int command, int parameter) {
        return *c.methodCallbacks[static_cast<std::size_t>(command)]
                    .methodInputs[static_cast<std::size_t>(parameter)]
                    .reference;
    }
    // Goes through the button's click event, so it also tests the wiring that a direct
    // InvokeCommand call would bypass.
    static void Press(engine::GameObject& button) { button.GetComponent<engine::Button>()->onClick.Invoke(); }
};

TEST_F(DebugCommanderBehaviourTest, LaysOutTabsRowsAndFields) {
    engine::Ref<DebugCommanderBehaviour> console = Make();
    ASSERT_TRUE(console);
    EXPECT_EQ(shape->inits, 1);
    // The empty entry gets no tab, and the tab numbers count only the tabs made.
    ASSERT_EQ(console->debugTabs.size(), 3u);
    EXPECT_EQ(console->tabIndex, 3);
    engine::Transform& tabs = console->tabsTransform->transform();
    // The tabs' spacing depends on their width, so it is read from the first tab instead of being
    // written down here.
    const float w = engine::RectTransform::Of(tabs.GetChild(0)->gameObject()).size().x;
    for (int k = 0; k < 3; ++k) {
        // Tabs are 1.1 widths apart, which leaves a gap of a tenth: the third tab starts at 2.2
        // widths plus the margin of 10.
        EXPECT_FLOAT_EQ(At(tabs.GetChild(k)->gameObject()).x, 1.1f * static_cast<float>(k) * w + 10) << k;
        EXPECT_FLOAT_EQ(At(tabs.GetChild(k)->gameObject()).y, -10) << k;
    }
    EXPECT_EQ(Label(tabs.GetChild(1)->gameObject()), "Second");

    // Panel children in creation order: None; One + field; Three + 3 fields; Text + field; Throw.
    const DebugCommanderBehaviour& c = *console;
    EXPECT_EQ(Label(Row(c, 0, 0)), "None");
    // Buttons stand at x 10 and fields at x 200. The first row is at y -10, and each further row
    // lies 40 lower.
    EXPECT_EQ(At(Row(c, 0, 0)), (engine::Vector2{10, -10}));
    EXPECT_EQ(Label(Row(c, 0, 1)), "One");
    EXPECT_EQ(At(Row(c, 0, 1)), (engine::Vector2{10, -50}));
    EXPECT_EQ(At(Row(c, 0, 2)), (engine::Vector2{200, -50}));
    EXPECT_EQ(Label(Row(c, 0, 3)), "Three");
    EXPECT_EQ(At(Row(c, 0, 3)), (engine::Vector2{10, -90}));
    // The first field shares its button's row and the other two go below it, at -130 and -170. The
    // next command therefore starts at -90 - 3 * 40 = -210.
    EXPECT_EQ(At(Row(c, 0, 4)), (engine::Vector2{200, -90}));
    EXPECT_EQ(At(Row(c, 0, 5)), (engine::Vector2{200, -130}));
    EXPECT_EQ(At(Row(c, 0, 6)), (engine::Vector2{200, -170}));
    // The command after the three-parameter one starts three rows below its button.
    EXPECT_EQ(Label(Row(c, 0, 7)), "Text");
    EXPECT_EQ(At(Row(c, 0, 7)), (engine::Vector2{10, -210}));
    // Child 8 is the field of Text, so the button of Throw comes at child 9.
    EXPECT_EQ(Label(Row(c, 0, 9)), "Throw");

    ASSERT_EQ(c.methodCallbacks.size(), 5u);  // "Helper" is no command
    EXPECT_EQ(c.commandIndex, 5);
    // The starting text depends on the parameter's type: "0" for an integer, "0.0" for a float,
    // "true" for a bool and "foo" for a string. A command can thus be pressed without typing.
    EXPECT_EQ(Field(c, 1, 0).text(), "0");
    EXPECT_EQ(Field(c, 2, 0).text(), "0");
    EXPECT_EQ(Field(c, 2, 1).text(), "0.0");
    EXPECT_EQ(Field(c, 2, 2).text(), "true");
    EXPECT_EQ(Field(c, 3, 0).text(), "foo");

    // The first tab shows; the tab buttons switch panels.
    EXPECT_TRUE(c.debugTabs[0].panel->activeSelf());
    EXPECT_FALSE(c.debugTabs[1].panel->activeSelf());
    Press(tabs.GetChild(1)->gameObject());
    EXPECT_FALSE(c.debugTabs[0].panel->activeSelf());
    EXPECT_TRUE(c.debugTabs[1].panel->activeSelf());
    // There is no tab 7. The call does not fail; it hides the panels, since none of them has that
    // number.
    console->ChangeTab(7);
    for (const auto& tab : c.debugTabs) EXPECT_FALSE(tab.panel->activeSelf());
}

struct FieldCase {
    const char* name;
    // The command number in ShapeHolder: 1 takes an integer, 2 an integer, a float and a bool, and
    // 3 a text.
    int command;
    std::vector<std::string> texts;
    const char* call;  // nullptr: refused and logged
};

// GoogleTest finds this function by its name and prints the case's name with it, instead of the
// bytes of the struct.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class DebugCommanderBehaviourFieldTest : public DebugCommanderBehaviourTest,
                                         public ::testing::WithParamInterface<FieldCase> {};

TEST_P(DebugCommanderBehaviourFieldTest, ConvertsTheFieldsOrRefusesThePress) {
    const FieldCase& p = GetParam();
    engine::Ref<DebugCommanderBehaviour> console = Make();
    // Both the console and its fields must exist before texts can be set, because building the
    // rows fills in the defaults.
    for (std::size_t i = 0; i < p.texts.size(); ++i) Field(*console, p.command, static_cast<int>(i)).SetText(p.texts[i]);
    devtest::LogLines log;
    console->InvokeCommand(p.command);
    // A press works as a whole or not at all: either one call and an empty log, or no call and one
    // line that says why.
    if (p.call) {
        EXPECT_EQ(shape->calls, std::vector<std::string>{p.call});
        EXPECT_TRUE(log.lines.empty());
    } else {
        EXPECT_TRUE(shape->calls.empty());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("does not convert"), std::string::npos) << log.lines[0];
    }
}

// 2147483647 is the largest 32-bit integer and passes, while one more is refused instead of
// wrapping round. Leftover characters as in "12x" and a decimal comma are refused too. Texts keep
// their spaces, so "Text " and " a b " join with two blanks. The names at the end must be unique
// and free of spaces, since they become part of the test names.
INSTANTIATE_TEST_SUITE_P(
    Fields, DebugCommanderBehaviourFieldTest,
    ::testing::Values(FieldCase{"Defaults", 2, {"0", "0.0", "true"}, "Three 0 0.000000 true"},
                      FieldCase{"BoolAnyCase", 2, {"-7", "2.5", "False"}, "Three -7 2.500000 false"},
                      FieldCase{"IntLetters", 1, {"abc"}, nullptr}, FieldCase{"IntEmpty", 1, {""}, nullptr},
                      FieldCase{"IntTooLarge", 1, {"2147483648"}, nullptr},
                      FieldCase{"IntTrailing", 1, {"12x"}, nullptr},
                      FieldCase{"IntLargest", 1, {"2147483647"}, "One 2147483647"},
                      FieldCase{"FloatComma", 2, {"1", "1,5", "true"}, nullptr},
                      FieldCase{"BoolWord", 2, {"1", "1", "yes"}, nullptr},
                      FieldCase{"TextAsIs", 3, {" a b "}, "Text  a b "}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

TEST_F(DebugCommanderBehaviourTest, AThrowingCommandLeavesTheConsoleWorking) {
    engine::Ref<DebugCommanderBehaviour> console = Make();
    devtest::LogLines log;
    // Command 4 throws. The exception has to be caught and logged inside InvokeCommand; if it came
    // out, this test would end here.
    console->InvokeCommand(4);
    EXPECT_FALSE(log.lines.empty());
    console->InvokeCommand(0);
    console->InvokeCommand(99);  // no such button: logged
    // One entry from three calls: the throwing command records nothing, and number 99 runs
    // nothing.
    EXPECT_EQ(shape->calls, std::vector<std::string>{"None"});
    Press(Row(*console, 0, 0));
    EXPECT_EQ(shape->calls.size(), 2u);
}

TEST_F(DebugCommanderBehaviourTest, ASecondConsoleDestroysItselfBeforeBuilding) {
    engine::Ref<DebugCommanderBehaviour> first = Make();
    auto other = std::make_shared<ShapeHolder>();
    // The first console is still alive, so Create hands back an empty reference and never
    // initialises the holder.
    engine::Ref<DebugCommanderBehaviour> second = DebugCommanderBehaviour::Create({other});
    EXPECT_FALSE(second);
    EXPECT_EQ(other->inits, 0);
    // Gives the rejected object a frame to disappear, then checks that neither the injector nor
    // the static reference has moved to it.
    Step();
    EXPECT_EQ(game::ZandoltInjector::the().InjectInstance<DebugCommanderBehaviour>().get(), first.get());
    EXPECT_EQ(DebugCommanderBehaviour::the.get(), first.get());

    // Once the live console is gone, the next one builds itself.
    engine::Destroy(&first->gameObject());
    Step();
    EXPECT_FALSE(DebugCommanderBehaviour::the);
    // The same holder serves again. Its count was still 0, so the 1 below belongs to this build
    // alone.
    EXPECT_TRUE(DebugCommanderBehaviour::Create({other}));
    EXPECT_EQ(other->inits, 1);
}

// Two-finger holds: touch 0 goes down, then touch 1; each frame is 10 ms.
class DebugEnableDisableTest : public testsupport::GameTest {
  protected:
    engine::GameObject* target = nullptr;
    engine::Ref<game::DebugEnableDisable> opener;
    void SetUp() override {
        GameTest::SetUp();
        target = engine::GameObject::Create("Target");
        opener = game::DebugEnableDisable::Create(*target);
    }
    // At 10 ms a frame, the number of frames divided by 100 is the time held in seconds.
    void Frame() { Step(1, 0.01f); }
    // Fingers are 50 apart: touch 0 lands at x 100 and touch 1 at x 150. The touch takes effect in
    // the next Frame.
    void Down(int finger) { Input::PushTouch(finger, TouchPhase::Began, {100.0f + 50 * finger, 100}); }
    void Up(int finger) { Input::PushTouch(finger, TouchPhase::Ended, {100.0f + 50 * finger, 100}); }
    // Frames until touch 1 has been held `frames` frames past its beginning.
    int Toggles(int frames) {
        // Counts changes of visibility instead of comparing start and end, because two toggles
        // would leave the target looking untouched.
        int toggles = 0;
        for (int i = 0; i < frames; ++i) {
            const bool before = target->activeSelf();
            Frame();
            toggles += before != target->activeSelf();
        }
        return toggles;
    }
};

TEST_F(DebugEnableDisableTest, AHoldTogglesOnceJustPastHalfASecond) {
    Down(0);
    Frame();  // touch 0 begins
    Down(1);
    // The second finger's first frame arms the hold; touch 0 has been still since, 10 ms a frame.
    EXPECT_EQ(Toggles(50), 0);  // 0.50 s: not more than the hold time
    EXPECT_EQ(Toggles(1), 1);   // 0.51 s
    EXPECT_FALSE(target->activeSelf());
    // Another two seconds, four times the hold time, so a hold that repeated itself would show up.
    EXPECT_EQ(Toggles(200), 0);  // keeping the fingers down does not toggle again

    // A new second finger arms it again.
    Up(1);
    Frame();
    Down(1);
    // 60 frames are 0.60 s, enough for one more toggle, which brings the target back.
    EXPECT_EQ(Toggles(60), 1);
    EXPECT_TRUE(target->activeSelf());
}

TEST_F(DebugEnableDisableTest, AMovingFirstFingerPausesTheCount) {
    Down(0);
    Frame();
    Down(1);
    // Counts 0.30 s, which is short of the half second.
    Toggles(30);
    // 40 moving frames last 0.40 s. If they counted, the total would reach 0.70 s and the target
    // would toggle.
    for (int i = 0; i < 40; ++i) {
        Input::PushTouch(0, TouchPhase::Moved, {100.0f + static_cast<float>(i), 100});
        Frame();
    }
    EXPECT_TRUE(target->activeSelf());
    // The count has neither grown nor gone back to zero; the tolerance allows for two frames.
    EXPECT_NEAR(opener->gestureLength, 0.30f, 0.02f);
    // 25 still frames add 0.25 s to the 0.30 s already held and so pass the half second. Had the
    // count been reset, 0.25 s would not be enough.
    EXPECT_EQ(Toggles(25), 1);
}

// The console as the game builds it: the splash scene holds it, and it stays across scenes.
TEST_F(DebugCommanderBehaviourTest, TheSplashSceneHoldsAHiddenConsoleThatTheHoldOpens) {
    game::RegisterGame();
    engine::SceneManager::LoadScene(game::kSplashSceneName);
    Step();
    engine::Ref<DebugCommanderBehaviour> console = DebugCommanderBehaviour::the;
    ASSERT_TRUE(console);
    EXPECT_FALSE(console->gameObject().activeSelf());
    // Adding or removing a tab or command in the game changes these totals, and the numbers have
    // to follow.
    EXPECT_EQ(console->debugTabs.size(), 9u);
    EXPECT_EQ(console->methodCallbacks.size(), 79u);
    engine::SceneManager::LoadScene("MainScene");
    Step(3);
    // The reference was taken in the splash scene and would be empty if the scene change had
    // destroyed the console.
    ASSERT_TRUE(console);

    // The first finger goes down one frame before the second, the order in which the hold is
    // armed; 60 frames of 10 ms then exceed the half second.
    Input::PushTouch(0, TouchPhase::Began, {300, 300});
    Step(1, 0.01f);
    Input::PushTouch(1, TouchPhase::Began, {400, 300});
    Step(60, 0.01f);
    EXPECT_TRUE(console->gameObject().activeSelf());

    // SetGold, the eighth command of the gameplay tab.
    const auto& setGold = console->methodCallbacks[7];
    // Commands are addressed by number, so the name is checked first: a command inserted earlier
    // in the tab would otherwise make the test set the wrong field.
    ASSERT_EQ(setGold.method.name, "CMD_SetGold");
    setGold.methodInputs[0].reference->SetText("12345");
    console->InvokeCommand(7);
    EXPECT_FLOAT_EQ(game::PlayerPrefsController::playerMoney(), 12345.0f);
}

}  // namespace
