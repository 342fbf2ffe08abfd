#pragma once
// Registers the data assets it carries in the service locator under each asset's own class when it
// is created, and removes them again when it is destroyed.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/resources/Resources.h"

namespace game {

class SetDataAssets : public engine::Behaviour {
  public:
    std::vector<std::shared_ptr<engine::Asset>> objectsToSet;
    bool removeOnDestroy = true;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
