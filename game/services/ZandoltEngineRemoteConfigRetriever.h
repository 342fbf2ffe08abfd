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

    // How a remote fetch ended.
    enum class FetchResult { Cancelled, Faulted, Completed };

    void Initialize(engine::Ref<ZandoltEngine> engine, bool debug);
    // Only while INITIALIZING: a completed fetch gives INITIALIZED, any other ERROR.
    void ContinueFirebaseRemote(FetchResult result);
    // Fetching remote values is not part of this edition: these change nothing.
    void SetRemoteValues() {}

  private:
    // The defaults resource's top-level entries: numbers as floats, bools, anything else as text.
    void LoadDefaults();
};

}  // namespace game
