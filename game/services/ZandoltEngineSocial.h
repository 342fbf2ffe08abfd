#pragma once
// Links out of the game: the store's rating page, the developer's page, the social and web pages.
#include "game/services/AbstractZandoltEngineComponent.h"

namespace game {

class ZandoltEngineConfiguration;
class ZandoltEngineShareConfiguration;

class ZandoltEngineSocial : public AbstractZandoltEngineComponent {
  public:
    engine::Ref<ZandoltEngineConfiguration> zandoltEngineConfiguration;
    engine::Ref<ZandoltEngineShareConfiguration> zandoltEngineShareConfiguration;

    void Initialize(engine::Ref<ZandoltEngine> engine, engine::Ref<ZandoltEngineConfiguration> configuration,
                    engine::Ref<ZandoltEngineShareConfiguration> shareConfiguration);
};

}  // namespace game
