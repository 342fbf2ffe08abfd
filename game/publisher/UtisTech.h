#pragma once

#include <string>

namespace game {
// A unit line offered by the elite-troops panel: its name ("Melee", "Spear", "Ranged", "Mounted") and
// its number of completed tiers.
struct UtisTech {
    std::string name;
    int lv = 0;

    UtisTech(std::string lineName, int level) : name(std::move(lineName)), lv(level) {}
};
}  // namespace game
