/*
 * Answers queries about one hero by joining its fixed data with the saved balance state and the
 * translations. The hero type gives an index, the index gives the saved level, and that level
 * feeds the ownership, maximum and default statistic queries. The level is not cached here, so
 * each call asks the state reader again.
 */
#include "game/data/HeroUnitData.h"

#include "engine/platform/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Translations.h"
#include "game/data/ConfigPrefsController.h"

namespace game {

int HeroUnitData::heroIndex() const {
    return static_cast<int>(heroType) - 1;
}

int HeroUnitData::currentLevel() const {
    const int index = heroIndex();
    // Ripper's value serves as the number of saved heroes: its own index, one lower, is the last
    // accepted. A kind numbered after it would be refused until this bound moves. The 0 returned
    // below makes a refused hero count as not owned.
    if (index < 0 || index >= static_cast<int>(HeroeType::Ripper)) {
        engine::Log::Error("HeroUnitData: no saved level for hero type " +
                           std::to_string(static_cast<int>(heroType)));
        return 0;
    }
    return ConfigPrefsController::GetBalanceStateReader().HeroLevel(index);
}

bool HeroUnitData::heroUnlocked() const {
    return currentLevel() > 0;
}

bool HeroUnitData::maxLevel() const {
    return currentLevel() >= ConfigPrefsController::heroesMaxLevel;
}

std::string HeroUnitData::unitName() {
    _name = engine::Translations::Get(keyHeroName);
    return _name;
}

std::string HeroUnitData::powerDescription() {
    const std::string text = engine::Translations::Get(keyHeroPowerDescription);
    // Text without values skips the formatter, so braces in it stay as written.
    if (keyHeroPowerValues.empty()) {
        _description = text;
    } else {
        std::vector<engine::FormatArg> args;
        args.reserve(keyHeroPowerValues.size());
        for (const std::string& value : keyHeroPowerValues) args.push_back(engine::MakeFormatArg(value));
        _description = engine::FormatCompositeArgs(text, args);
    }
    return _description;
}

engine::TemplateRef HeroUnitData::LoadHeroTemplate() const {
    return engine::Resources::Load(HEROES_PREFIX + nameHeroTemplate);
}

int HeroUnitData::LevelOrCurrent(int level) const {
    // Only -1 is replaced: with a saved level of 3, -1 gives 3, while 0 stays 0.
    return level == -1 ? currentLevel() : level;
}

float HeroUnitData::GetHeroHealth(int level) const {
    return ConfigPrefsController::GetUnitsRomanHeroHealth(baseHealthPoints, LevelOrCurrent(level));
}

float HeroUnitData::GetHeroAttack(int level) const {
    return ConfigPrefsController::GetUnitsRomanHeroAttack(baseAttack, LevelOrCurrent(level));
}

float HeroUnitData::GetHeroRangedAttack(int level) const {
    return ConfigPrefsController::GetUnitsRomanHeroRangedAttack(baseRangedAttack, LevelOrCurrent(level));
}

float HeroUnitData::GetHeroDefence(int level) const {
    return ConfigPrefsController::GetUnitsRomanHeroDefence(baseDefence, LevelOrCurrent(level));
}

int HeroUnitData::GetHeroUpgradePrice(int /*level*/) const {
    return ConfigPrefsController::GetHeroPrice(heroIndex());
}

}  // namespace game
