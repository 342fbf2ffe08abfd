/*
 * Forms analytics events and either queues them, writes them to the debug log or drops them. Two
 * states run side by side: flurryStatus decides what happens to custom and once-only events, while
 * the component's own status governs named events and user properties. Initialize settles both and
 * replays the queue when a key is set. SendCustom is the common path of the custom and once-only
 * events; the tutorial and wave methods build names and go through SendUniqueAnalitic, which marks
 * each name in the preference store.
 */
#include "game/services/ZandoltEngineFirebase.h"

#include <cmath>
#include <exception>
#include <limits>
#include <optional>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "game/data/PlayerPrefsController.h"
#include "game/services/ServiceRegistration.h"

namespace game {

namespace {

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out;
}

// Only negative infinity means no value; NaN and positive infinity are treated as real values.
bool NoValue(float value) {
    return std::isinf(value) && value < 0;
}

void PostEngineDebugInfo(const std::string& text) {
    if (AbstractZandoltEngineComponent::postDebugInfo) AbstractZandoltEngineComponent::postDebugInfo(text);
}

}  // namespace

void ZandoltEngineFirebase::Awake() {
    RegisterServiceComponent(*this);
}

void ZandoltEngineFirebase::OnDestroy() {
    RemoveServiceComponent(*this);
}

void ZandoltEngineFirebase::Initialize(engine::Ref<ZandoltEngine> engine, bool debug) {
    debugEnabled = debug;
    SetStatus(ComponentStatus::INITIALIZING);
    zandoltEngine = engine;
    TryLogDebugInfo("FIREBASE ANALYTICS - INITIALIZING...");
    flurryStatus = ComponentStatus::INITIALIZING;
    TryLogDebugInfo("FLURRY ANALYTICS - INITIALIZING...");
    // Without a key the queue is not replayed, and later custom events are dropped, because
    // SendCustom neither queues nor logs in the ERROR state.
    if (!FLURRY_API_KEY.empty()) {
        flurryStatus = ComponentStatus::INITIALIZED;
        RestoreFlurryAnalitics();
    } else {
        flurryStatus = ComponentStatus::ERROR;
    }
    try {
        SetUserProp("SFX_Enable", PlayerPrefsController::isSfx ? "ON" : "OFF");
        SetUserProp("Music_Enable", PlayerPrefsController::isMusic ? "ON" : "OFF");
        SetStatus(ComponentStatus::INITIALIZED);
    } catch (const std::exception& e) {
        // A failure here puts only the component's own status in ERROR; flurryStatus keeps what
        // was decided above.
        engine::Log::LogException(e);
        SetStatus(ComponentStatus::ERROR);
    }
}

void ZandoltEngineFirebase::SendCustom(const std::string& name,
                                       std::vector<std::pair<std::string, std::string>> parameters,
                                       const std::string& sentLine) {
    switch (flurryStatus) {
        case ComponentStatus::OFF:
            flurryQueuedAnalitics.push_back({name, std::move(parameters)});
            break;
        case ComponentStatus::INITIALIZED:
            TryLogDebugInfo(sentLine);
            break;
        // INITIALIZING and ERROR land here: the event is neither kept nor logged.
        default:
            break;
    }
}

void ZandoltEngineFirebase::SendCustomAnalitic(const std::string& name) {
    SendCustom(name, {}, "FLURRY ANALYTICS - Analitic sent: " + name);
}

void ZandoltEngineFirebase::SendCustomAnalitic(const std::string& name,
                                               const std::vector<std::string>& valueNames,
                                               const std::vector<std::string>& values) {
    std::vector<std::pair<std::string, std::string>> parameters;
    for (size_t i = 0; i < values.size(); ++i) {
        // The values set the count: names {"a"} with values {"1", "2"} give a=1 and Value1=2.
        // Surplus names get no parameter, though the log line still lists them.
        std::string key = i < valueNames.size() ? valueNames[i] : "Value" + std::to_string(i);
        parameters.emplace_back(std::move(key), values[i]);
    }
    SendCustom(name, std::move(parameters),
               "FLURRY ANALYTICS - Analitic sent: " + name + " | Value names: " + Join(valueNames) +
                   " | Values: " + Join(values));
}

