#pragma once
// The object-pool example: every spawnTime seconds of game time it takes a clone from its pool,
// places it here and sends it off with its velocity. While the pool is exhausted it waits and tries
// again next frame, so the spawns catch up once clones come back.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/framework/ZandoltPool.h"

namespace game {

class SpawnerBehaviour : public engine::Behaviour {
  public:
    engine::Ref<ZandoltPool> pool;
    // Units per second, handed to each spawned clone.
    engine::Vector3 velocity{0, 0, 1};
    // Seconds between spawns.
    float spawnTime = 0.5f;
    // Seconds gathered towards the next spawn.
    float timer = 0.0f;

    void Update() override;
};

}  // namespace game
