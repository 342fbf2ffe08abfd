/*
 * Plays toggles, a slider and an input field through real touches, typed text and keys, then
 * checks their state and the events they raised. Each test builds its widgets on a fresh canvas
 * and finds where to press from their screen quads. Listeners append to a local list, so the order
 * and number of notifications are tested along with the values. Steps within a test build on each
 * other: later expectations rely on the state that earlier presses left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFactory.h"

using namespace engine;

namespace {

class Widgets : public uitest::UiTest {
  protected:
    void SetUp() override {
        // The base set-up comes first: it installs the interface system and the screen that the
        // canvas is created on.
        UiTest::SetUp();
        root = &UiFactory::CreateCanvas("Canvas").gameObject();
    }
    GameObject* root = nullptr;
};

TEST_F(Widgets, TogglesInAGroupKeepOneOn) {
    auto* group = root->AddComponent<ToggleGroup>();
    Toggle& a = UiFactory::CreateToggle(*root, "A", "a");
    Toggle& b = UiFactory::CreateToggle(*root, "B", "b");
    // The taps below aim at centres, so the two toggles must not lie on top of each other.
    RectTransform::Of(b.gameObject()).SetAnchoredPosition({0, -100});
    a.SetGroup(group);
    b.SetGroup(group);
    std::vector<std::string> changes;
    a.onValueChanged.AddListener(
        [&](bool on) { changes.push_back(std::string("a ") + (on ? "on" : "off")); });
    b.onValueChanged.AddListener(
        [&](bool on) { changes.push_back(std::string("b ") + (on ? "on" : "off")); });

    Tap(Center(RectTransform::Of(a.gameObject())));
    EXPECT_TRUE(a.isOn());
    EXPECT_EQ(a.graphic()->tint().a, 1.0f);
    Tap(Center(RectTransform::Of(b.gameObject())));
    EXPECT_FALSE(a.isOn());
    EXPECT_TRUE(b.isOn());
    // The check mark's state is read from its tint: alpha 1 when on, 0 when off.
    EXPECT_EQ(a.graphic()->tint().a, 0.0f);
    // The last one on stays on unless the group allows none.
    Tap(Center(RectTransform::Of(b.gameObject())));
    EXPECT_TRUE(b.isOn());
    group->SetAllowSwitchOff(true);
    b.SetIsOn(false);
    // Switching to b reports a's loss before b's gain. The refused tap on b adds no entry, so "b
    // off" comes only from the SetIsOn call made once the group allows none.
    EXPECT_EQ(changes, (std::vector<std::string>{"a on", "a off", "b on", "b off"}));
    a.SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes.size(), 4u);
    EXPECT_EQ(group->ActiveToggle(), &a);
}

TEST_F(Widgets, SliderFollowsPressAndDragAndClampsCodeValues) {
    Slider& s = UiFactory::CreateSlider(*root, "Volume");
    RectTransform::Of(s.gameObject()).SetSizeDelta({220, 20});  // handle area: 200 wide
    std::vector<float> values;
    s.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    RectTransform& track = *s.handleRect()->parentRect();
    ScreenQuad q = QuadOf(track);
    Press(q.FromUnit({0.75f, 0.5f}));
    EXPECT_NEAR(s.value(), 0.75f, 1e-4f);
    EXPECT_NEAR(s.fillRect()->anchorMax().x, 0.75f, 1e-4f);
    EXPECT_NEAR(s.handleRect()->anchorMin().x, 0.75f, 1e-4f);
    // The drag starts at once (no threshold) and follows the finger.
    Move(q.FromUnit({0.77f, 0.5f}));
    // A move of 0.02 on a track 200 wide is just 4 units, which a drag threshold could swallow.
    EXPECT_NEAR(s.value(), 0.77f, 1e-4f);
    Move(q.FromUnit({1.5f, 0.5f}));
    EXPECT_EQ(s.value(), 1.0f);
    Release(q.FromUnit({1.5f, 0.5f}));
    // One entry each for the press and the two moves; the release repeats the clamped value 1 and
    // notifies nobody.
    ASSERT_EQ(values.size(), 3u);

    s.SetMinValue(0);
    s.SetMaxValue(10);
    s.SetWholeNumbers(true);
    // Whole numbers round to the nearest, so 3.6 becomes 4, and -5 below is clamped to the
    // minimum.
    s.SetValue(3.6f);
    EXPECT_EQ(s.value(), 4.0f);
    s.SetValue(-5);
    EXPECT_EQ(s.value(), 0.0f);
    EXPECT_EQ(s.normalizedValue(), 0.0f);
    s.SetDirection(Slider::Direction::RightToLeft);
    s.SetValue(10);
    // Right to left, the fill grows from the right edge, so its left anchor is 1 minus the
    // normalized value: 10 of 10 gives 0, and 5 of 10 gives 0.5.
    EXPECT_EQ(s.fillRect()->anchorMin().x, 0.0f);
    s.SetValue(5);
    EXPECT_EQ(s.fillRect()->anchorMin().x, 0.5f);
}

TEST_F(Widgets, InputFieldTakesTypedTextWhileFocused) {
    InputField& f = UiFactory::CreateInputField(*root, "Param", "value");
    f.SetCharacterLimit(4);
    std::vector<std::string> edits;
    f.onEndEdit.AddListener([&](std::string t) { edits.push_back(t); });
    Input::PushText("ignored");
    Step();
    EXPECT_EQ(f.text(), "");
    Tap(Center(RectTransform::Of(f.gameObject())));
    ASSERT_TRUE(f.isFocused());
    EXPECT_FALSE(f.placeholder()->enabled());
    // The limit counts characters, not bytes: the first one alone takes three bytes in UTF-8, yet
    // three more letters still fit after it.
    Input::PushText("城ab\ncdef");
    Step();
    EXPECT_EQ(f.text(), "城abc");  // control characters dropped, four characters at most
    Input::PushKey(KeyCode::Backspace, true);
    Step();
    Input::PushKey(KeyCode::Backspace, false);
    Input::PushKey(KeyCode::Return, true);
    Step();
    EXPECT_FALSE(f.isFocused());
    // Return ends the edit with a single event, carrying the text after the backspace.
    EXPECT_EQ(edits, (std::vector<std::string>{"城ab"}));
    EXPECT_EQ(f.textComponent()->text(), "城ab");

    // Escape gives up and puts back the text from before; a press elsewhere just ends the edit.
    Input::PushKey(KeyCode::Return, false);
    Tap(Center(RectTransform::Of(f.gameObject())));
    Input::PushText("x");
    Step();
    Input::PushKey(KeyCode::Escape, true);
    Step();
    EXPECT_EQ(f.text(), "城ab");
    Input::PushKey(KeyCode::Escape, false);
    Tap(Center(RectTransform::Of(f.gameObject())));
    Input::PushKey(KeyCode::Backspace, true);
    Step();
    // A press in the screen's corner, away from the field, takes the focus and keeps the shortened
    // text.
    Tap({5, 5});
    EXPECT_FALSE(f.isFocused());
    // Escape raises the event too, with the restored text, which is why the second entry equals
    // the first.
    EXPECT_EQ(edits, (std::vector<std::string>{"城ab", "城ab", "城a"}));
}

}  // namespace
