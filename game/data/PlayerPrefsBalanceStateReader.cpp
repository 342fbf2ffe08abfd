/*
 * Answers the balance formulas with values read at the moment of the call; the object holds no
 * copy, so a changed mirror shows in the next answer. PandemoniumRepeat goes to the preference
 * store, while the other queries read static members of PlayerPrefsController. The queries that
 * take an index use it unchecked, so callers must keep it inside the list.
 */
#include "game/data/PlayerPrefsBalanceStateReader.h"

#include <cstddef>

#include "engine/prefs/PlayerPrefs.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"

namespace game {
namespace {

using P = PlayerPrefsController;

// A template because the lists may differ in size. A negative index turns into a huge one in the
// cast, so it must be ruled out before the call.
template <class Array>
int At(const Array& values, int index) {
    return values[static_cast<std::size_t>(index)];
}

}  // namespace

// The index is the hero's value minus 1: Gladiator, value 2, is read at index 1.
int PlayerPrefsBalanceStateReader::HeroLevel(int heroIndex) const {
    return At(P::heroeLvl, heroIndex);
}

// Indexes the list directly, since At would turn the flag into an int.
bool PlayerPrefsBalanceStateReader::CityConquered(int city) const {
    return P::CitiesConquered[static_cast<std::size_t>(city)];
}

int PlayerPrefsBalanceStateReader::CityLevel(int city) const {
    return At(P::CitiesLevel, city);
}

int PlayerPrefsBalanceStateReader::UnitTechLevel(RomanUnitLine line, int unitIndex) const {
    switch (line) {
        case RomanUnitLine::Melee:
            return At(P::UnitsTechMelee, unitIndex);
        case RomanUnitLine::Spear:
            return At(P::UnitsTechSpear, unitIndex);
        case RomanUnitLine::Ranged:
            return At(P::UnitsTechRanged, unitIndex);
        case RomanUnitLine::Mounted:
            return At(P::UnitsTechMounted, unitIndex);
        case RomanUnitLine::Siege:
            return At(P::UnitsTechSiege, unitIndex);
    }
    // Reached only by a value that is no enumerator. With no default label, compilers can warn
    // when a new line lacks its case.
    return 0;
}

int PlayerPrefsBalanceStateReader::GeneralTechBase(BaseUpgrades tech) const {
    switch (tech) {
        case BaseUpgrades::TowerDamage:
            return P::GeneralTechBase_TowerDamage;
        case BaseUpgrades::CatapultDamage:
            return P::GeneralTechBase_CatapultDamage;
        case BaseUpgrades::ArchersRange:
            return P::GeneralTechBase_ArchersRange;
        case BaseUpgrades::ArchersDamage:
            return P::GeneralTechBase_ArchersDamage;
        case BaseUpgrades::WallHp:
            return P::GeneralTechBase_WallHp;
        case BaseUpgrades::IncomeColony:
            return P::GeneralTechBase_IncomeColony;
        case BaseUpgrades::IncomeKill:
            return P::GeneralTechBase_IncomeKill;
        case BaseUpgrades::ExperienceKill:
            return P::GeneralTechBase_ExperienceKill;
    }
    // As in UnitTechLevel, a value outside the enumerators counts as level 0.
    return 0;
}

int PlayerPrefsBalanceStateReader::GeneralTechArmy(ArmyUpgrades tech) const {
    switch (tech) {
        case ArmyUpgrades::MeleeDamage:
            return P::GeneralTechArmy_MeleeDamage;
        case ArmyUpgrades::RangedDamage:
            return P::GeneralTechArmy_RangedDamage;
        case ArmyUpgrades::SiegeDamage:
            return P::GeneralTechArmy_SiegeDamage;
        case ArmyUpgrades::SiegeHealth:
            return P::GeneralTechArmy_SiegeHealth;
        case ArmyUpgrades::SpawnCooldown:
            return P::GeneralTechArmy_SpawnCooldown;
        case ArmyUpgrades::HeroHealth:
            return P::GeneralTechArmy_HeroHealth;
        case ArmyUpgrades::HeroDamage:
            return P::GeneralTechArmy_HeroDamage;
        case ArmyUpgrades::MercenaryCost:
            return P::GeneralTechArmy_MercenaryCost;
    }
    return 0;
}

int PlayerPrefsBalanceStateReader::PandemoniumRepeat() const {
    return engine::PlayerPrefs::GetInt(ConfigPrefsController::pandemoniumRepeatedKey, 0);
}

}  // namespace game
