/*
 * Answers the queries of the balance formulas from public fields that start at zero or false, so a
 * test sets just those its formula reads.
 */
#pragma once
// A saved player state for the balance formulas, set field by field by each test.
#include <array>
#include <cstddef>
#include <vector>

#include "game/data/BalanceStateReader.h"

namespace testsupport {

struct FakeBalanceState final : game::BalanceStateReader {
    std::array<int, 7> heroLevels{};
    std::array<bool, 121> conquered{};
    std::array<int, 121> cityLevels{};
    std::array<std::vector<int>, 5> unitTech{std::vector<int>(10), std::vector<int>(7), std::vector<int>(5),
                                             std::vector<int>(4), std::vector<int>(4)};
    std::array<int, 8> baseTech{};
    std::array<int, 8> armyTech{};
    int pandemoniumRepeat = 0;

    // As in the other array lookups, at() throws on a bad index instead of reading past the end;
    // an index of -1 becomes a huge unsigned number and throws too.
    int HeroLevel(int heroIndex) const override { return heroLevels.at(static_cast<std::size_t>(heroIndex)); }
    bool CityConquered(int city) const override { return conquered.at(static_cast<std::size_t>(city)); }
    int CityLevel(int city) const override { return cityLevels.at(static_cast<std::size_t>(city)); }
    int UnitTechLevel(game::RomanUnitLine line, int unitIndex) const override {
        return unitTech.at(static_cast<std::size_t>(line)).at(static_cast<std::size_t>(unitIndex));
    }
    int GeneralTechBase(game::BaseUpgrades tech) const override {
        return baseTech.at(static_cast<std::size_t>(tech));
    }
    int GeneralTechArmy(game::ArmyUpgrades tech) const override {
        return armyTech.at(static_cast<std::size_t>(tech));
    }
    int PandemoniumRepeat() const override { return pandemoniumRepeat; }
    void SetArmyTech(game::ArmyUpgrades tech, int level) {
        armyTech.at(static_cast<std::size_t>(tech)) = level;
    }
};

}  // namespace testsupport
