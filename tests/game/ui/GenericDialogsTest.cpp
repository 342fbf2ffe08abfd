/*
 * Opens message and question dialogs on a live window stack and checks what each does to the
 * stack, to the time scale and to its own signals. A test creates a dialog through a static
 * factory, attaches counters, then steps a frame so that the dialog starts; a requested freeze
 * takes hold only then. Closing fires the signal and frees the layer at once, while the object
 * itself is gone after the next Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowStackFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/text/Translations.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/ZandoltSignal.h"
#include "game/ui/UIGenericDialog.h"
#include "game/ui/UIInteractableDialog.h"

namespace {

using game::UIGenericDialog;
using game::UIInteractableDialog;
using game::ZandoltSignal;

class GenericDialogs : public uitest::WindowStackTest {
  protected:
    void SetUp() override {
        WindowStackTest::SetUp();
        // Some tests compare button and title texts with English literals such as "Restart", so
        // the language is fixed here.
        engine::Translations::SetLanguage("en");
    }
    // Counts the dispatches of a dialog's signal.
    ZandoltSignal::SignalCallback Counter(int& count) {
        // The lambda keeps a reference to the caller's count, so the count has to outlive any
        // dispatch.
        return ZandoltSignal::SignalCallback::Lambda([&count] { ++count; });
    }
    // Returns the first button below the dialog whose object has this name, or null when none has,
    // so a renamed button shows up as null.
    static engine::Button* ButtonNamed(const game::UILayerWindow& dialog, const std::string& name) {
        for (auto* b : dialog.gameObject().GetComponentsInChildren<engine::Button>())
            if (b->gameObject().name() == name) return b;
        return nullptr;
    }
};

TEST_F(GenericDialogs, CloseableDialogShowsItsTextOnTheStackAndClosesByItsButton) {
    auto dialog = UIGenericDialog::CreateGenericDialogCloseable("BANK/offline", 350, 200, false);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->middleText->text(), engine::Translations::Get("BANK/offline"));
    // If a lookup gave back the bare key, the comparison above would still pass. This line proves
    // that a real translation was shown.
    EXPECT_NE(dialog->middleText->text(), "BANK/offline");
    EXPECT_EQ(dialog->windowTransform->sizeDelta(), (engine::Vector2{350, 200}));
    EXPECT_EQ(layers().currentLayer(), dialog->layer);
    EXPECT_EQ(dialog->layer.index, 1);
    int closes = 0;
    dialog->onCloseDialog.AddCallback(Counter(closes));
    Step();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    engine::Button* close = ButtonNamed(*dialog, "ButtonClose");
    ASSERT_NE(close, nullptr);
    close->Press();
    // The object still exists until the next Step, so a second press can reach it. It must neither
    // fire the signal again nor take another layer off the stack.
    close->Press();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(layers().onBaseLayer());
    Step();
    EXPECT_FALSE(dialog);
}

TEST_F(GenericDialogs, BackKeyClosesTheTopDialogOnlyAndATimedDialogIgnoresIt) {
    auto lower = UIGenericDialog::CreateGenericDialogCloseable("BANK/offline", 350, 200, false);
    auto upper = UIInteractableDialog::CreateGenericDialogInteractable(
        "TAVERN/ui_back", "TAVERN/ui_exit_confirm", "TAVERN/ui_back", "NORMAL/cancel", 500, 300, false);
    int lowerCloses = 0, cancels = 0, accepts = 0;
    lower->onCloseDialog.AddCallback(Counter(lowerCloses));
    upper->onCancelDialog.AddCallback(Counter(cancels));
    upper->onAcceptDialog.AddCallback(Counter(accepts));
    Step();

    // The key answers the top dialog as a cancel, never as an accept, and one press goes no
    // further down than that dialog.
    PressBack();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(accepts, 0);
    EXPECT_EQ(lowerCloses, 0);
    EXPECT_EQ(layers().currentLayer(), lower->layer);

    auto timed = UIGenericDialog::CreateGenericDialogTimed("BANK/offline", 10, 500, 100, false);
    Step();
    // With the timed dialog on top the key has no effect at all: it does not close that dialog and
    // does not fall through to the closeable one beneath.
    PressBack();
    EXPECT_TRUE(timed);
    EXPECT_EQ(lowerCloses, 0);
    EXPECT_EQ(layers().currentLayer(), timed->layer);
}

TEST_F(GenericDialogs, TimedFreezingDialogClosesAfterItsTimeInRealTimeAndUnfreezes) {
    auto dialog = UIGenericDialog::CreateGenericDialogTimed("BANK/offline", 3, 500, 100, true);
    int closes = 0;
    dialog->onCloseDialog.AddCallback(Counter(closes));
    Step(1, 0.5f);
    EXPECT_TRUE(timeController().gameFrezed());
    // After this 2 to 2.5 s have passed, depending on whether the starting frame counts, which is
    // short of 3. The two further frames reach at least 3 s. The count must use unscaled time,
    // since the dialog itself has frozen the game and scaled time would never advance.
    Step(4, 0.5f);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(timeController().gameFrezed());
    Step(2, 0.5f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(layers().onBaseLayer());
    EXPECT_FALSE(dialog);
}

TEST_F(GenericDialogs, ATimedDialogExpiringUnderAnotherWindowClosesItsOwnLayer) {
    auto timed = UIGenericDialog::CreateGenericDialogTimed("BANK/offline", 1, 500, 100, false);
    engine::GameObject* window = Window("Store");
    game::UILayer storeLayer = layers().AddLayer(window, false);
    // The dialog expires at index 1 while the store window lies above it at index 2. Removing just
    // the top layer would close the wrong window; instead the store stays active and moves down to
    // index 1.
    Step(3, 0.5f);
    EXPECT_FALSE(timed);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(layers().currentLayerIndex(), 1);
    EXPECT_EQ(layers().currentLayer(), storeLayer);
}

TEST_F(GenericDialogs, InteractableDialogShowsItsFourTextsAndAnswersOnce) {
    struct Case {
        const char* button;
        int accepts, cancels;
    };
    // Each row presses its own button and then always "ButtonAccept". The first row thus tests a
    // repeated answer and the second a contrary one; in both only the first press counts.
    for (Case c : {Case{"ButtonAccept", 1, 0}, Case{"ButtonCancel", 0, 1}}) {
        SCOPED_TRACE(c.button);
        auto dialog = UIInteractableDialog::CreateGenericDialogInteractable(
            "TAVERN/ui_reset", "TAVERN/ui_reset_confirm", "TAVERN/ui_reset", "NORMAL/cancel", 520, 300, true);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->titleText->text(), "Restart");
        EXPECT_EQ(dialog->middleText->text(), engine::Translations::Get("TAVERN/ui_reset_confirm"));
        EXPECT_EQ(dialog->acceptText->text(), "Restart");
        EXPECT_EQ(dialog->cancelText->text(), "Cancel");
        int accepts = 0, cancels = 0;
        dialog->onAcceptDialog.AddCallback(Counter(accepts));
        dialog->onCancelDialog.AddCallback(Counter(cancels));
        Step();
        EXPECT_TRUE(timeController().gameFrezed());
        engine::Button* pressed = ButtonNamed(*dialog, c.button);
        engine::Button* accept = ButtonNamed(*dialog, "ButtonAccept");
        ASSERT_TRUE(pressed && accept);
        pressed->Press();
        accept->Press();
        EXPECT_EQ(accepts, c.accepts);
        EXPECT_EQ(cancels, c.cancels);
        // The game runs again and the stack is clear as soon as the answer is given, before the
        // frame that removes the dialog.
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_TRUE(layers().onBaseLayer());
        Step();
        EXPECT_FALSE(dialog);
    }
}

TEST_F(GenericDialogs, ADialogClosedBeforeItsStartNeverFreezesTheGame) {
    auto dialog = UIGenericDialog::CreateGenericDialogCloseable("BANK/offline", 350, 200, true);
    // The dialog asked for a freeze but is closed before any frame has run. The two frames that
    // follow would expose a late start that still froze the game, with no dialog left to release
    // it.
    dialog->ButtonClose();
    Step(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GenericDialogs, ADialogOnAFullStackStillShowsAndClosesWithoutTouchingTheStack) {
    // Fifteen windows fill the stack, so the dialog created next cannot get a layer.
    for (int i = 1; i <= 15; ++i) layers().AddLayer(Window("W" + std::to_string(i)), false);
    engine::Log::SetEchoToStderr(false);
    auto dialog = UIGenericDialog::CreateGenericDialogCloseable("BANK/offline", 350, 200, false);
    engine::Log::SetEchoToStderr(true);
    ASSERT_TRUE(dialog);
    // An empty layer marks a dialog that shows but owns no place on the stack. Closing it must
    // then leave the index at 15 and not take off the top window.
    EXPECT_TRUE(dialog->layer.IsEmpty());
    dialog->ButtonClose();
    Step();
    EXPECT_FALSE(dialog);
    EXPECT_EQ(layers().currentLayerIndex(), 15);
}

TEST_F(GenericDialogs, TheQuestionsButtonsStayInsideItsFrameWhateverItsWidth) {
    struct Case {
        const char* name;
        float width;
        bool defaultPlacement;  // wide boxes keep the buttons where they always were
    };
    // Corners 0 and 2 lie diagonally opposite, so their x values are the left and right edges.
    // World coordinates make the frame and its buttons comparable although their anchors differ.
    auto left = [](const engine::RectTransform& r) {
        engine::Vector3 c[4];
        r.GetWorldCorners(c);
        return c[0].x;
    };
    auto right = [](const engine::RectTransform& r) {
        engine::Vector3 c[4];
        r.GetWorldCorners(c);
        return c[2].x;
    };
    // The two narrow widths are held only to the limits below: 8 units clear of each frame edge,
    // no overlap, and an accept button wider than 120. At 500 and above the exact default size and
    // position are required as well.
    for (const Case& c : {Case{"the mini-game's 350 box", 350, false}, Case{"a 400 box", 400, false},
                          Case{"a 500 box", 500, true}, Case{"the 560 default", 560, true}}) {
        SCOPED_TRACE(c.name);
        auto dialog = UIInteractableDialog::CreateGenericDialogInteractable(
            "TAVERN/ui_back", "TAVERN/ui_exit_confirm", "TAVERN/ui_back", "NORMAL/cancel", c.width, 250,
            false);
        ASSERT_TRUE(dialog);
        Step();
        const engine::RectTransform& frame = *dialog->windowTransform;
        const engine::RectTransform& accept =
            engine::RectTransform::Of(ButtonNamed(*dialog, "ButtonAccept")->gameObject());
        const engine::RectTransform& cancel =
            engine::RectTransform::Of(ButtonNamed(*dialog, "ButtonCancel")->gameObject());
        EXPECT_GT(left(accept), left(frame) + 8.0f);
        EXPECT_LT(right(accept), left(cancel)) << "the buttons do not overlap";
        EXPECT_LT(right(cancel), right(frame) - 8.0f);
        EXPECT_GT(right(accept) - left(accept), 120.0f) << "still wide enough for its label";
        if (c.defaultPlacement) {
            EXPECT_EQ(accept.sizeDelta(), (engine::Vector2{190, 56}));
            EXPECT_EQ(cancel.anchoredPosition(), (engine::Vector2{110, 24}));
        }
        // Each dialog is closed and stepped away before the next width, so every row starts from
        // the base layer.
        dialog->ButtonCancel();
        Step();
    }
}

TEST_F(GenericDialogs, AnUnknownResourceGivesNoDialog) {
    // With the resources cleared neither factory can find its prefab. Both must then return null
    // and leave the stack untouched, so no layer is left without a window.
    engine::Resources::Clear();
    engine::Log::SetEchoToStderr(false);
    EXPECT_FALSE(UIGenericDialog::CreateGenericDialogCloseable("BANK/offline", 350, 200, false));
    EXPECT_FALSE(UIInteractableDialog::CreateGenericDialogInteractable("a", "b", "c", "d", 1, 1, true));
    engine::Log::SetEchoToStderr(true);
    EXPECT_TRUE(layers().onBaseLayer());
}

}  // namespace
