/*
 * Turns the campaign's JSON city table into checked records, or refuses it whole. Load fetches the
 * text and logs a refusal; Parse checks the outline and the number of cities, reads each one
 * through ReadCity, and last tests that the map hangs together. CityReader checks the fields and
 * carries the first error, so the reading code can run on without a test after each field and ask
 * failed() later. The order matters: CheckReachable indexes with neighbour numbers that ReadCity
 * has already confined to the table.
 */
#include "game/campaign/map/CitiesTable.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "game/campaign/map/Touch_Map.h"

namespace game {

namespace {

using nlohmann::json;

// Levels above this are no city's: they would only come from a damaged file.
constexpr int kMaxLevel = 10000;

// Reads one city's fields; the first fault stops it and is kept with its field's name.
class CityReader {
  public:
    CityReader(const json& city, int index) : city_(city), index_(index) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // On a fault it returns min, a value within the range, so callers can go on and cast it; the
    // record is dropped later because failed() is set.
    int Int(const char* field, int min, int max) {
        const json* v = Field(field);
        if (!v) return min;
        // The comparison is made in 64 bits before the value is narrowed: 4294967297 is refused
        // instead of turning into 1. A number written as 3.0 is refused too, as the parser stores
        // it as floating point.
        if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max) {
            Fail(field, "not a whole number from " + std::to_string(min) + " to " + std::to_string(max));
            return min;
        }
        return v->get<int>();
    }
    bool Bool(const char* field) {
        const json* v = Field(field);
        if (!v) return false;
        if (!v->is_boolean()) Fail(field, "not true or false");
        return v->is_boolean() && v->get<bool>();
    }
    float Positive(const char* field) {
        const json* v = Field(field);
        if (!v) return 1.0f;
        // Zero is refused and 10000 is the largest value accepted; a fault gives 1.
        if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() <= 0.0 ||
            v->get<double>() > 1e4) {
            Fail(field, "not a positive number");
            return 1.0f;
        }
        return v->get<float>();
    }
    std::vector<int> Ints(const char* field, int min, int max, std::size_t maxCount) {
        std::vector<int> out;
        const json* v = Array(field, maxCount);
        if (!v) return out;
        for (const json& e : *v) {
            if (!e.is_number_integer() || e.get<long long>() < min || e.get<long long>() > max) {
                Fail(field, "holds a value outside " + std::to_string(min) + " to " + std::to_string(max));
                // The entries read so far are dropped, so a faulty list comes back empty, not cut
                // short.
                return {};
            }
            out.push_back(e.get<int>());
        }
        return out;
    }
    std::vector<bool> Bools(const char* field, std::size_t maxCount) {
        std::vector<bool> out;
        const json* v = Array(field, maxCount);
        if (!v) return out;
        for (const json& e : *v) {
            if (!e.is_boolean()) {
                Fail(field, "holds a value that is not true or false");
                return {};
            }
            out.push_back(e.get<bool>());
        }
        return out;
    }
    // The cast itself checks nothing, so max has to be the highest value of E that the field may
    // hold; the values start at 0.
    template <class E>
    std::vector<E> Enums(const char* field, int max, std::size_t maxCount) {
        std::vector<E> out;
        for (int v : Ints(field, 0, max, maxCount)) out.push_back(static_cast<E>(v));
        return out;
    }
    // Arrays that describe the same cohorts, entry by entry.
    void SameLength(const char* field, std::size_t a, std::size_t b, std::size_t c) {
        // A faulty list is returned empty, so lengths are compared only while no field has failed.
        if (!failed() && (a != b || a != c)) Fail(field, "its cohort arrays differ in length");
    }
    void Fail(const std::string& field, const std::string& why) {
        // The first message is kept, as later faults may only follow from it.
        if (error_.empty()) error_ = "city " + std::to_string(index_) + ", field " + field + ": " + why;
    }

  private:
    const json* Field(const char* field) {
        // After a fault no further field is looked at: each read gets null and returns its
        // fallback.
        if (failed()) return nullptr;
        if (!city_.contains(field)) {
            Fail(field, "missing");
            return nullptr;
        }
        // The test above is needed: operator[] on a const json object must not be given a missing
        // key.
        return &city_[field];
    }
    const json* Array(const char* field, std::size_t maxCount) {
        const json* v = Field(field);
        if (!v) return nullptr;
        if (!v->is_array() || v->size() > maxCount) {
            Fail(field, "not a list of at most " + std::to_string(maxCount) + " entries");
            return nullptr;
        }
        return v;
    }

    // Held by reference, so the parsed document has to outlive the reader.
    const json& city_;
    int index_;
    std::string error_;
};

