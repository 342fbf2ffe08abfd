/*
 * Drives the window stack with real game objects and checks three things: its entries, which
 * windows and base screen are active, and the opened and closed signals. The base screen lies in
 * slot 0 and windows lie above it, so a current index of 0 means that no window is open. Windows
 * are pushed, then closed from the top, by slot or by value, and the stack is compared as
 * "index:name" strings. Some effects come only when the frame ends, namely destruction, the reset
 * of the closed-this-frame flag and the dropping of dead windows, so those checks follow a Step().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowStackFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UIBackKeyHandler.h"
#include "game/ui/UILayer.h"
#include "game/ui/UILayersController.h"

namespace {

using game::UILayer;
using game::UILayersController;

// Records what the stack announces.
struct SignalLog {
    // Filled in the order the signals fire. The callbacks are bound to this object, so it must
    // stay in place for as long as the stack can signal.
    std::vector<std::string> opened, closed;
    // Only what happens after this call is recorded. Tests that push windows as mere preparation
    // call it afterwards, so that an empty log speaks about the step under test alone.
    void Listen(UILayersController& stack) {
        stack.layerOpened.AddCallback(
            game::ZandoltTypedSignal<UILayer>::SignalTypedCallback::BindPlain(this, &SignalLog::Opened));
        stack.layerClosed.AddCallback(
            game::ZandoltTypedSignal<UILayer>::SignalTypedCallback::BindPlain(this, &SignalLog::Closed));
    }
    void Opened(const UILayer& l) { opened.push_back(Name(l)); }
    void Closed(const UILayer& l) { closed.push_back(Name(l)); }
    // Prints the index kept in the entry, not the slot the entry lies in. The two differ once a
    // lower window has closed: B, pushed as 2, still prints "2:B" from slot 1. An entry whose
    // window is gone prints "-" for the name.
    static std::string Name(const UILayer& l) {
        return std::to_string(l.index) + ":" + (l.instance ? l.instance->name() : "-");
    }
};

// A window that closes itself (the top of the stack) on the back key and notes the press in a log
// that outlives it.
class BackWindow : public engine::Behaviour, public game::UIBackKeyHandler {
  public:
    // Must be set before the first back press, because OnBackKey uses it without a null check.
    std::vector<std::string>* presses = nullptr;
    void OnBackKey() override {
        // Noted before the close, because closing with true also has this window destroyed.
        presses->push_back(gameObject().name());
        game::ZandoltInjector::the().InjectInstance<UILayersController>()->CloseLastLayer(true);
    }
};

class LayerStack : public uitest::WindowStackTest {
  protected:
    // Walks from slot 0 up to and including the current index, so the base is part of the result.
    // Slots above the top are not shown; a test that cares about leftovers there has to look at
    // them itself.
    std::vector<std::string> Stack() const {
        std::vector<std::string> out;
        for (int i = 0; i <= layers().currentLayerIndex(); ++i)
            out.push_back(SignalLog::Name(layers().layers()[i]));
        return out;
    }
    SignalLog log;
};

using Names = std::vector<std::string>;

TEST_F(LayerStack, HidingWindowsHideTheOneBelowUntilTheyClose) {
    log.Listen(layers());
    engine::GameObject* a = Window("A");
    engine::GameObject* b = Window("B");
    // The second argument says whether the new window hides the layer below. A hides the base
    // screen, while B leaves A visible, so A and B are both active after the two pushes.
    UILayer la = layers().AddLayer(a, true);
    UILayer lb = layers().AddLayer(b, false);
    EXPECT_EQ(la, UILayer(1, a, true));
    EXPECT_EQ(lb, UILayer(2, b, false));
    EXPECT_EQ(layers().currentLayerIndex(), 2);
    EXPECT_FALSE(layers().onBaseLayer());
    EXPECT_FALSE(baseScreen()->activeSelf());
    EXPECT_TRUE(a->activeSelf());

    ASSERT_TRUE(layers().CloseLastLayer(false));
    // Closing with false only deactivates B. The base stays hidden, because A, the window that hid
    // it, is still open.
    EXPECT_EQ(layers().currentLayer(), la);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(baseScreen()->activeSelf());

    ASSERT_TRUE(layers().CloseLayer(layers().currentLayerIndex(), true));
    EXPECT_TRUE(layers().onBaseLayer());
    EXPECT_TRUE(baseScreen()->activeSelf());
    // A close that uncovers a hidden layer announces that layer as opened again, hence the last
    // "0:BaseScreen". A is not announced a second time when B closes, since it had stayed visible.
    EXPECT_EQ(log.opened, (Names{"1:A", "2:B", "0:BaseScreen"}));
    EXPECT_EQ(log.closed, (Names{"2:B", "1:A"}));
    // The destruction asked for with true takes effect by the end of the frame, so A can be looked
    // up as gone only after this step.
    Step();
    EXPECT_EQ(engine::GameObject::Find("A"), nullptr);
    EXPECT_NE(engine::GameObject::Find("BaseScreen"), nullptr);
}

TEST_F(LayerStack, SixteenSlotsHoldTheBaseAndFifteenWindows) {
    // Slot 0 is taken by the base, so the windows get the indices 1 to 15 and the sixteenth slot
    // is the last one filled.
    for (int i = 1; i <= 15; ++i)
        ASSERT_EQ(layers().AddLayer(Window("W" + std::to_string(i)), true).index, i);
    log.Listen(layers());
    engine::GameObject* top = engine::GameObject::Find("W15");
    engine::GameObject* extra = Window("Extra");
    // Starts inactive, so that a refused push which still activated the window would be noticed.
    extra->SetActive(false);
    engine::Log::SetEchoToStderr(false);
    // A full stack answers with an empty entry and has no side effects: the extra window stays
    // inactive, W15 stays visible although hiding was asked for, and nothing is announced.
    EXPECT_TRUE(layers().AddLayer(extra, true).IsEmpty());
    engine::Log::SetEchoToStderr(true);
    EXPECT_EQ(layers().currentLayerIndex(), 15);
    EXPECT_FALSE(extra->activeSelf());
    EXPECT_TRUE(top->activeSelf());
    EXPECT_TRUE(log.opened.empty());
}

TEST_F(LayerStack, ClosesThatCannotHappenChangeNothing) {
    log.Listen(layers());
    // With only the base on the stack there is nothing to close, and slot 0 is refused when named
    // directly too.
    EXPECT_FALSE(layers().CloseLastLayer(true));
    EXPECT_FALSE(layers().CloseLayer(0, true));
    layers().AddLayer(Window("A"), false);
    // With A in slot 1, these calls try a slot above the top, a negative slot, an empty entry, and
    // an entry with a valid index but the wrong window. The last shows that an entry must match as
    // a whole.
    EXPECT_FALSE(layers().CloseLayer(2, true));
    EXPECT_FALSE(layers().CloseLayer(-1, true));
    EXPECT_FALSE(layers().CloseLayer(UILayer(), true));
    EXPECT_FALSE(layers().CloseLayer(UILayer(1, baseScreen(), false), true));
    EXPECT_EQ(Stack(), (Names{"0:BaseScreen", "1:A"}));
    EXPECT_TRUE(log.closed.empty());
    EXPECT_FALSE(layers().layerClosedThisFrame());
}

TEST_F(LayerStack, LayerClosedThisFrameLastsUntilTheFrameEnds) {
    layers().AddLayer(Window("A"), false);
    layers().AddLayer(Window("B"), false);
    bool seenLater = false;
    // Two closes inside one frame, and a look at the flag later in that frame.
    struct Closer : engine::Behaviour {
        bool* seen = nullptr;
        void Update() override {
            auto stack = game::ZandoltInjector::the().InjectInstance<UILayersController>();
            // The flag does not block further closes from code: the first call takes B and the
            // second takes A in the same frame.
            stack->CloseLastLayer(false);
            stack->CloseLastLayer(false);
        }
        void LateUpdate() override {
            *seen = game::ZandoltInjector::the().InjectInstance<UILayersController>()->layerClosedThisFrame();
            // Goes away after one frame, so the second Step neither closes anything nor writes to
            // the flag again.
            engine::Destroy(&gameObject());
        }
    };
    Window("Closer")->AddComponent<Closer>()->seen = &seenLater;
    Step();
    EXPECT_TRUE(seenLater);
    EXPECT_TRUE(layers().onBaseLayer());
    Step();
    EXPECT_FALSE(layers().layerClosedThisFrame());
}

TEST_F(LayerStack, SetBaseLayerForgetsTheWindowsAndLeavesThemAsTheyAre) {
    engine::GameObject* a = Window("A");
    engine::GameObject* b = Window("B");
    layers().AddLayer(a, true);
    layers().AddLayer(b, false);
    // Listening starts after the two pushes, so the empty log below is about SetBaseLayer alone:
    // it activates the new base without announcing it, unlike a close that uncovers the base.
    log.Listen(layers());
    engine::GameObject* screen = Window("OtherScreen");
    screen->SetActive(false);
    layers().SetBaseLayer(screen);
    EXPECT_EQ(Stack(), (Names{"0:OtherScreen"}));
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_TRUE(log.opened.empty());
    // The forgotten entries can no longer be closed.
    EXPECT_FALSE(layers().CloseLayer(UILayer(2, b, false), true));
    EXPECT_EQ(layers().currentLayerIndex(), 0);
}

TEST_F(LayerStack, ClosingAMiddleLayerMovesTheOnesAboveDownWithTheirIndex) {
    engine::GameObject* a = Window("A");
    engine::GameObject* b = Window("B");
    engine::GameObject* c = Window("C");
    layers().AddLayer(a, false);
    UILayer lb = layers().AddLayer(b, false);
    UILayer lc = layers().AddLayer(c, false);
    ASSERT_TRUE(layers().CloseLayer(1, false));
    // B and C each move down one slot but keep the index they were given, so slots 1 and 2 now
    // hold the entries 2 and 3, and slot 3 is cleared.
    EXPECT_EQ(Stack(), (Names{"0:BaseScreen", "2:B", "3:C"}));
    EXPECT_EQ(layers().currentLayer(), lc);
    EXPECT_TRUE(layers().layers()[3].IsEmpty());
    // An entry that moved is still closed by its own value, not by the slot its index names.
    ASSERT_TRUE(layers().CloseLayer(lb, false));
    EXPECT_EQ(Stack(), (Names{"0:BaseScreen", "3:C"}));
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(c->activeSelf());
    // The entry has left the stack, so closing it a second time finds no match.
    EXPECT_FALSE(layers().CloseLayer(lb, false));
}

TEST_F(LayerStack, ClosingAMiddleWindowThatHidTheBaseShowsItUnlessTheWindowAboveHidesItToo) {
    struct Case {
        bool upperHides;
        bool baseShown;
    };
    // Hider in slot 1 hides the base and Upper lies in slot 2. Once Hider closes, Upper lies
    // directly on the base, so Upper's own flag decides: false shows the base, true keeps it
    // hidden until Upper closes as well.
    for (Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.upperHides);
        // Empties the stack and sets the base again, so both rounds start alike.
        layers().SetBaseLayer(baseScreen());
        layers().AddLayer(Window("Hider"), true);
        engine::GameObject* upper = Window("Upper");
        layers().AddLayer(upper, c.upperHides);
        ASSERT_TRUE(layers().CloseLayer(1, true));
        EXPECT_EQ(baseScreen()->activeSelf(), c.baseShown);
        EXPECT_TRUE(upper->activeSelf());
        ASSERT_TRUE(layers().CloseLastLayer(true));
        EXPECT_TRUE(baseScreen()->activeSelf());
        Step();
    }
}

TEST_F(LayerStack, AWindowDestroyedWithoutClosingIsDroppedAtTheEndOfTheFrame) {
    engine::GameObject* a = Window("A");
    engine::GameObject* b = Window("B");
    layers().AddLayer(a, true);
    UILayer lb = layers().AddLayer(b, true);
    // This bypasses the stack, which keeps the dead entry until the frame ends. Until then closing
    // it by value fails, and CloseAllLayers leaves the index at 2 and A hidden.
    engine::DestroyImmediate(b);
    EXPECT_FALSE(layers().CloseLayer(lb, true));
    layers().CloseAllLayers(true);
    EXPECT_EQ(layers().currentLayerIndex(), 2);
    EXPECT_FALSE(a->activeSelf());
    engine::Log::SetEchoToStderr(false);
    Step();
    engine::Log::SetEchoToStderr(true);
    // The step dropped B's entry and showed A again, which B had hidden.
    EXPECT_EQ(Stack(), (Names{"0:BaseScreen", "1:A"}));
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(LayerStack, EachBackPressGoesToTheTopWindowOnly) {
    Names presses;
    for (const char* name : {"Lower", "Upper"}) {
        engine::GameObject* w = Window(name);
        w->AddComponent<BackWindow>()->presses = &presses;
        layers().AddLayer(w, false);
    }
    // Upper closes itself while handling the press, which makes Lower the top. Lower must still
    // wait for the next press instead of receiving this one too.
    PressBack();
    EXPECT_EQ(presses, (Names{"Upper"}));
    EXPECT_EQ(layers().currentLayerIndex(), 1);
    PressBack();
    EXPECT_EQ(presses, (Names{"Upper", "Lower"}));
    EXPECT_TRUE(layers().onBaseLayer());
}

TEST_F(LayerStack, BackKeyIsDroppedInAFrameThatAlreadyClosedALayer) {
    Names presses;
    engine::GameObject* w = Window("Window");
    w->AddComponent<BackWindow>()->presses = &presses;
    layers().AddLayer(w, false);
    layers().AddLayer(Window("Top"), false);
    layers().CloseLastLayer(true);
    // Window is now the top and has a handler, but closing Top has set the closed-this-frame flag,
    // so the key is dropped. After the step the same call reaches it.
    layers().RouteBackKey();
    EXPECT_TRUE(presses.empty());
    Step();
    layers().RouteBackKey();
    EXPECT_EQ(presses, (Names{"Window"}));
}

class UILayerValue : public testsupport::EngineTest {};

TEST_F(UILayerValue, EqualityAndHashFollowTheThreeFields) {
    engine::GameObject* w = engine::GameObject::Create("W");
    UILayer layer(3, w, true);
    EXPECT_EQ(layer, UILayer(3, w, true));
    EXPECT_NE(layer, UILayer(2, w, true));
    EXPECT_NE(layer, UILayer(3, w, false));
    EXPECT_NE(layer, UILayer(3, nullptr, true));
    // The hash is the sum of the index, the window's instance id and 1 for the hiding flag. An
    // empty entry gives 0, and once the window is destroyed its id counts as 0, which leaves 3 + 0
    // + 1 = 4.
    EXPECT_EQ(layer.GetHashCode(), 3 + w->instanceId() + 1);
    EXPECT_EQ(std::hash<UILayer>()(UILayer()), 0u);
    engine::DestroyImmediate(w);
    // A destroyed window counts as none.
    EXPECT_EQ(layer, UILayer(3, nullptr, true));
    EXPECT_EQ(layer.GetHashCode(), 4u);
}

}  // namespace
