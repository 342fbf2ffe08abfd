/*
 * Each frame adds the elapsed time to a timer and, once it exceeds the interval, spawns at most
 * one clone, so a backlog is worked off at one clone per frame.
 */
#include "game/devtools/SpawnerBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/devtools/PoolInstanceBehaviour.h"

namespace game {

void SpawnerBehaviour::Update() {
    timer += engine::Time::deltaTime();
    if (timer <= spawnTime) return;
    ZandoltPool* source = pool.get();
    if (!source) return;
    engine::Ref<PoolInstance> instance = source->GetInstance(true);
    if (!instance) return;  // exhausted: the timer stays full and the next frame tries again
    engine::GameObject& clone = instance->gameObject();
    clone.transform().SetParent(&transform());
    clone.transform().SetPosition(transform().position());
    if (auto* mover = clone.GetComponent<PoolInstanceBehaviour>()) mover->velocity = velocity;
    // Subtracting instead of zeroing keeps the remainder: 0.52 against an interval of 0.5 leaves
    // 0.02 towards the next spawn.
    timer -= spawnTime;
}

}  // namespace game
