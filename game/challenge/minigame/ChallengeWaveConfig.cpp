/*
 * Turns the JSON text of one mini-game wave into a checked config object and registers a loader
 * for each wave number. A loader fetches its text only when it runs, hands it to Parse and logs
 * either a missing text or the field that caused the refusal. Parse checks the whole-wave values
 * first and the units one by one afterwards, and it returns a config only if every check passes.
 */
#include "game/challenge/minigame/ChallengeWaveConfig.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace game {

std::shared_ptr<ChallengeWaveConfig> ChallengeWaveConfig::Parse(const std::string& text, std::string& error) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // test catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto wave = std::make_shared<ChallengeWaveConfig>();
    // Gives a pointer into j, valid only while j lives, or null when the field is absent, is not
    // an array or holds anything but finite numbers. An empty array passes here, so positions is
    // tested for that separately.
    auto numberArray = [&](const char* field) -> const nlohmann::json* {
        if (!j.contains(field) || !j[field].is_array()) return nullptr;
        for (const auto& v : j[field])
            if (!v.is_number() || !std::isfinite(v.get<double>())) return nullptr;
        return &j[field];
    };
    if (j.contains("duration")) {
        if (!j["duration"].is_number()) {
            error = "duration";
            return nullptr;
        }
        wave->duration = j["duration"].get<float>();
    }
    if (j.contains("dificulty")) {
        if (!j["dificulty"].is_number()) {
            error = "dificulty";
            return nullptr;
        }
        wave->dificulty = j["dificulty"].get<float>();
    }
    // A missing or non-integer faction becomes 0, which the range check below refuses.
    const int faction = j.contains("faction") && j["faction"].is_number_integer() ? j["faction"].get<int>() : 0;
    const auto* positions = numberArray("positions");
    const auto* levels = numberArray("enemyLevel");
    const auto* types = numberArray("enemyType");

    // Each refusal below would leave a game that cannot end or a unit read beyond its arrays.
    if (!(std::isfinite(wave->duration) && wave->duration > 0)) error = "duration";
    else if (!(std::isfinite(wave->dificulty) && wave->dificulty > 0)) error = "dificulty";
    else if (faction < 1 || faction > 4) error = "faction";
    else if (!positions || positions->empty()) error = "positions";
    else if (!levels || levels->size() < positions->size()) error = "enemyLevel";
    else if (!types || types->size() < positions->size()) error = "enemyType";
    // This tests the caller's string, so error must be empty on entry or a good wave is refused
    // too.
    if (!error.empty()) return nullptr;

    wave->faction = static_cast<Faction>(faction);
    for (size_t i = 0; i < positions->size(); ++i) {
        const float p = (*positions)[i].get<float>();
        // Level and type are compared as doubles before the cast, so 0.5 is refused instead of
        // being cut to 0. Entries beyond the number of positions are ignored.
        const double level = (*levels)[i].get<double>();
        const double type = (*types)[i].get<double>();
        if (p < 0 || p > 100) error = "positions[" + std::to_string(i) + "]";
        else if (level != 0 && level != 1) error = "enemyLevel[" + std::to_string(i) + "]";
        else if (type != 0 && type != 1 && type != 2 && type != 3) error = "enemyType[" + std::to_string(i) + "]";
        if (!error.empty()) return nullptr;
        wave->positions.push_back(p);
        wave->enemyLevel.push_back(static_cast<ChallengeEnemyLevel>(static_cast<int>(level)));
        wave->enemyType.push_back(static_cast<ChallengeEnemyType>(static_cast<int>(type)));
    }
    return wave;
}

void ChallengeWaveConfig::RegisterAssets() {
    for (int i = 0; i < WAVE_COUNT; ++i) {
        const std::string path = WAVE_CONFIGURATION_PREFIX + std::to_string(i);
        // The path is captured by value because the loader outlives this loop pass.
        engine::Resources::RegisterAsset(path, [path]() -> std::shared_ptr<engine::Asset> {
            auto text = engine::Resources::LoadText(path);
            if (!text) {
                engine::Log::Error("Wave configuration '" + path + "' is missing");
                return nullptr;
            }
            std::string error;
            auto wave = Parse(*text, error);
            if (!wave) engine::Log::Error("Wave configuration '" + path + "' refused: " + error);
            return wave;
        });
    }
}

}  // namespace game
