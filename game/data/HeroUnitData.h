#pragma once

#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/data/HeroeType.h"
#include "game/data/UnitType.h"

namespace game {
// One hero: its kind, the line of its escort, base statistics, store rules, translation terms and
// unit template. The data are fixed; the hero's level and ownership come from the saved state each
// time they are read.
class HeroUnitData : public engine::Asset {
  public:
    // Where the heroes' unit templates live.
    static inline const std::string HEROES_PREFIX{"Soldiers/Heroes/"};

    HeroeType heroType = HeroeType::None;
    UnitType cohortType = UnitType::Archer;
    // Statistics at hero level 0.
    int baseHealthPoints = 0;
    int baseAttack = 0;
    int baseRangedAttack = 0;
    int baseDefence = 0;
    // Whether the hero fights at range (the hero window then shows the ranged statistic).
    bool rangedHero = false;
    // Whether the hero store lists the hero, and the price it shows (0 or less: free).
    bool pucharseable = true;
    int purchasePrice = 0;
    std::string keyHeroName;
    std::string keyHeroPowerDescription;
    // Inserted into the power description as {0}, {1}, ...
    std::vector<std::string> keyHeroPowerValues;
    // The unit template's name under HEROES_PREFIX.
    std::string nameHeroTemplate;

    // heroType - 1: the index into the saved hero levels (-1 for None).
    int heroIndex() const;
    // The saved level of the hero; 0 = not owned.
    int currentLevel() const;
    bool heroUnlocked() const;
    // Whether the hero has reached the highest hero level.
    bool maxLevel() const;
    // The translated name, looked up on every read.
    std::string unitName();
    // The translated power description with the power values inserted, when there are any.
    std::string powerDescription();

    // The hero's unit template; null (with an error line) when it does not exist.
    engine::TemplateRef LoadHeroTemplate() const;

    // Statistics at a hero level; -1 means the hero's current level.
    float GetHeroHealth(int level) const;
    float GetHeroAttack(int level) const;
    float GetHeroRangedAttack(int level) const;
    float GetHeroDefence(int level) const;
    // The gem price of the hero's next level. It follows the saved level whatever level is passed.
    int GetHeroUpgradePrice(int level) const;

  private:
    int LevelOrCurrent(int level) const;

    // The last name and description returned.
    std::string _name;
    std::string _description;
};
}  // namespace game
