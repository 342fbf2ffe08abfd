#include "game/services/ZandoltEngineSocial.h"

namespace game {

void ZandoltEngineSocial::Initialize(engine::Ref<ZandoltEngine> engine,
                                     engine::Ref<ZandoltEngineConfiguration> configuration,
                                     engine::Ref<ZandoltEngineShareConfiguration> shareConfiguration) {
    SetStatus(ComponentStatus::INITIALIZING);
    zandoltEngine = engine;
    zandoltEngineConfiguration = configuration;
    zandoltEngineShareConfiguration = shareConfiguration;
    SetStatus(ComponentStatus::INITIALIZED);
}

}  // namespace game
