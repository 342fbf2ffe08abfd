/*
 * Feeds the service locator with test objects: itself and a fixed integer array once in Start,
 * then two time-based values in every Update.
 */
#include "game/devtools/InjectorDependency1.h"

#include <memory>

#include "engine/time/Time.h"
#include "game/devtools/InjectorTestValues.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

void InjectorDependency1::Start() {
    ZandoltInjector& injector = ZandoltInjector::the();
    injector.SetObject<InjectorDependency1>(engine::Ref<InjectorDependency1>(this));
    injector.SetObject(TEST_ARRAY_KEY, InjectedObject(std::make_shared<TestArray<int>>(std::vector<int>{1, 2, 3})));
}

// Registers new objects instead of changing the old ones, so whoever still holds last frame's
// value keeps it unchanged. At a time of 2 the holder carries 2 and the array 2, 4, 6.
void InjectorDependency1::Update() {
    const float t = engine::Time::time();
    ZandoltInjector& injector = ZandoltInjector::the();
    injector.SetObject<FloatHolder>(std::make_shared<FloatHolder>(t));
    injector.SetObject(TEST_ARRAY_LIVE_KEY,
                       InjectedObject(std::make_shared<TestArray<float>>(std::vector<float>{t, 2 * t, 3 * t})));
}

}  // namespace game