void ReadDefence(CityReader& r, CityDefenceData& d) {
    using T = CitiesTable;
    d.wallsLvl = r.Int("wallsLvl", 0, kMaxLevel);
    d.wallSkinIndex = r.Int("wallSkinIndex", 0, T::kWallSkins - 1);
    d.towerLvl = r.Int("towerLvl", 0, kMaxLevel);
    d.towerAmmo = r.Enums<TowerAmmoType>("towerAmmo", 1, T::kMaxTowers);
    d.catapultLvl = r.Int("catapultLvl", 0, kMaxLevel);
    d.catapultAmmo = r.Enums<CatapultAmmoType>("catapultAmmo", 1, T::kMaxCatapults);
    d.areArchersSecondLevel = r.Bool("areArchersSecondLevel");
    d.archersAmount = r.Int("archersAmount", 0, T::kMaxArchers);
    d.archersLvl = r.Int("archersLvl", 0, kMaxLevel);
    // Ammunition levels start at 1, unlike the wall, tower and catapult levels, which may be 0.
    d.towerAmmoBigLvl = r.Int("towerAmmoBigLvl", 1, kMaxLevel);
    d.towerAmmoSmallLvl = r.Int("towerAmmoSmallLvl", 1, kMaxLevel);
    d.catapultAmmoBigLvl = r.Int("catapultAmmoBigLvl", 1, kMaxLevel);
    d.catapultAmmoSmallLvl = r.Int("catapultAmmoSmallLvl", 1, kMaxLevel);
    d.allSoldiersStrengthIndex = r.Int("allSoldiersStrengthIndex", 0, kMaxLevel);
    // Standing cohorts are foot and horse only: the battle places no siege engine before it starts.
    d.arePreSoldiersSecondLevel = r.Bools("arePreSoldiersSecondLevel", T::kMaxPreSpawned);
    d.preSoldiersPerCohort = r.Ints("preSoldiersPerCohort", 1, T::kMaxSoldiersPerCohort, T::kMaxPreSpawned);
    d.preSoldiersPreSpawn = r.Enums<UnitType>("preSoldiersPreSpawn", 3, T::kMaxPreSpawned);
    r.SameLength("preSoldiersPreSpawn", d.preSoldiersPreSpawn.size(), d.preSoldiersPerCohort.size(),
                 d.arePreSoldiersSecondLevel.size());
    d.areSoldiersSecondLevel = r.Bool("areSoldiersSecondLevel");
    d.soldiersPerCohort = r.Int("soldiersPerCohort", 1, T::kMaxSoldiersPerCohort);
    d.soldiersSpawnTime = r.Positive("soldiersSpawnTime");

    // Pairs the four field names of one army with the places in d that they fill, so that the
    // three armies share one loop and the same limits.
    struct ArmySet {
        const char *strength, *second, *per, *types;
        int* strengthOut;
        std::vector<bool>* secondOut;
        std::vector<int>* perOut;
        std::vector<UnitType>* typesOut;
    };
    const ArmySet sets[] = {
        {"armySoldiersStrengthIndex_0", "areArmySoldiersSecondLevel_0", "armySoldiersPerCohort_0",
         "armySoldiers_0", &d.armySoldiersStrengthIndex_0, &d.areArmySoldiersSecondLevel_0,
         &d.armySoldiersPerCohort_0, &d.armySoldiers_0},
        {"armySoldiersStrengthIndex_1", "areArmySoldiersSecondLevel_1", "armySoldiersPerCohort_1",
         "armySoldiers_1", &d.armySoldiersStrengthIndex_1, &d.areArmySoldiersSecondLevel_1,
         &d.armySoldiersPerCohort_1, &d.armySoldiers_1},
        {"armySoldiersStrengthIndex_2", "areArmySoldiersSecondLevel_2", "armySoldiersPerCohort_2",
         "armySoldiers_2", &d.armySoldiersStrengthIndex_2, &d.areArmySoldiersSecondLevel_2,
         &d.armySoldiersPerCohort_2, &d.armySoldiers_2},
    };
    for (const ArmySet& s : sets) {
        *s.strengthOut = r.Int(s.strength, 0, kMaxLevel);
        *s.secondOut = r.Bools(s.second, T::kMaxArmySlots);
        *s.perOut = r.Ints(s.per, 1, T::kMaxSoldiersPerCohort, T::kMaxArmySlots);
        *s.typesOut = r.Enums<UnitType>(s.types, 3, T::kMaxArmySlots);
        // Entry i of the three lists describes one cohort, so all must have the same length; the
        // strength is a single number for the whole army.
        r.SameLength(s.types, s.typesOut->size(), s.perOut->size(), s.secondOut->size());
    }
}

