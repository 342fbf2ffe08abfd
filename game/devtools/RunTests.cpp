/*
 * Exercises the service locator and logs the results. Start runs the steps in order: direct
 * lookup, data assets, delegated callbacks, live references; a missing data asset ends it before
 * the last two. Update later supplies the timed value that two of the delegated callbacks wait
 * for, measured from the time Start stored, and can log the live values.
 */
#include "game/devtools/RunTests.h"

#include "engine/platform/Log.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "game/devtools/InjectorDependency1.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

namespace {

using engine::Log;

// Joins the values with commas: 1, 2, 3 becomes "1, 2, 3", and an empty vector gives an empty
// string.
template <class T>
std::string Joined(const std::vector<T>& values) {
    std::string text;
    for (const T& v : values) {
        if (!text.empty()) text += ", ";
        // Decided at compile time for each element type; std::to_string would write a float with
        // six fixed decimals.
        if constexpr (std::is_floating_point_v<T>) {
            text += engine::FormatFloat(v);
        } else {
            text += std::to_string(v);
        }
    }
    return text;
}

void LogDependency(const InjectorDependency1& dependency) {
    Log::Info(engine::FormatFloat(dependency.piTest));
    Log::Info(ColorText(dependency.colorTest));
}

}  // namespace

void RunTests::Start() {
    startTime_ = engine::Time::time();
    // Succeeds only if the dependency has registered itself before this Start runs. Otherwise the
    // error text is logged, and the delegated callback for the same type can still deliver it
    // later.
    if (auto dependency = ZandoltInjector::the().InjectInstance<InjectorDependency1>()) {
        LogDependency(*dependency);
    } else {
        Log::Info(INJECTION_ERROR);
    }
    if (!LogDataAssets()) return;
    TestDelegatedInjection();
    TestLiveReferences();
}

// Looks up the same type twice, first by type alone and then under a key. Both must be found for
// the result to be true.
bool RunTests::LogDataAssets() {
    Log::Info("Testing data asset injection");
    ZandoltInjector& injector = ZandoltInjector::the();
    auto byType = injector.InjectInstance<InjectedDataAsset>();
    if (!byType) {
        Log::Error("RunTests: no InjectedDataAsset is registered by type; the rest of the test is skipped");
        return false;
    }
    Log::Info(byType->testString);
    auto byKey = injector.InjectInstance<InjectedDataAsset>(DATA_ASSET_KEY);
    if (!byKey) {
        Log::Error(std::string("RunTests: no InjectedDataAsset is registered under \"") + DATA_ASSET_KEY +
                   "\"; the rest of the test is skipped");
        return false;
    }
    Log::Info(byKey->testString);
    return true;
}

void RunTests::TestDelegatedInjection() {
    Log::Info("Testing delegated injection");
    ZandoltInjector& injector = ZandoltInjector::the();
    injector.TryOrDelegateInjection<InjectorDependency1>(
        DelegatedCallback<InjectorDependency1>::Bind(this, &RunTests::TestDelegate));
    injector.TryOrDelegateInjection<TestArray<int>>(
        InjectorDependency1::TEST_ARRAY_KEY,
        DelegatedCallback<TestArray<int>>::Bind(this, &RunTests::TestDelegetKey));
    // One callback waits on two separate registrations, by type and by key, so the text is logged
    // once for each when Update supplies them.
    const auto timed = DelegatedCallback<TimedTestValue>::Bind(this, &RunTests::Test1SecondAfter);
    injector.TryOrDelegateInjection<TimedTestValue>(timed);
    injector.TryOrDelegateInjection<TimedTestValue>(TIMED_TEST_VALUE_KEY, timed);
}

// Sets a one-time callback beside a live one for the same type. With none registered before, the
// three registrations log the first callback once and the live one three times.
void RunTests::TestLiveReferences() {
    Log::Info("Testing live reference injection");
    ZandoltInjector& injector = ZandoltInjector::the();
    injector.TryOrDelegateInjection<LiveReferenceTestValue>(
        DelegatedCallback<LiveReferenceTestValue>::Bind(this, &RunTests::TestLiveReferenceDelegation));
    injector.LiveReferenceDelegation<LiveReferenceTestValue>(
        DelegatedCallback<LiveReferenceTestValue>::Bind(this, &RunTests::TestLiveReference));
    for (int i = 0; i < 3; ++i) injector.SetObject<LiveReferenceTestValue>(std::make_shared<LiveReferenceTestValue>());

    Log::Info("Testing live reference injection all removal");
    injector.RemoveAllLiveDelegation<LiveReferenceTestValue>();
    // Registers once more after the removal: a line between the two messages would mean that a
    // live callback survived.
    injector.SetObject<LiveReferenceTestValue>(std::make_shared<LiveReferenceTestValue>());
    Log::Info("No logs should be done between this two lines");
}

void RunTests::Update() {
    ZandoltInjector& injector = ZandoltInjector::the();
    if (testUpdate) {
        auto holder = injector.InjectInstance<FloatHolder>();
        auto live = injector.InjectInstance<TestArray<float>>(InjectorDependency1::TEST_ARRAY_LIVE_KEY);
        if (holder && live) {
            Log::Info(engine::FormatFloat(holder->value));
            Log::Info(Joined(live->values));
        } else {
            Log::Info(INJECTION_ERROR);
        }
    }
    // Asks by type only. The first registration below makes this false from then on, so the block
    // runs once. With a start time of 5, it runs in the first frame whose time is past 6.
    if (!injector.HasInstance<TimedTestValue>() && engine::Time::time() - startTime_ > 1.0f) {
        injector.SetObject<TimedTestValue>(std::make_shared<TimedTestValue>());
        injector.SetObject(TIMED_TEST_VALUE_KEY, InjectedObject(std::make_shared<TimedTestValue>()));
    }
}

// A callback may be handed nothing: a removal with its flag calls the waiting callbacks empty.
void RunTests::TestDelegate(engine::Ref<InjectorDependency1> instance) {
    if (instance) LogDependency(*instance);
}

void RunTests::TestDelegetKey(std::shared_ptr<TestArray<int>> instance) {
    // The empty check also protects front() below, which is undefined on an empty vector.
    if (!instance || instance->values.empty()) return;
    Log::Info(Joined(instance->values));
    Log::Info(std::to_string(instance->values.front()));
}

void RunTests::Test1SecondAfter(std::shared_ptr<TimedTestValue> instance) {
    if (instance) Log::Info(instance->stringValue);
}

void RunTests::TestLiveReferenceDelegation(std::shared_ptr<LiveReferenceTestValue> instance) {
    if (instance) Log::Info("This is called only the first time: " + instance->stringValue);
}

void RunTests::TestLiveReference(std::shared_ptr<LiveReferenceTestValue> instance) {
    if (instance) Log::Info(instance->stringValue);
}

}  // namespace game
