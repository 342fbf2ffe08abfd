/*
 * Tests signals that keep an ordered list of callbacks, each with an unlimited, single or counted
 * number of calls, and above all what happens when the list changes during a dispatch. The rule
 * behind most expected sequences is that the walk remembers the next callback before calling the
 * current one. Listeners append their letter to a log, and an optional hook inside the call alters
 * the signal from there. Typed signals follow with one argument, and last a listener whose object
 * is destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/framework/ZandoltSignal.h"
#include "game/framework/ZandoltTypedSignal.h"
#include "support/EngineTest.h"

using game::ZandoltSignal;
using game::ZandoltTypedSignal;

namespace {

// Listeners record their calls; `during` runs inside a call to change the signal mid-dispatch.
struct Listener {
    std::vector<std::string>* log;
    std::function<void(const std::string&)> during;
    // The name is logged before the hook runs, so a call that throws or removes its own callback
    // is still recorded.
    void Call(const std::string& name) {
        log->push_back(name);
        if (during) during(name);
    }
    void A() { Call("A"); }
    void B() { Call("B"); }
    void C() { Call("C"); }
    void D() { Call("D"); }
    void Value(int v) { log->push_back("v" + std::to_string(v)); }
};

class Signals : public ::testing::Test {
  public:
    std::vector<std::string> log;
    Listener l{&log, {}};
    ZandoltSignal signal;
    ZandoltSignal::SignalCallback A = ZandoltSignal::SignalCallback::BindPlain(&l, &Listener::A);
    ZandoltSignal::SignalCallback B = ZandoltSignal::SignalCallback::BindPlain(&l, &Listener::B);
    ZandoltSignal::SignalCallback C = ZandoltSignal::SignalCallback::BindPlain(&l, &Listener::C);
    ZandoltSignal::SignalCallback D = ZandoltSignal::SignalCallback::BindPlain(&l, &Listener::D);

    // Clears the log first, so the result holds the calls of this dispatch alone.
    std::vector<std::string> DispatchOnce() {
        log.clear();
        signal.Dispatch();
        return log;
    }
};

using Calls = std::vector<std::string>;

TEST_F(Signals, UnlimitedSingleAndCountedCallbacksRunOutInTurn) {
    signal.AddCallback(A);
    signal.AddSingleCallback(B);
    // C has two calls: the first dispatch leaves it one, the second takes it off the list, and the
    // third reaches only A.
    signal.AddCountedCallback(C, 2);
    EXPECT_EQ(DispatchOnce(), (Calls{"A", "B", "C"}));
    EXPECT_EQ(DispatchOnce(), (Calls{"A", "C"}));
    EXPECT_EQ(DispatchOnce(), (Calls{"A"}));
    EXPECT_EQ(signal.Count(), 1);
}

TEST_F(Signals, CountedCallbackWithoutCallsAddsNothing) {
    // A count of zero or less is ignored; in particular, -1 does not mean unlimited.
    for (int count : {0, -1, -5}) {
        signal.AddCountedCallback(A, count);
        EXPECT_FALSE(signal.HasCallback(A)) << count;
        EXPECT_TRUE(DispatchOnce().empty()) << count;
    }
}

TEST_F(Signals, DuplicatesAreCalledAndRemovedSeparately) {
    signal.AddCallback(A);
    signal.AddCallback(B);
    signal.AddCallback(A);
    EXPECT_EQ(DispatchOnce(), (Calls{"A", "B", "A"}));
    // A freshly built callback for the same function and target is the same callback.
    auto freshA = ZandoltSignal::SignalCallback::BindPlain(&l, &Listener::A);
    EXPECT_TRUE(signal.HasCallback(freshA));
    EXPECT_FALSE(signal.HasCallback(C));
    // With false only the first match goes, so A, B, A becomes B, A.
    signal.RemoveCallback(freshA, false);
    EXPECT_EQ(DispatchOnce(), (Calls{"B", "A"}));
    signal.AddCallback(A);
    // The list is now B, A, A, and true removes both copies of A.
    signal.RemoveCallback(A, true);
    EXPECT_EQ(DispatchOnce(), (Calls{"B"}));
    signal.RemoveCallback(C, true);  // not listed: nothing happens
    signal.RemoveAllCallbacks();
    EXPECT_TRUE(DispatchOnce().empty());
}

TEST_F(Signals, SameFunctionOnAnotherTargetIsAnotherCallback) {
    Listener other{&log, {}};
    signal.AddCallback(A);
    EXPECT_FALSE(signal.HasCallback(ZandoltSignal::SignalCallback::BindPlain(&other, &Listener::A)));
}

// Changes made by a callback while the list is being walked.
struct MidDispatchCase {
    const char* name;
    std::function<void(Signals&)> setUp;  // fills the list and sets what B does
    // Expected calls of the dispatch in which the change happens and of the one after it, which
    // shows the list that remained.
    Calls first, second;
};

TEST_F(Signals, ChangesDuringDispatchFollowTheWalk) {
    const MidDispatchCase cases[] = {
        {"unlimited callback removes itself",
         [](Signals& t) {
             t.signal.AddCallback(t.A);
             t.signal.AddCallback(t.B);
             t.signal.AddCallback(t.C);
             t.l.during = [&t](const std::string& n) {
                 if (n == "B") t.signal.RemoveCallback(t.B);
             };
         },
         {"A", "B", "C"},
         {"A", "C"}},
        {"single callback removes itself",
         [](Signals& t) {
             t.signal.AddCallback(t.A);
             t.signal.AddSingleCallback(t.B);
             t.signal.AddCallback(t.C);
             t.l.during = [&t](const std::string& n) {
                 if (n == "B") t.signal.RemoveCallback(t.B);
             };
         },
         {"A", "B", "C"},
         {"A", "C"}},
        {"removing the next handle still calls it once, then the walk ends",
         [](Signals& t) {
             t.signal.AddCallback(t.A);
             t.signal.AddCallback(t.B);
             t.signal.AddCallback(t.C);
             t.signal.AddCallback(t.D);
             // When B runs, C is already remembered, so it is called although it has just been
             // removed. It no longer has a successor, so D is not reached until the next dispatch.
             t.l.during = [&t](const std::string& n) {
                 if (n == "B") t.signal.RemoveCallback(t.C);
             };
         },
         {"A", "B", "C"},
         {"A", "B", "D"}},
        {"removing an earlier handle leaves the walk alone",
         [](Signals& t) {
             t.signal.AddCallback(t.A);
             t.signal.AddCallback(t.B);
             t.signal.AddCallback(t.C);
             // A has been passed already and the walk holds C, so this removal shows only in the
             // second dispatch.
             t.l.during = [&t](const std::string& n) {
                 if (n == "B") t.signal.RemoveCallback(t.A);
             };
         },
         {"A", "B", "C"},
         {"B", "C"}},
        {"a callback added by a middle handle joins this dispatch",
         [](Signals& t) {
             t.signal.AddCallback(t.A);
             t.signal.AddSingleCallback(t.B);
             t.signal.AddCallback(t.C);
             // C is the remembered next one and is still in the list. Its successor is read only
             // when its turn comes, and by then that is D.
             t.l.during = [&t](const std::string& n) {
                 if (n == "B") t.signal.AddCallback(t.D);
             };
         },
         {"A", "B", "C", "D"},
         {"A", "C", "D"}},
        {"a callback added by the last handle waits for the next dispatch",
         [](Signals& t) {
             t.signal.AddCallback(t.A);
             t.signal.AddSingleCallback(t.B);
             // B was the last, so the walk remembered that nothing follows, and D is first called
             // by the second dispatch.
             t.l.during = [&t](const std::string& n) {
                 if (n == "B") t.signal.AddCallback(t.D);
             };
         },
         {"A", "B"},
         {"A", "D"}},
        {"removing everything calls the remembered next handle once",
         [](Signals& t) {
             t.signal.AddCallback(t.A);
             t.signal.AddCallback(t.B);
             t.signal.AddCallback(t.C);
             // B was remembered before A emptied the list and is called once. C is lost, since B
             // has no successor left.
             t.l.during = [&t](const std::string& n) {
                 if (n == "A") t.signal.RemoveAllCallbacks();
             };
         },
         {"A", "B"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The signal and the hook are shared by the cases, so both are cleared before the next
        // case fills them.
        signal.RemoveAllCallbacks();
        l.during = nullptr;
        c.setUp(*this);
        EXPECT_EQ(DispatchOnce(), c.first);
        EXPECT_EQ(DispatchOnce(), c.second);
    }
}

TEST_F(Signals, NestedDispatchSeesTheListAsItStands) {
    signal.AddSingleCallback(A);
    signal.AddCallback(B);
    int depth = 0;
    l.during = [&](const std::string& n) {
        // Only the first call of A dispatches again; without the counter A would start a new
        // dispatch inside each of its calls and never return.
        if (n == "A" && depth++ == 0) signal.Dispatch();
    };
    // The single callback is still listed during its own call, so the nested dispatch calls it too;
    // both calls lower its count, and it is removed once.
    EXPECT_EQ(DispatchOnce(), (Calls{"A", "A", "B", "B"}));
    EXPECT_EQ(DispatchOnce(), (Calls{"B"}));
}

TEST_F(Signals, ThrowingCallbackStopsTheDispatchAndKeepsItsCount) {
    signal.AddCallback(A);
    signal.AddSingleCallback(B);
    signal.AddCallback(C);
    bool fail = true;
    l.during = [&](const std::string& n) {
        if (n == "B" && fail) throw std::runtime_error("listener failed");
    };
    log.clear();
    // B's count is lowered only after its call returns, so the failed call does not use it up, and
    // C is not reached. The next dispatch calls B once more and then drops it.
    EXPECT_THROW(signal.Dispatch(), std::runtime_error);
    EXPECT_EQ(log, (Calls{"A", "B"}));
    fail = false;
    EXPECT_EQ(DispatchOnce(), (Calls{"A", "B", "C"}));
    EXPECT_EQ(DispatchOnce(), (Calls{"A", "C"}));
}

TEST_F(Signals, EmptyCallbackIsRefused) {
    // A callback with no function is not listed at all, so a dispatch need not look out for one.
    signal.AddCallback(ZandoltSignal::SignalCallback());
    EXPECT_EQ(signal.Count(), 0);
    EXPECT_TRUE(DispatchOnce().empty());
}

TEST_F(Signals, OwnerDestroyedByItsOwnCallbackEndsSafely) {
    auto owned = std::make_unique<ZandoltSignal>();
    owned->AddSingleCallback(A);
    owned->AddCallback(B);
    owned->AddCallback(C);
    l.during = [&](const std::string& n) {
        // Destroys the signal while its own Dispatch is still running, so the walk may not touch
        // the signal's members after this call.
        if (n == "A") owned.reset();
    };
    // owned becomes null during the dispatch, so the call goes through a separate pointer.
    ZandoltSignal* raw = owned.get();
    raw->Dispatch();
    // B was remembered before the list went; its node has no successor any more.
    EXPECT_EQ(log, (Calls{"A", "B"}));
}

enum class Phase { Off = 0, On = 1 };
struct Record {
    int index = 0;
    std::string name;
    bool flag = false;
};

TEST(TypedSignals, DispatchWithoutArgumentPassesTheDefault) {
    std::vector<std::string> seen;
    ZandoltTypedSignal<int> ints;
    ints.AddCallback(ZandoltTypedSignal<int>::SignalTypedCallback::Lambda(
        [&](int v) { seen.push_back("int " + std::to_string(v)); }));
    // Without an argument the listener gets a default-made value: 0 for int, the enumerator with
    // value 0 for Phase, and a Record with its initial members.
    ints.Dispatch();
    ints.Dispatch(7);

    ZandoltTypedSignal<Phase> phases;
    phases.AddCallback(ZandoltTypedSignal<Phase>::SignalTypedCallback::Lambda(
        [&](Phase p) { seen.push_back("phase " + std::to_string(static_cast<int>(p))); }));
    phases.Dispatch();

    ZandoltTypedSignal<Record> records;
    records.AddCallback(ZandoltTypedSignal<Record>::SignalTypedCallback::Lambda([&](const Record& r) {
        // Quotes around the name make an empty one visible, so a default record reads "record
        // 0''F".
        seen.push_back("record " + std::to_string(r.index) + "'" + r.name + "'" + (r.flag ? "T" : "F"));
    }));
    records.Dispatch();
    records.Dispatch(Record{3, "top", true});

    EXPECT_EQ(seen, (std::vector<std::string>{"int 0", "int 7", "phase 0", "record 0''F", "record 3'top'T"}));
}

TEST(TypedSignals, SingleCallbackRemovingItselfRunsOnce) {
    std::vector<std::string> log;
    Listener l{&log, {}};
    ZandoltTypedSignal<int> signal;
    auto value = ZandoltTypedSignal<int>::SignalTypedCallback::BindPlain(&l, &Listener::Value);
    auto remover =
        ZandoltTypedSignal<int>::SignalTypedCallback::Lambda([&](int) { signal.RemoveCallback(value); });
    // Listed before remover, so value has had its one call by the time remover asks for its
    // removal. That request and the one in the second dispatch find nothing to do, and remover
    // alone stays listed.
    signal.AddSingleCallback(value);
    signal.AddCallback(remover);
    signal.Dispatch(1);
    signal.Dispatch(2);
    EXPECT_EQ(log, (std::vector<std::string>{"v1"}));
    EXPECT_EQ(signal.Count(), 1);
}

// A behaviour, so that Bind can tell when it has been destroyed; the plain Listener above is bound
// without such a check.
class SignalListenerBehaviour : public engine::Behaviour {
  public:
    int calls = 0;
    void Heard() { ++calls; }
};

class SignalTargets : public testsupport::EngineTest {};

TEST_F(SignalTargets, CallbackOfADestroyedBehaviourIsSkipped) {
    ZandoltSignal signal;
    auto* go = engine::GameObject::Create("listener");
    auto* listener = go->AddComponent<SignalListenerBehaviour>();
    auto heard = ZandoltSignal::SignalCallback::Bind(listener, &SignalListenerBehaviour::Heard);
    signal.AddCallback(heard);
    signal.Dispatch();
    EXPECT_EQ(listener->calls, 1);
    engine::Destroy(go);
    Step();
    signal.Dispatch();  // the listener is gone: its callback is skipped, never reached
    // Being skipped does not take a callback off the list: it stays, and is found, until someone
    // removes it.
    EXPECT_TRUE(signal.HasCallback(heard));
}

}  // namespace