bool ReadCity(const json& city, int index, CityRecord& out, std::string& error) {
    CityReader r(city, index);
    if (!city.is_object()) {
        error = "city " + std::to_string(index) + ": not an object";
        return false;
    }
    // The range holds just this city's place in the list, so the sixth entry must carry index 5.
    // On a fault Int returns min, here the index itself, so failed() has to be asked as well.
    if (r.Int("index", index, index) != index || r.failed()) {
        error = r.error();
        return false;
    }
    const json* position = city.contains("position") ? &city["position"] : nullptr;
    if (!position || !position->is_array() || position->size() != 2 || !(*position)[0].is_number() ||
        !(*position)[1].is_number()) {
        r.Fail("position", "not a pair of numbers");
    } else {
        const float x = (*position)[0].get<float>(), y = (*position)[1].get<float>();
        // Written as a negated "within", the test would also refuse a NaN, which compares false;
        // the map's edge itself is allowed.
        if (!(std::fabs(x) <= Touch_Map::kMapHalfWidth) || !(std::fabs(y) <= Touch_Map::kMapHalfHeight))
            r.Fail("position", "outside the map");
        out.position = {x, y};
    }
    out.cityTerrain = static_cast<CityTerrain>(r.Int("cityTerrain", 0, 6));
    // The capital is Roman; every other city belongs to one of the four enemy peoples.
    out.cityFaction =
        static_cast<Faction>(index == 0 ? r.Int("cityFaction", 0, 0) : r.Int("cityFaction", 1, 4));
    out.cityStrength = r.Int("cityStrength", 0, 1000000000);
    out.citiesConnected = r.Ints("citiesConnected", 0, CitiesTable::kCities - 1, CitiesTable::kCities);
    if (!r.failed()) {
        // For city 4 the list [2, 5, 2] fails at its third entry, as 2 cannot be inserted again,
        // and [4] fails at once.
        std::set<int> seen;
        for (int n : out.citiesConnected)
            if (n == index || !seen.insert(n).second)
                r.Fail("citiesConnected", "names itself or a city twice");
    }
    // No defence is read for the capital, so its record keeps the default one.
    if (index > 0 && !r.failed()) {
        if (!city.contains("defence") || !city["defence"].is_object()) {
            r.Fail("defence", "missing");
        } else {
            // The nested object gets a reader of its own, whose message is then wrapped: "city 3,
            // field defence: city 3, field towerLvl: missing".
            CityReader d(city["defence"], index);
            ReadDefence(d, out.defence);
            if (d.failed()) r.Fail("defence", d.error());
        }
    }
    error = r.error();
    return !r.failed();
}

// Every city must be reachable from the capital through the neighbours that conquests reveal, or
// part of the campaign could never be played.
bool CheckReachable(const std::vector<CityRecord>& cities, std::string& error) {
    const auto& capital = cities[0].citiesConnected;
    if (std::find(capital.begin(), capital.end(), 1) == capital.end()) {
        error =
            "city 0, field citiesConnected: city 1, the tutorial's first target, is not next to the capital";
        return false;
    }
    std::vector<bool> reached(cities.size(), false);
    std::vector<int> open{0};
    reached[0] = true;
    while (!open.empty()) {
        const int c = open.back();
        open.pop_back();
        // Links are followed in the direction they are listed. A city is marked when it is put on
        // the stack, not when it is taken off, so each enters at most once and circles of
        // neighbours come to an end.
        for (int n : cities[static_cast<std::size_t>(c)].citiesConnected)
            if (!reached[static_cast<std::size_t>(n)]) {
                reached[static_cast<std::size_t>(n)] = true;
                open.push_back(n);
            }
    }
    for (std::size_t i = 0; i < reached.size(); ++i)
        if (!reached[i]) {
            error = "city " + std::to_string(i) + ", field citiesConnected: not reachable from the capital";
            return false;
        }
    return true;
}

}  // namespace

std::optional<std::vector<CityRecord>> CitiesTable::Parse(const std::string& text, std::string& error) {
    // With exceptions turned off, broken text yields a discarded value, tested next, instead of a
    // throw.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("cities") || !root["cities"].is_array()) {
        error = "not a JSON object with a list \"cities\"";
        return std::nullopt;
    }
    const json& list = root["cities"];
    // The exact count keeps the indexing below in range and, with the index check in ReadCity,
    // leaves no city missing or doubled.
    if (list.size() != kCities) {
        error = "holds " + std::to_string(list.size()) + " cities instead of " + std::to_string(kCities);
        return std::nullopt;
    }
    std::vector<CityRecord> cities(kCities);
    // The first faulty city ends the reading, and no partial table is returned.
    for (int i = 0; i < kCities; ++i)
        if (!ReadCity(list[static_cast<std::size_t>(i)], i, cities[static_cast<std::size_t>(i)], error))
            return std::nullopt;
    if (!CheckReachable(cities, error)) return std::nullopt;
    return cities;
}

// A missing file and a refused table look the same to the caller, an empty result; only the log
// tells them apart.
std::optional<std::vector<CityRecord>> CitiesTable::Load() {
    const std::optional<std::string> text = engine::Resources::LoadText(TABLE_PATH);
    if (!text) {
        engine::Log::Error("MapController: the city table '" + std::string(TABLE_PATH) + "' is missing");
        return std::nullopt;
    }
    std::string error;
    auto cities = Parse(*text, error);
    if (!cities) engine::Log::Error("MapController: the city table refused: " + error);
    return cities;
}

}  // namespace game
