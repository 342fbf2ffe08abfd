/*
 * Turns a fixed table of heroes into assets that the resource system can load by path.
 * RegisterHeroData registers one factory per row, and each calls MakeHero, which fills a fresh
 * HeroUnitData from the row, the shared price table and the perk constants. The list factory reads
 * those heroes back through LoadAsset instead of building its own, so the single-hero paths must
 * be registered by the time it runs. Paths, translation keys and template names all derive from
 * the row's name, so renaming a row moves them together.
 */
#include "game/data/ConfigHeroesData.h"

#include <array>
#include <cstddef>

#include "engine/text/Format.h"
#include "game/data/ConfigPrefsController.h"

namespace game {
namespace {

using Config = ConfigPrefsController;

// One hero as the data asset holds it; the terms and the template are named after the hero.
struct HeroRow {
    HeroeType type;
    // Used unchanged in the path and the template but lower-cased in the translation keys: "Vesta"
    // gives Hero_Vesta and HEROES/hero_name_vesta.
    const char* name;  // asset, template and term suffix
    UnitType cohortType;
    int health, attack, rangedAttack, defence;
    bool ranged;
    bool purchasable;
};

// Purchasable heroes are sold at the store's hero prices; the tavern's heroes are earned.
constexpr std::array<HeroRow, 7> kHeroes{{
    {HeroeType::RomanCommander, "RomanCommander", UnitType::Sword, 300, 30, 0, 10, false, true},
    {HeroeType::Gladiator, "Gladiator", UnitType::Sword, 260, 36, 0, 6, false, true},
    {HeroeType::Arcani, "Arcani", UnitType::Archer, 180, 10, 24, 4, true, true},
    {HeroeType::BarbarianCommander, "BarbarianCommander", UnitType::Spear, 320, 28, 0, 12, false, true},
    {HeroeType::Gladiatrix, "Gladiatrix", UnitType::Sword, 240, 34, 0, 6, false, false},
    {HeroeType::Vesta, "Vesta", UnitType::Archer, 200, 10, 28, 5, true, false},
    {HeroeType::Ripper, "Ripper", UnitType::Mounted, 280, 40, 0, 8, false, false},
}};

// A perk as the description shows it: a share as a percentage, other values as they are.
std::string Percent(float share) {
    return engine::FormatNumber(share * 100.0f, "0.##");
}
std::string Plain(float value) {
    return engine::FormatNumber(value, "0.##");
}

// Gives the perk numbers as text in a fixed order per hero; None yields an empty list.
std::vector<std::string> PowerValues(HeroeType type) {
    switch (type) {
        case HeroeType::RomanCommander:
            return {Percent(Config::heroeRomanCommanderAttack), Percent(Config::heroeRomanCommanderHealth)};
        case HeroeType::Gladiator:
            return {Percent(Config::heroeGladiatorCriticalHitChance),
                    Plain(Config::heroeGladiatorCriticalHitDamage)};
        case HeroeType::Arcani:
            return {Percent(Config::heroeArcaniExtraMoney)};
        case HeroeType::BarbarianCommander:
            return {Percent(Config::heroeBarbarianCommanderFear)};
        case HeroeType::Gladiatrix:
            return {Percent(Config::heroeGladiatrixBleedChance),
                    Percent(Config::heroeGladiatrixBleedDPSPercentage)};
        case HeroeType::Vesta:
            // The constant is a full multiplier, so 1 is taken off to show the gain alone: 1.25
            // becomes 0.25, shown as 25.
            return {Percent(Config::heroeVestaAttackspeedMultiplier - 1.0f)};
        case HeroeType::Ripper:
            return {Plain(Config::heroeRipperAttackDotRadius), Plain(Config::heroeRipperAttackRange)};
        case HeroeType::None:
            break;
    }
    return {};
}

std::string LowerCase(const char* text) {
    return engine::ToLowerInvariant(text);
}

std::shared_ptr<HeroUnitData> MakeHero(const HeroRow& row) {
    auto hero = std::make_shared<HeroUnitData>();
    hero->heroType = row.type;
    hero->cohortType = row.cohortType;
    hero->baseHealthPoints = row.health;
    hero->baseAttack = row.attack;
    hero->baseRangedAttack = row.rangedAttack;
    hero->baseDefence = row.defence;
    hero->rangedHero = row.ranged;
    hero->pucharseable = row.purchasable;
    // Hero numbers start at 1 and prices at 0. For number 0 the unsigned subtraction wraps to a
    // huge index, so the bound check below covers it too and the price is 0, as for heroes past
    // the end of the table.
    const auto index = static_cast<std::size_t>(row.type) - 1;
    hero->purchasePrice = index < Config::storePriceHero.size() ? Config::storePriceHero[index] : 0;
    hero->keyHeroName = "HEROES/hero_name_" + LowerCase(row.name);
    hero->keyHeroPowerDescription = "HEROES/hero_description_" + LowerCase(row.name);
    hero->keyHeroPowerValues = PowerValues(row.type);
    hero->nameHeroTemplate = std::string("Hero_") + row.name;
    return hero;
}

std::string HeroPath(const HeroRow& row) {
    return std::string("Data/Heroes/") + row.name;
}

}  // namespace

void RegisterHeroData() {
    for (const HeroRow& row : kHeroes) {
        // The row is captured by value, so the factory holds its own copy and not a reference to
        // the loop variable.
        engine::Resources::RegisterAsset(HeroPath(row), [row] { return MakeHero(row); });
    }
    engine::Resources::RegisterAsset(ConfigHeroesData::ASSET_PATH, [] {
        auto list = std::make_shared<ConfigHeroesData>();
        // The table's order becomes the list's order, so moving a row changes hero indices.
        for (const HeroRow& row : kHeroes) {
            if (auto hero = engine::Resources::LoadAsset<HeroUnitData>(HeroPath(row))) {
                list->heroes.push_back(std::move(hero));
            }
        }
        return list;
    });
}

}  // namespace game
