/*
 * Hands out clones and takes them back when they are switched off. GetInstance looks in
 * inactiveObjects first, clones if nothing usable waits there, and stamps what it hands out;
 * PoolInstance::OnDisable later queues the clone again through Return. A waiting clone stays
 * listed in poolObjects, so that list is what counts against maxPoolSize.
 */
#include "game/framework/ZandoltPool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace game {

void ZandoltPool::Start() {
    poolObjects.clear();
    inactiveObjects.clear();
}

engine::Ref<PoolInstance> ZandoltPool::GetInstance(bool setActive) {
    // A clone destroyed from outside the pool can no longer be handed out: forget it.
    std::erase_if(poolObjects, [](const engine::Ref<PoolInstance>& p) { return !p; });

    engine::Ref<PoolInstance> instance;
    // The purge above covers poolObjects alone; a clone destroyed while waiting leaves an empty
    // reference here, which this loop discards.
    while (!instance && !inactiveObjects.empty()) {
        instance = inactiveObjects.front();
        inactiveObjects.pop_front();
    }
    // With a limit of 3 and three live clones this is false; if one was destroyed, the purge
    // leaves 2 and a new one is made.
    if (!instance && (maxPoolSize == -1 || static_cast<int>(poolObjects.size()) < maxPoolSize)) {
        instance = MakeClone();
    } else if (!instance && fifoWhenFull && !poolObjects.empty()) {
        // The first of the equal oldest, in list order.
        instance = *std::min_element(
            poolObjects.begin(), poolObjects.end(),
            [](const auto& a, const auto& b) { return a->lastInstancedTime < b->lastInstancedTime; });
    }
    if (!instance) return {};

    // The search for the oldest compares these stamps, so a reused clone must be stamped again or
    // it would stay the oldest.
    instance->lastInstancedTime = static_cast<float>(engine::Engine::Get().gameTime());
    if (setActive) instance->gameObject().SetActive(true);
    return instance;
}

engine::Ref<PoolInstance> ZandoltPool::MakeClone() {
    if (!templateObject) {
        engine::Log::Error("ZandoltPool '" + gameObject().name() + "' has no template to clone");
        return {};
    }
    engine::GameObject* clone = engine::Instantiate(templateObject);
    if (!clone) return {};
    auto* instance = clone->AddComponent<PoolInstance>();
    instance->pool = this;
    poolObjects.emplace_back(instance);
    return engine::Ref<PoolInstance>(instance);
}

void ZandoltPool::Return(PoolInstance& instance) {
    inactiveObjects.emplace_back(&instance);
}

void PoolInstance::OnDisable() {
    // Being destroyed is not a return to the pool.
    if (destroyRequested() || gameObject().destroyRequested()) return;
    if (ZandoltPool* owner = pool.get()) owner->Return(*this);
}

}  // namespace game
