#pragma once
// The service locator's self-test: direct lookups, delegated injection (a callback that waits for
// its object), live references (callbacks that run at every registration) and their removal. It
// writes what it finds to the log, where a reader compares it with what each step promises.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/devtools/InjectorTestValues.h"

namespace game {

class InjectorDependency1;

class RunTests : public engine::Behaviour {
  public:
    static constexpr const char* INJECTION_ERROR = "Injection error";
    static constexpr const char* TIMED_TEST_VALUE_KEY = "TimedTestValue";
    // The key the scene's keyed registrar uses for the second data asset.
    static constexpr const char* DATA_ASSET_KEY = "InjectedDataAsset";

    // Logs the live values every frame (editor switch).
    bool testUpdate = false;

    void Start() override;
    void Update() override;

    void TestDelegate(engine::Ref<InjectorDependency1> instance);
    void TestDelegetKey(std::shared_ptr<TestArray<int>> instance);
    void Test1SecondAfter(std::shared_ptr<TimedTestValue> instance);
    void TestLiveReferenceDelegation(std::shared_ptr<LiveReferenceTestValue> instance);
    void TestLiveReference(std::shared_ptr<LiveReferenceTestValue> instance);

  private:
    // Stops the start step when a data asset is missing: the scene lacks its registrars.
    bool LogDataAssets();
    void TestDelegatedInjection();
    void TestLiveReferences();

    float startTime_ = 0.0f;
};

}  // namespace game
