#include "game/services/ZandoltEngineFirebase.h"

#include <cmath>
#include <exception>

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
        std::string key = i < valueNames.size() ? valueNames[i] : "Value" + std::to_string(i);
        parameters.emplace_back(std::move(key), values[i]);
    }
    SendCustom(name, std::move(parameters),
               "FLURRY ANALYTICS - Analitic sent: " + name + " | Value names: " + Join(valueNames) +
                   " | Values: " + Join(values));
}

void ZandoltEngineFirebase::SendUniqueAnalitic(const std::string& name, float value) {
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
    engine::PlayerPrefs::Save();
}

void ZandoltEngineFirebase::SendNamedAnalitic(const std::string&) {
    if (status() != ComponentStatus::INITIALIZED) PostEngineDebugInfo("FIREBASE ANALYTICS - Not initialized");
}

void ZandoltEngineFirebase::SetUserProp(const std::string&, const std::string&) {
    if (status() != ComponentStatus::INITIALIZED) PostEngineDebugInfo("FIREBASE ANALYTICS - Not initialized");
}

void ZandoltEngineFirebase::CheckTutorialReset() {
    std::string lastStep;
    bool found = false;
    for (int i = 0; i <= 32; ++i) {
        const std::string key = "TutorialStep_" + std::to_string(i);
        if (!engine::PlayerPrefs::HasKey(key)) continue;
        lastStep = engine::PlayerPrefs::GetString(key, "");
        found = true;
    }
    if (found) SendUniqueAnalitic("Reset_" + lastStep, 1.0f);
}

void ZandoltEngineFirebase::RestoreFlurryAnalitics() {
    while (!flurryQueuedAnalitics.empty()) {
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

void ZandoltEngineFirebase::ResetStatics() {
    cartType = AnalyticCartType::SHOP_MAIN;
    FLURRY_API_KEY = ServiceSettings::analyticsKey;
}

}  // namespace game
