/*
 * Puts together store and web addresses and hands them to the device to open. The developer,
 * social and web links look up the configuration at each call and use the ServiceSettings
 * constants when there is none, so they also work before Initialize. The rating link needs only
 * the application's own identifier.
 */
#include "game/services/ZandoltEngineSocial.h"

#include "engine/platform/Device.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ZandoltEngineConfiguration.h"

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

std::string ZandoltEngineSocial::RatingLink() {
    // Nothing is put between the two parts, so the prefix has to end exactly where the identifier
    // begins.
    return ServiceSettings::storeRatingPrefix + engine::Device::ApplicationIdentifier();
}

std::string ZandoltEngineSocial::MoreGamesLink() const {
    const ZandoltEngineConfiguration* config = zandoltEngineConfiguration.get();
    // Only the id has a fallback, and it depends on the configuration object being there: an empty
    // configured id is used as it stands.
    return ServiceSettings::storeDeveloperPage +
           (config ? config->googlePlayCompanyID : ServiceSettings::storeDeveloperId);
}

void ZandoltEngineSocial::RateApp() const {
    engine::Device::OpenURL(RatingLink());
}

void ZandoltEngineSocial::MoreGames() const {
    engine::Device::OpenURL(MoreGamesLink());
}

void ZandoltEngineSocial::FacebookPage() const {
    const ZandoltEngineConfiguration* config = zandoltEngineConfiguration.get();
    engine::Device::OpenURL(config ? config->facebookPage : ServiceSettings::socialPage);
}

void ZandoltEngineSocial::WebPage() const {
    const ZandoltEngineConfiguration* config = zandoltEngineConfiguration.get();
    engine::Device::OpenURL(config ? config->webPage : ServiceSettings::webPage);
}

}  // namespace game
