#pragma once

#include "game/data/ArmyUpgrades.h"
#include "game/data/BaseUpgrades.h"
#include "game/data/RomanUnitLine.h"

namespace game {
// What the balance formulas of ConfigPrefsController and the hero data read besides their
// compiled-in constants: the saved player state and one preference-store count.
// Callers check every index before they ask, so an implementation may assume
// the ranges stated here.
class BalanceStateReader {
  public:
    virtual ~BalanceStateReader() = default;

    // The saved level of hero heroIndex (HeroeType - 1, 0 to 6); 0 = not owned.
    virtual int HeroLevel(int heroIndex) const = 0;
    // Whether city (0 to 120) is conquered; city 0 is the capital.
    virtual bool CityConquered(int city) const = 0;
    // The colony level of city (0 to 120).
    virtual int CityLevel(int city) const = 0;
    // The saved upgrade level of tier unitIndex (0 to RomanUnitTierCount(line) - 1) of a line.
    virtual int UnitTechLevel(RomanUnitLine line, int unitIndex) const = 0;
    // The level of one of the general's base technologies.
    virtual int GeneralTechBase(BaseUpgrades tech) const = 0;
    // The level of one of the general's army technologies.
    virtual int GeneralTechArmy(ArmyUpgrades tech) const = 0;
    // The count of pandemonium waves in a row, stored under the key
    // ConfigPrefsController::pandemoniumRepeatedKey (0 when absent).
    virtual int PandemoniumRepeat() const = 0;
};
}  // namespace game
