/*
 * Turns enemy files into checked data objects. RegisterAssets gives each path from AllPaths a
 * loader; when a loader runs, it reads the text and hands it to Parse, which returns either a
 * complete object or null with the reason, in most cases the name of the offending field. A
 * refused or absent file is logged and yields null, so users of the data must expect that.
 */
#include "game/challenge/minigame/ChallengeEnemyData.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace game {

namespace {

// A number field that may be left out (the class default stays); false when present but not a number.
bool ReadNumber(const nlohmann::json& j, const char* field, float& out) {
    if (!j.contains(field)) return true;
    if (!j[field].is_number()) return false;
    out = j[field].get<float>();
    // A number too large for a float, such as 1e39, ends up infinite and is refused.
    return std::isfinite(out);
}

}  // namespace

// error must be empty on entry: the final test takes any text in it as a refusal.
std::shared_ptr<ChallengeEnemyData> ChallengeEnemyData::Parse(const std::string& text, bool siege,
                                                              std::string& error) {
    // With exceptions off, broken JSON comes back as a discarded value instead of a throw.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto data = std::make_shared<ChallengeEnemyData>();
    float critical = 0.0f;
    for (auto [field, target] : {std::pair{"maxHealth", &data->maxHealth},
                                 std::pair{"shieldMaxHealth", &data->shieldMaxHealth},
                                 std::pair{"speed", &data->speed},
                                 std::pair{"shieldSpeedModifier", &data->shieldSpeedModifier},
                                 std::pair{"criticalPoints", &critical}}) {
        if (!ReadNumber(j, field, *target)) {
            error = field;
            return nullptr;
        }
    }
    // Read as a float like the others, then rounded down: 2.9 gives 2, and 0.9 gives 0, which a
    // siege engine may not have.
    data->criticalPoints = static_cast<int>(std::floor(critical));
    if (j.contains("shieldSize")) {
        const auto& s = j["shieldSize"];
        if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number()) {
            error = "shieldSize";
            return nullptr;
        }
        data->shieldSize = {s[0].get<float>(), s[1].get<float>()};
    }
    // Unlike the numbers, a controller name of the wrong type is ignored and stays empty.
    if (j.contains("animatorController") && j["animatorController"].is_string())
        data->animatorController = j["animatorController"].get<std::string>();
    if (j.contains("aditionalAnimatorController") && j["aditionalAnimatorController"].is_string())
        data->aditionalAnimatorController = j["aditionalAnimatorController"].get<std::string>();

    // An enemy without health dies at its start and a stopped one never reaches the barrier: either
    // leaves a wave that cannot end.
    if (!(data->maxHealth > 0)) error = "maxHealth";
    else if (data->shieldMaxHealth < 0) error = "shieldMaxHealth";
    else if (!(data->speed > 0)) error = "speed";
    else if (!(data->shieldSpeedModifier > 0)) error = "shieldSpeedModifier";
    else if (data->shieldMaxHealth > 0 && !(data->shieldSize.x > 0 && data->shieldSize.y > 0)) error = "shieldSize";
    // A siege engine is killed through its critical points only.
    else if (siege && data->criticalPoints < 1) error = "criticalPoints";
    if (!error.empty()) return nullptr;
    return data;
}

// Crosses the three lists, from Challenge/SoldierData/Italian/Basic/Soldier to
// Challenge/SoldierData/Carthaginian/Advanced/Siege; a path left out here gets no loader from
// RegisterAssets.
std::vector<std::string> ChallengeEnemyData::AllPaths() {
    std::vector<std::string> paths;
    for (const char* people : {"Italian/", "Gaul/", "Iberian/", "Carthaginian/"})
        for (const char* level : {"Basic/", "Advanced/"})
            for (const char* type : {"Soldier", "ShieldedSoldier", "Mounted", "Siege"})
                paths.push_back(std::string(SOLDIER_DATA_PREFIX) + people + level + type);
    return paths;
}

void ChallengeEnemyData::RegisterAssets() {
    for (const std::string& path : AllPaths()) {
        // The path is captured by value because the list lives only as long as this loop.
        engine::Resources::RegisterAsset(path, [path]() -> std::shared_ptr<engine::Asset> {
            auto text = engine::Resources::LoadText(path);
            if (!text) {
                engine::Log::Error("Enemy data '" + path + "' is missing");
                return nullptr;
            }
            std::string error;
            const bool siege = path.ends_with("Siege");
            auto data = Parse(*text, siege, error);
            if (!data) engine::Log::Error("Enemy data '" + path + "' refused: " + error);
            return data;
        });
    }
}

}  // namespace game
