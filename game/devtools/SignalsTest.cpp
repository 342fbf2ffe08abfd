/*
 * Runs three kinds of callback on one signal and logs each call. The expected order is all three
 * on the first dispatch, permanent and counted on the second, the permanent one alone on the
 * third, and none on the fourth.
 */
#include "game/devtools/SignalsTest.h"

#include "engine/platform/Log.h"

namespace game {

void SignalsTest::Start() {
    using engine::Log;
    using Cb = ZandoltSignal::SignalCallback;
    // Starts from an empty signal, so callbacks added earlier cannot mix into the log.
    testSignal1.RemoveAllCallbacks();
    testSignal1.AddCallback(Cb::Bind(this, &SignalsTest::testCallback));
    testSignal1.AddCountedCallback(Cb::Bind(this, &SignalsTest::testTwiceCallback), 2);
    testSignal1.AddSingleCallback(Cb::Bind(this, &SignalsTest::testSingleCallback));
    Log::Info("-- Starting Test --");
    for (int i = 0; i < 3; ++i) {
        Log::Info("-- Dispatch --");
        testSignal1.Dispatch();
    }
    Log::Info("-- Removing infinite callback --");
    // Passes a newly bound callback, so removal depends on two bindings of the same object and
    // method counting as equal.
    testSignal1.RemoveCallback(Cb::Bind(this, &SignalsTest::testCallback));
    Log::Info("-- Dispatch --");
    testSignal1.Dispatch();
    Log::Info("-- Test end --");
}

void SignalsTest::testCallback() {
    engine::Log::Info("This event is called every time the signal is dispatched");
}

void SignalsTest::testTwiceCallback() {
    engine::Log::Info("This event is called twice and then removed");
}

void SignalsTest::testSingleCallback() {
    engine::Log::Info("This event is called only once and then remove on a signal dispatch");
}

}  // namespace game
