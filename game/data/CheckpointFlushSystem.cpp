/*
 * Keeps one flag on an engine system, added to the engine at the first request, so that any number
 * of requests in a frame end in a single save of the preference store.
 */
#include "game/data/CheckpointFlushSystem.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"

namespace game {

void CheckpointFlushSystem::FlushAtEndOfFrame() {
    engine::Engine& engine = engine::Engine::Get();
    std::shared_ptr<CheckpointFlushSystem> system = engine.FindSystem<CheckpointFlushSystem>();
    if (!system) {
        system = std::make_shared<CheckpointFlushSystem>();
        engine.AddSystem(system);
    }
    system->pending_ = true;
}

void CheckpointFlushSystem::Cancel() {
    if (auto system = engine::Engine::Get().FindSystem<CheckpointFlushSystem>()) system->pending_ = false;
}

// Before the first request there is no system, which counts as nothing pending; asking does not
// add one.
bool CheckpointFlushSystem::IsPending() {
    auto system = engine::Engine::Get().FindSystem<CheckpointFlushSystem>();
    return system && system->pending_;
}

void CheckpointFlushSystem::OnEndOfFrame() {
    if (!pending_) return;
    pending_ = false;
    engine::PlayerPrefs::Save();
}

}  // namespace game
