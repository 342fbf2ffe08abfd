#pragma once
// The store purchase component. This edition sells through the publisher's SDK instead, so nothing
// starts the store's purchase client and the component stays OFF.
#include "game/services/AbstractZandoltEngineComponent.h"

namespace game {

class ZandoltEngineIAP : public AbstractZandoltEngineComponent {
  public:
    void OnDestroy() override;
};

}  // namespace game
