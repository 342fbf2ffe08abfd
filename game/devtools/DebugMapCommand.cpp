/*
 * Edits the campaign map's two per-city arrays, conquered flags and stars, and saves after each
 * change. Commands on one city reject a bad index with an exception, while range commands clamp it
 * and treat it as an exclusive end. The commands for all cities are the range commands called with
 * kCities, so both share the same two helpers.
 */
#include <algorithm>
#include <stdexcept>

#include "game/data/PlayerPrefsController.h"
#include "game/devtools/DebugCommandHolders.h"

namespace game {

using P = PlayerPrefsController;

namespace {

constexpr int kCities = static_cast<int>(PlayerPrefsKeys::kCities);

// Must run before the index is cast to size_t, where a negative number would turn into a huge one.
// The message shows the valid range in the console user's terms.
void CheckCity(std::int32_t cityIndex) {
    if (cityIndex < 0 || cityIndex >= kCities) {
        throw std::out_of_range("City " + std::to_string(cityIndex) + " does not exist (0 to " +
                                std::to_string(kCities - 1) + ")");
    }
}

// Cities 1 to cityIndex - 1: the capital is never conquered or released by a range.
void SetConqueredTo(std::int32_t cityIndex, bool conquered) {
    // An index of 5 changes cities 1 to 4. Zero or less is raised to 1, which leaves the loop
    // empty, and anything above kCities stops at the last city.
    const int c = std::clamp(cityIndex, 1, kCities);
    for (int i = 1; i < c; ++i) P::CitiesConquered[static_cast<std::size_t>(i)] = conquered;
    P::SaveCitiesConquered();
}

// Cities 0 to cityIndex - 1, the capital included.
void SetStarsTo(std::int32_t cityIndex, int stars) {
    // The lower bound is 0 here because the loop starts at 0: an index of 3 changes cities 0, 1
    // and 2, and 0 changes none.
    const int c = std::clamp(cityIndex, 0, kCities);
    for (int i = 0; i < c; ++i) P::CitiesStars[static_cast<std::size_t>(i)] = stars;
    // Stars are saved by the same call as the conquered flags.
    P::SaveCitiesConquered();
}

}  // namespace

void DebugMapCommand::Commands(CommandTable& reg) {
    using M = DebugMapCommand;
    reg.add("CMD_ConquerCity", &M::CMD_ConquerCity);
    reg.add("CMD_ConquerCitiesTo", &M::CMD_ConquerCitiesTo);
    reg.add("CMD_ConquerAllCities", &M::CMD_ConquerAllCities);
    reg.add("CMD_ReleaseCity", &M::CMD_ReleaseCity);
    reg.add("CMD_ReleaseCitiesTo", &M::CMD_ReleaseCitiesTo);
    reg.add("CMD_ReleaseAllCities", &M::CMD_ReleaseAllCities);
    reg.add("CMD_DefendCitiesTo", &M::CMD_DefendCitiesTo);
    reg.add("CMD_DefendAllCities", &M::CMD_DefendAllCities);
    reg.add("CMD_RemoveDefenceTo", &M::CMD_RemoveDefenceTo);
    reg.add("CMD_RemoveAllDefences", &M::CMD_RemoveAllDefences);
}

// Unlike the range commands, this one accepts city 0, so the capital can be changed by naming it.
void DebugMapCommand::CMD_ConquerCity(std::int32_t cityIndex) {
    CheckCity(cityIndex);
    P::CitiesConquered[static_cast<std::size_t>(cityIndex)] = true;
    P::SaveCitiesConquered();
}

void DebugMapCommand::CMD_ReleaseCity(std::int32_t cityIndex) {
    CheckCity(cityIndex);
    P::CitiesConquered[static_cast<std::size_t>(cityIndex)] = false;
    P::SaveCitiesConquered();
}

void DebugMapCommand::CMD_ConquerCitiesTo(std::int32_t cityIndex) { SetConqueredTo(cityIndex, true); }
// The end is exclusive, so kCities itself is the value that includes the last city, kCities - 1.
void DebugMapCommand::CMD_ConquerAllCities() { CMD_ConquerCitiesTo(kCities); }
void DebugMapCommand::CMD_ReleaseCitiesTo(std::int32_t cityIndex) { SetConqueredTo(cityIndex, false); }
void DebugMapCommand::CMD_ReleaseAllCities() { CMD_ReleaseCitiesTo(kCities); }
// Defending means giving three stars, and removing the defence sets them back to 0. The conquered
// flags are left alone.
void DebugMapCommand::CMD_DefendCitiesTo(std::int32_t cityIndex) { SetStarsTo(cityIndex, 3); }
void DebugMapCommand::CMD_DefendAllCities() { CMD_DefendCitiesTo(kCities); }
void DebugMapCommand::CMD_RemoveDefenceTo(std::int32_t cityIndex) { SetStarsTo(cityIndex, 0); }
void DebugMapCommand::CMD_RemoveAllDefences() { CMD_RemoveDefenceTo(kCities); }

}  // namespace game
