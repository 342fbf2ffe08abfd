#pragma once
// Remote configuration: reads its defaults into a dictionary; no remote service is asked and nothing
// reads the values. Its status stays INITIALIZING (ERROR when the service is turned off), and the
// loading does not wait for it.
#include <map>
#include <string>
#include <variant>

#include "game/services/AbstractZandoltEngineComponent.h"

namespace game {

class ZandoltEngineFirebase;

class ZandoltEngineRemoteConfigRetriever : public AbstractZandoltEngineComponent {
  public:
    using RemoteValue = std::variant<float, bool, std::string>;

    static constexpr const char* LOCAL_JSON_FILENAME = "Data/RemoteConfigDefaults";
    static constexpr const char* EXPERIMENT_ID_USER_PROPERTY = "Experiment_id";
    static constexpr const char* EXPERIMENT_ID_KEY = "experiment_id";
    static constexpr const char* OFFER_DURATION = "offer_duration";
    static constexpr const char* OFFER_WAVES = "offer_waves";
    static constexpr const char* OFFER_START = "offer_start";
    static constexpr const char* UNLOCK_HERO = "unlock_hero";
    static constexpr const char* ADS_EXPERIMENT = "ads_experiment";

    std::map<std::string, RemoteValue> defaultRemoteValues;
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;
    bool firebaseEnabled = true;

    void Initialize(engine::Ref<ZandoltEngine> engine, bool debug);
};

}  // namespace game
