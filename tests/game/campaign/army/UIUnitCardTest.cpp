/*
 * Plays one finger gesture on a mercenary card and checks whether it ends as a tap, a drag, a
 * scroll or nothing. A single parameterised body runs each gesture as begin, optional early slide,
 * hold, optional drag and release, then compares all the slots with the one expected to be filled.
 * Time moves only through fixed steps, so the hold lengths in the table decide the outcome and are
 * exact to a frame.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ArmyWindowFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/campaign/army/UISlotArmy.h"
#include "game/campaign/army/UIUnitCard.h"
#include "game/campaign/army/UIWindowAttack.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using game::ArmyType;

constexpr float kFrame = 0.05f;

// A finger on the first mercenary card: held for `holdSeconds`, moved on the way, then lifted.
struct TouchCase {
    // Also used as the test's name suffix, so it must be unique and made of letters and digits.
    const char* name;
    float holdSeconds;
    enum Move { Stay, ToSlot3, Outside, SlideOffEarly } move;
    int filledSlot;  // -1: nothing placed
};
// Without this, the test library would print the case as raw bytes in failure messages.
void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << c.name;
}

class UIUnitCardTest : public armytest::ArmyWindowTest, public ::testing::WithParamInterface<TouchCase> {
  protected:
    // Adding 0.5 before the cut rounds to the nearest frame: 0.3 / 0.05 may come out just under 6
    // and would otherwise lose a frame.
    void Hold(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }
};

TEST_P(UIUnitCardTest, APressBecomesATapADragOrNothingByItsTimeAndPath) {
    const TouchCase& c = GetParam();
    Own(0, 9);
    LoadMap();
    Open(1);
    Window().ButtonUnitsMercenaries();
    Step();
    ASSERT_EQ(Cards().size(), 9u);
    game::UIUnitCard* card = Cards().front();
    const engine::Vector2 onCard = ScreenCentre(card->gameObject());
    engine::RectTransform* content = Window().contentUnitsTransform.get();
    const float contentStart = content->anchoredPosition().y;

    Input::PushTouch(0, TouchPhase::Began, onCard);
    engine::Vector2 at = onCard;
    if (c.move == TouchCase::SlideOffEarly) {
        // One frame on the card, far short of a lift, then four moves of 45 pixels carry the
        // finger 180 pixels up.
        Hold(0.05f);
        for (int i = 1; i <= 4; ++i) {
            at = onCard + engine::Vector2{0, 45.0f * static_cast<float>(i)};
            Input::PushTouch(0, TouchPhase::Moved, at);
            Step(1, kFrame);
        }
        EXPECT_GT(content->anchoredPosition().y, contentStart + 20) << "the swipe scrolls the list";
    }
    // After an early slide this adds another 0.6 s, longer than the hold that lifts a card, so a
    // drag that ignored the slide would show up.
    Hold(c.holdSeconds);
    if (c.move == TouchCase::ToSlot3 || c.move == TouchCase::Outside) {
        EXPECT_TRUE(Window().isDragging) << "the hold lifted the card";
        EXPECT_TRUE(Window().cardMovingObject);
        // The point (6, 6) lies in the bottom-left corner of the screen, away from the slots.
        at = c.move == TouchCase::ToSlot3 ? ScreenCentre(Slot(3).gameObject()) : engine::Vector2{6, 6};
        Input::PushTouch(0, TouchPhase::Moved, at);
        Step(2, kFrame);
    }
    if (c.move != TouchCase::ToSlot3 && c.move != TouchCase::Outside) {
        EXPECT_FALSE(Window().isDragging) << "no drag starts";
    }
    // The release happens at the last point the finger reached, as that point decides where a
    // dragged card lands.
    Input::PushTouch(0, TouchPhase::Ended, at);
    Step(3, kFrame);

    // All slots are compared, so a unit placed in a wrong slot fails as well as a missing one.
    // With filledSlot at -1 no index matches and each slot must be None.
    for (int i = 0; i < game::UIWindowAttack::kSlots; ++i) {
        const ArmyType expected = i == c.filledSlot ? ArmyType::Mercenary : ArmyType::None;
        EXPECT_EQ(Window().unitTypeSelected[static_cast<std::size_t>(i)], expected) << "slot " << i;
    }
    EXPECT_FALSE(Window().cardMovingObject) << "the moving picture is gone";
    EXPECT_FALSE(Window().isDragging);
}

// The times bracket both limits: 0.1 s is a tap, 0.3 s is too long for a tap and too short for a
// lift, and 0.5 s lifts the card.
INSTANTIATE_TEST_SUITE_P(
    Touches, UIUnitCardTest,
    ::testing::Values(TouchCase{"QuickTapFillsTheFirstSlot", 0.1f, TouchCase::Stay, 0},
                      TouchCase{"HoldBetweenTapAndDragAddsNothing", 0.3f, TouchCase::Stay, -1},
                      TouchCase{"HoldThenDropOnASlotFillsThatSlot", 0.5f, TouchCase::ToSlot3, 3},
                      TouchCase{"HoldThenDropOutsideOnlyRemovesThePicture", 0.5f, TouchCase::Outside, -1},
                      TouchCase{"SlidingOffNeitherAddsNorDragsButScrolls", 0.6f, TouchCase::SlideOffEarly,
                                -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