void ZandoltEngineFirebase::SendUniqueAnalitic(const std::string& name, float value) {
    // Event names share the preference store with other keys, so a name equal to any stored key
    // counts as already sent.
    if (engine::PlayerPrefs::HasKey(name)) return;
    const std::string valueText = NoValue(value) ? std::string() : engine::FormatNumber(value, "R");
    std::vector<std::pair<std::string, std::string>> parameters;
    if (!NoValue(value)) parameters.emplace_back("Value", valueText);
    SendCustom(name, std::move(parameters),
               "FLURRY ANALYTICS - Unique analitic sent: " + name +
                   " | Value :" + (NoValue(value) ? std::string("None") : valueText));
    // The event's name is its own key: a once-only event is never formed again, also when it was
    // dropped.
    engine::PlayerPrefs::SetString(name, name);
    // Saving at once, and not at some later save, keeps the mark from depending on how the run
    // ends.
    engine::PlayerPrefs::Save();
}

// The name is not used: the one effect is a debug line while the component is not initialised.
void ZandoltEngineFirebase::SendNamedAnalitic(const std::string&) {
    if (status() != ComponentStatus::INITIALIZED) PostEngineDebugInfo("FIREBASE ANALYTICS - Not initialized");
}

void ZandoltEngineFirebase::SetUserProp(const std::string&, const std::string&) {
    if (status() != ComponentStatus::INITIALIZED) PostEngineDebugInfo("FIREBASE ANALYTICS - Not initialized");
}

void ZandoltEngineFirebase::RestoreFlurryAnalitics() {
    while (!flurryQueuedAnalitics.empty()) {
        // Moved out before pop_front, which destroys the front element. Each event leaves the
        // queue before it is logged, so a second call finds nothing to repeat.
        FlurryQueuedAnalitic event = std::move(flurryQueuedAnalitics.front());
        flurryQueuedAnalitics.pop_front();
        std::vector<std::string> names, values;
        for (auto& [k, v] : event.parameters) {
            names.push_back(k);
            values.push_back(v);
        }
        TryLogDebugInfo("FLURRY ANALYTICS - Restored analitic sent: " + event.eventName +
                        " | Value names: " + Join(names) + " | Values: " + Join(values));
    }
}

void ZandoltEngineFirebase::SendAnalyticProgression(AnalyticProgression, const std::string&,
                                                    const std::string&) {}

void ZandoltEngineFirebase::SendAnalyticOfferDesignEvent(const std::string&, float) {}

void ZandoltEngineFirebase::SendAnalyticTransaction(const std::string&, int, const std::string&,
                                                    const std::string&, const std::string&,
                                                    const std::string&, const std::string&) {}

void ZandoltEngineFirebase::ForceAnalytic(const std::string&) {}

void ZandoltEngineFirebase::CheckTutorialReset() {
    // The stored text of a step's key is the step's event name; the highest step stored wins.
    std::optional<std::string> lastStep;
    // Steps are scanned upwards and each hit overwrites the last, so gaps do not matter: with
    // steps 0 and 3 stored, the text of step 3 is reported.
    for (int i = 0; i <= 32; ++i) {
        const std::string key = "TutorialStep_" + std::to_string(i);
        if (engine::PlayerPrefs::HasKey(key)) lastStep = engine::PlayerPrefs::GetString(key);
    }
    // With no step stored nothing is sent. A stored text "TutorialStep_3" gives
    // "Reset_TutorialStep_3", which is formed once for as long as its key remains.
    if (lastStep) SendUniqueAnalitic("Reset_" + *lastStep, 1.0f);
}

bool ZandoltEngineFirebase::IsWaveMilestone(int wave) {
    if (wave == 1) return true;
    // From 200 on the step is a hundred: 195 passes here, 200 passes below, and 205 fails since
    // 205 % 100 is 5. Waves 2 to 4, zero and negative waves fall through to the last test and fail
    // its lower bound.
    if (wave >= 5 && wave < 200) return wave % 5 == 0;
    return wave >= 200 && wave <= 1000 && wave % 100 == 0;
}

void ZandoltEngineFirebase::SendWaveMilestone(int wave) {
    // Wave 50 gives "waves50" with no value; winning it again forms nothing, because the name is
    // already stored.
    if (IsWaveMilestone(wave))
        SendUniqueAnalitic("waves" + std::to_string(wave), -std::numeric_limits<float>::infinity());
}

void ZandoltEngineFirebase::ResetStatics() {
    cartType = AnalyticCartType::SHOP_MAIN;
    // Reads the key again, but a component already initialised keeps its flurryStatus and its
    // queue until Initialize runs again.
    FLURRY_API_KEY = ServiceSettings::AnalyticsKey();
}

}  // namespace game
