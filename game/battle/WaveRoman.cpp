/*
 * Keeps the chosen invasion army between scenes as four parallel lists, one entry per slot;
 * EnsureHolder finds the holder through the injector, where Awake puts it, or builds one.
 */
#include "game/battle/WaveRoman.h"

#include "engine/core/GameObject.h"
#include "game/framework/GlobalController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

void WaveRoman::Awake() {
    ZandoltInjector::the().SetObject<WaveRoman>(engine::Ref<WaveRoman>(this));
}

void WaveRoman::SetData(const std::vector<Faction>& factions, const std::vector<ArmyType>& types,
                        const std::vector<int>& indexes, const std::vector<int>& levels) {
    // All four lists are replaced together, so that an index means the same slot in each of them.
    unitsFactionSelected = factions;
    unitTypeSelected = types;
    unitIndexSelected = indexes;
    unitLevelSelected = levels;
}

engine::Ref<WaveRoman> WaveRoman::EnsureHolder() {
    if (auto holder = ZandoltInjector::the().InjectInstance<WaveRoman>()) return holder;
    engine::GameObject* object = engine::GameObject::Create("GlobalController");
    // The holder's component keeps the object across scene changes.
    object->AddComponent<GlobalController>();
    return engine::Ref<WaveRoman>(object->AddComponent<WaveRoman>());
}

}  // namespace game
