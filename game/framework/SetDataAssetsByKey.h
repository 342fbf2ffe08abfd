#pragma once
// Registers the data assets it carries in the service locator under their keys when it is created,
// and removes them again when it is destroyed.
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/KeyedDataAsset.h"

namespace game {

class SetDataAssetsByKey : public engine::Behaviour {
  public:
    std::vector<KeyedDataAsset> objectsToSet;
    bool removeOnDestroy = true;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
