/*
 * Pins the integers behind the game's enumerations, since those integers are what a save holds.
 * One test lists the members of each enumeration in their expected order and compares every value
 * with its position in the list. The other goes from integer to member and fixes the meaning of a
 * stored zero for three enumerations. Only members named in the table are checked, so a new member
 * is covered once it is added there too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/AdModel.h"
#include "game/data/ArmyHeroType.h"
#include "game/data/ArmyMercenaryType.h"
#include "game/data/ArmySoldierType.h"
#include "game/data/ArmyType.h"
#include "game/data/ArmyUpgrades.h"
#include "game/data/BaseUpgrades.h"
#include "game/data/CardEffect.h"
#include "game/data/CardGrade.h"
#include "game/data/CardType.h"
#include "game/data/CardUnlock.h"
#include "game/data/CatapultAmmoType.h"
#include "game/data/ChestGrade.h"
#include "game/data/CityTerrain.h"
#include "game/data/Faction.h"
#include "game/data/HeroeType.h"
#include "game/data/MapMode.h"
#include "game/data/TowerAmmoType.h"
#include "game/data/UnitType.h"

namespace game {
namespace {

// Gives members of different enumeration types one common type, so they can share a table of int
// lists.
template <typename E>
constexpr int I(E e) {
    return static_cast<int>(e);
}

// The saved state stores these enumerations as integers: each runs 0, 1, 2, ... in the order
// its members are listed here, and a renumbering would corrupt existing saves.
TEST(GameEnums, SavedValuesRunFromZeroInMemberOrder) {
    // A new member belongs at the end of its enumeration and of its entry here. Put in front of
    // ArmySoldierType::Mounted, it would push that value from 3 to 4, and a saved 3 would then
    // mean the newcomer. Similar enumerations need not share numbers: RomanCommander is 0 in
    // ArmyHeroType but 1 in HeroeType, where None comes first, so a value cannot be cast from one
    // to the other.
    const std::vector<std::pair<std::string, std::vector<int>>> enums{
        {"Faction",
         {I(Faction::Roman), I(Faction::Italian), I(Faction::Gallic), I(Faction::Iberian),
          I(Faction::Carthaginian)}},
        {"UnitType",
         {I(UnitType::Archer), I(UnitType::Spear), I(UnitType::Sword), I(UnitType::Mounted),
          I(UnitType::Siege)}},
        {"ArmyType", {I(ArmyType::None), I(ArmyType::Heroe), I(ArmyType::Soldier), I(ArmyType::Mercenary)}},
        {"ArmySoldierType",
         {I(ArmySoldierType::Melee), I(ArmySoldierType::Spear), I(ArmySoldierType::Ranged),
          I(ArmySoldierType::Mounted)}},
        {"ArmyMercenaryType",
         {I(ArmyMercenaryType::ItalianRanged), I(ArmyMercenaryType::ItalianCavalry),
          I(ArmyMercenaryType::GaulSpear), I(ArmyMercenaryType::GaulMelee),
          I(ArmyMercenaryType::IberianRanged), I(ArmyMercenaryType::IberianCavalry),
          I(ArmyMercenaryType::CarthageSpear), I(ArmyMercenaryType::CarthageMelee),
          I(ArmyMercenaryType::CarthageElephant)}},
        {"ArmyHeroType",
         {I(ArmyHeroType::RomanCommander), I(ArmyHeroType::Gladiator), I(ArmyHeroType::Arcani),
          I(ArmyHeroType::BarbarianCommander)}},
        {"HeroeType",
         {I(HeroeType::None), I(HeroeType::RomanCommander), I(HeroeType::Gladiator), I(HeroeType::Arcani),
          I(HeroeType::BarbarianCommander), I(HeroeType::Gladiatrix), I(HeroeType::Vesta),
          I(HeroeType::Ripper)}},
        {"BaseUpgrades",
         {I(BaseUpgrades::TowerDamage), I(BaseUpgrades::CatapultDamage), I(BaseUpgrades::ArchersRange),
          I(BaseUpgrades::ArchersDamage), I(BaseUpgrades::WallHp), I(BaseUpgrades::IncomeColony),
          I(BaseUpgrades::IncomeKill), I(BaseUpgrades::ExperienceKill)}},
        {"ArmyUpgrades",
         {I(ArmyUpgrades::MeleeDamage), I(ArmyUpgrades::RangedDamage), I(ArmyUpgrades::SiegeDamage),
          I(ArmyUpgrades::SiegeHealth), I(ArmyUpgrades::SpawnCooldown), I(ArmyUpgrades::HeroHealth),
          I(ArmyUpgrades::HeroDamage), I(ArmyUpgrades::MercenaryCost)}},
        {"TowerAmmoType", {I(TowerAmmoType::Big), I(TowerAmmoType::Small)}},
        {"CatapultAmmoType", {I(CatapultAmmoType::Big), I(CatapultAmmoType::Small)}},
        {"CityTerrain",
         {I(CityTerrain::Beach), I(CityTerrain::GreenRiver), I(CityTerrain::PlainsGreen),
          I(CityTerrain::MountainSnow), I(CityTerrain::Mountain), I(CityTerrain::Rocky),
          I(CityTerrain::Cascade)}},
        {"MapMode", {I(MapMode::Invasion), I(MapMode::DefendColony)}},
        {"CardEffect",
         {I(CardEffect::None), I(CardEffect::HeroesDamage), I(CardEffect::MeleeDamage),
          I(CardEffect::JavalineDamage), I(CardEffect::SpearDamage), I(CardEffect::CavalryDamage),
          I(CardEffect::ArcherDamage), I(CardEffect::TowerDamage), I(CardEffect::CatapultDamage),
          I(CardEffect::SkillCooldown), I(CardEffect::ExtraWallLife)}},
        {"CardGrade", {I(CardGrade::Bronze), I(CardGrade::Silver), I(CardGrade::Gold)}},
        {"CardType", {I(CardType::Defensive), I(CardType::Offensive)}},
        {"CardUnlock", {I(CardUnlock::Hero), I(CardUnlock::Mercenary)}},
        {"ChestGrade", {I(ChestGrade::Bronze), I(ChestGrade::Silver), I(ChestGrade::Gold)}},
        {"AdModel", {I(AdModel::Unsetted), I(AdModel::NoAds), I(AdModel::Android), I(AdModel::IOS)}},
    };
    // EXPECT lets the loop carry on, so one run names every displaced member. CityTerrain, for
    // instance, has seven entries, so its positions run from 0 to 6 and Cascade must be 6.
    for (const auto& [name, values] : enums) {
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(values[i], static_cast<int>(i)) << name << " member " << i;
    }
}

// Zero can stand for an empty slot only where None is the first member. Elsewhere it is a real
// value, such as Faction::Roman or CardGrade::Bronze, and cannot be used to detect a missing
// entry.
TEST(GameEnums, StoredZeroIsAnEmptySlot) {
    EXPECT_EQ(static_cast<HeroeType>(0), HeroeType::None);
    EXPECT_EQ(static_cast<ArmyType>(0), ArmyType::None);
    EXPECT_EQ(static_cast<CardEffect>(0), CardEffect::None);
}

}  // namespace
}  // namespace game
