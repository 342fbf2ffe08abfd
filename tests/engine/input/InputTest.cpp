/*
 * Checks that key, touch and tap events pushed between frames appear in the polled input state of
 * the right frames. Step() runs one frame, and a component's Update reads the state as that frame
 * sees it. InFrame lends a reading lambda to the fixture's probe for a single Step and returns
 * what it read. The probe is made on first use at the cost of one frame, so it has to exist before
 * the events to be read are pushed.
 */
#include <gtest/gtest.h>

#include <array>
#include <tuple>

#include "engine/input/Input.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Reads input inside the frame, as game code does.
class Probe : public Behaviour {
  public:
    void Update() override {
        // Empty outside InFrame, and calling an empty std::function throws, so frames run by a
        // bare Step() need this check.
        if (read) read();
    }
    std::function<void()> read;
};

class InputTest : public testsupport::EngineTest {
  protected:
    // Runs one frame and returns what `read` saw in it.
    template <class F>
    auto InFrame(F f) {
        decltype(f()) result{};
        probe()->read = [&] { result = f(); };
        Step();
        probe()->read = nullptr;
        return result;
    }
    Probe* probe() {
        if (!probe_) {
            probe_ = GameObject::Create("probe")->AddComponent<Probe>();
            Step();
        }
        return probe_.get();
    }
    Ref<Probe> probe_;
};

TEST_F(InputTest, KeysGoDownAreHeldAndGoUpOncePerFrame) {
    auto state = [] {
        return std::array<bool, 3>{Input::GetKeyDown(KeyCode::Escape), Input::GetKey(KeyCode::Escape),
                                   Input::GetKeyUp(KeyCode::Escape)};
    };
    // Without this, InFrame would create the probe after the push, and that extra Step would use
    // up the frame in which GetKeyDown is true.
    probe();
    Input::PushKey(KeyCode::Escape, true);
    EXPECT_EQ(InFrame(state), (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(InFrame(state), (std::array<bool, 3>{false, true, false}))
        << "went down only in the first frame";
    Input::PushKey(KeyCode::Escape, false);
    EXPECT_EQ(InFrame(state), (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(InFrame(state), (std::array<bool, 3>{false, false, false}));
}

struct PhaseSeen {
    std::vector<TouchPhase> phases;
    std::vector<Vector2> deltas;
};

class TouchProbe : public Behaviour {
  public:
    void Update() override {
        for (const Touch& t : Input::touches())
            if (t.fingerId == finger) {
                seen.phases.push_back(t.phase);
                seen.deltas.push_back(t.deltaPosition);
            }
    }
    int finger = 0;
    PhaseSeen seen;
};

TEST_F(InputTest, TouchPhasesAcrossFramesAndTheEndedTouchIsListedInItsEndFrame) {
    auto* probe = GameObject::Create("p")->AddComponent<TouchProbe>();
    probe->finger = 3;
    Step();
    Input::PushTouch(3, TouchPhase::Began, {10, 10});
    Step();
    // A frame without an event for the finger, which gives the Stationary entry.
    Step();
    Input::PushTouch(3, TouchPhase::Moved, {15, 12});
    Step();
    Input::PushTouch(3, TouchPhase::Ended, {15, 12});
    Step();
    // One frame past the end: a touch still listed here would add a fifth phase.
    Step();
    EXPECT_EQ(probe->seen.phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Stationary,
                                                           TouchPhase::Moved, TouchPhase::Ended}));
    // Index 2 is the Moved frame: (15, 12) minus (10, 10) gives (5, 2).
    EXPECT_EQ(probe->seen.deltas[2], (Vector2{5, 2}));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ATapPressesAndReleasesOverTwoFramesAsTheMouse) {
    probe();
    Input::InjectTap({100, 50});
    auto state = [] {
        return std::tuple<bool, bool, int, TouchPhase>{Input::GetMouseButtonDown(0),
                                                       Input::GetMouseButtonUp(0), Input::touchCount(),
                                                       Input::GetTouch(0).phase};
    };
    EXPECT_EQ(InFrame(state), std::make_tuple(true, false, 1, TouchPhase::Began));
    EXPECT_EQ(InFrame(state), std::make_tuple(false, true, 1, TouchPhase::Ended));
    EXPECT_EQ(Input::mousePosition(), (Vector2{100, 50}));
    // With no touch left the phase still reads Began, so only touchCount tells that there is none.
    EXPECT_EQ(InFrame(state), std::make_tuple(false, false, 0, TouchPhase::Began));
}

TEST_F(InputTest, FingersAreIndependent) {
    Input::PushTouch(1, TouchPhase::Began, {0, 0});
    Input::PushTouch(2, TouchPhase::Began, {50, 0});
    Step();
    EXPECT_EQ(Input::touchCount(), 2);
    Input::PushTouch(1, TouchPhase::Ended, {0, 0});
    Step();
    // The Step before still lists finger 1 as Ended; after this one finger 2 is alone at index 0.
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

}  // namespace
