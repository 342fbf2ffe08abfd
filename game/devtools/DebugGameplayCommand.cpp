/*
 * Changes the player's progress from the console: experience, level, wave, gold, gems, heroes,
 * mercenaries, technologies and cards. Commands binds names to methods, and the methods write the
 * shared static state of PlayerPrefsController. Where a value has a display or a controller that
 * reacts to it, that object is fetched with WhenRegistered and used only if it is there, so many
 * commands also work outside the scene concerned. The state is written first and the screen
 * refreshed afterwards.
 */
#include <algorithm>
#include <initializer_list>

#include "engine/prefs/PlayerPrefs.h"
#include "game/battle/MainController.h"
#include "game/battle/UIWaveController.h"
#include "game/battle/UpgradesController.h"
#include "game/campaign/cards/CardsController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/HeroeType.h"
#include "game/data/PlayerPrefsController.h"
#include "game/devtools/DebugCommandHolders.h"
#include "game/devtools/DebugCommandSupport.h"

namespace game {

using P = PlayerPrefsController;
using namespace debugcommands;

// The table takes pointers to methods with no parameter as well as ones taking an integer or a
// float. A new command needs a line here as well as its method.
void DebugGameplayCommand::Commands(CommandTable& reg) {
    using G = DebugGameplayCommand;
    reg.add("CMD_IncrementExperience", &G::CMD_IncrementExperience);
    reg.add("CMD_SetExperience", &G::CMD_SetExperience);
    reg.add("CMD_IncrementLevel", &G::CMD_IncrementLevel);
    reg.add("CMD_SetLevel", &G::CMD_SetLevel);
    reg.add("CMD_IncrementWave", &G::CMD_IncrementWave);
    reg.add("CMD_SetWave", &G::CMD_SetWave);
    reg.add("CMD_IncrementGold", &G::CMD_IncrementGold);
    reg.add("CMD_SetGold", &G::CMD_SetGold);
    reg.add("CMD_IncrementCurrency", &G::CMD_IncrementCurrency);
    reg.add("CMD_SetCurrency", &G::CMD_SetCurrency);
    reg.add("CMD_UnlockHeroes", &G::CMD_UnlockHeroes);
    reg.add("CMD_UnlockMercenaries", &G::CMD_UnlockMercenaries);
    reg.add("CMD_ForceMoneyForVideo", &G::CMD_ForceMoneyForVideo);
    reg.add("CMD_ForceVideoRewardDamage", &G::CMD_ForceVideoRewardDamage);
    reg.add("CMD_ForceRatePopup", &G::CMD_ForceRatePopup);
    reg.add("CMD_AllHeroHabilities", &G::CMD_AllHeroHabilities);
    reg.add("CMD_AddBronzeCards", &G::CMD_AddBronzeCards);
    reg.add("CMD_AddSilverCards", &G::CMD_AddSilverCards);
    reg.add("CMD_AddGoldCards", &G::CMD_AddGoldCards);
}

// Without a registered MainController the experience is dropped: nothing is stored for later.
void DebugGameplayCommand::tryLevelUp(float experience) {
    if (MainController* main = WhenRegistered<MainController>()) main->AddExpAndTryLevelUp(experience);
}

void DebugGameplayCommand::CMD_IncrementExperience() { tryLevelUp(10); }

// The value is put in both the preferences and the static field before the controller is called.
// Passing 0 then adds nothing to it, but still lets the controller test for a level-up.
void DebugGameplayCommand::CMD_SetExperience(float value) {
    engine::PlayerPrefs::SetFloat("playerExp", value);
    P::playerExp = value;
    tryLevelUp(0);
}

void DebugGameplayCommand::CMD_IncrementLevel() {
    if (MainController* main = WhenRegistered<MainController>()) main->LevelUp();
}

// Experience restarts at 0 and the points are replaced, not added to: with 2 points per level,
// level 5 gives 10 points whatever the player had before. The fields are set first because the
// preference lines below read them back.
void DebugGameplayCommand::CMD_SetLevel(std::int32_t level) {
    P::playerLevel = level;
    P::playerExp = 0;
    P::playerExpPoints(level * ConfigPrefsController::playerExperiencePointsPerLevel);
    engine::PlayerPrefs::SetInt("playerLevel", P::playerLevel);
    engine::PlayerPrefs::SetFloat("playerExp", P::playerExp);
    P::CheckpointSave();
}

// Goes through CMD_SetWave so that the top bar is refreshed too.
void DebugGameplayCommand::CMD_IncrementWave() { CMD_SetWave(P::playerWave() + 1); }

// The wave is stored even when no top bar is registered; only the redraw depends on it.
void DebugGameplayCommand::CMD_SetWave(std::int32_t wave) {
    P::playerWave(wave);
    if (UIWaveController* bar = WhenRegistered<UIWaveController>()) bar->UpdateTopBar();
}

void DebugGameplayCommand::CMD_IncrementGold() { P::playerMoney(P::playerMoney() + 1000.0f); }
void DebugGameplayCommand::CMD_SetGold(float gold) { P::playerMoney(gold); }
void DebugGameplayCommand::CMD_IncrementCurrency() { P::playerGems(P::playerGems() + 100); }
void DebugGameplayCommand::CMD_SetCurrency(std::int32_t currency) { P::playerGems(currency); }

// Gives every hero the same level, in memory and under one key per hero, such as heroLevel_0 for
// the first. The index in the key must match the position in heroeLvl.
void DebugGameplayCommand::CMD_UnlockHeroes(std::int32_t level) {
    for (std::size_t i = 0; i < P::heroeLvl.size(); ++i) {
        P::heroeLvl[i] = level;
        engine::PlayerPrefs::SetInt("heroLevel_" + std::to_string(i), level);
    }
    // Replaces whatever pair was selected. The two keys repeat the array's order, slot 0 and slot
    // 1, and hold the enum values as integers, so the three lines must change together.
    P::heroeSelected = {HeroeType::Arcani, HeroeType::BarbarianCommander};
    engine::PlayerPrefs::SetInt("heroSelected_0", static_cast<int>(HeroeType::Arcani));
    engine::PlayerPrefs::SetInt("heroSelected_1", static_cast<int>(HeroeType::BarbarianCommander));
    P::SaveBoughtBuilding();
    if (UpgradesController* camp = WhenRegistered<UpgradesController>()) camp->SetInitialStructure(true);
}

// The argument is a count, not the index of one mercenary: 3 unlocks entries 0, 1 and 2 and locks
// the rest. Zero or less locks all of them, and a number past the end unlocks all.
void DebugGameplayCommand::CMD_UnlockMercenaries(std::int32_t mercenaryIndex) {
    for (std::size_t i = 0; i < P::UnitsTechMercenary.size(); ++i) {
        // The index is cast to a signed type so that a negative argument compares as smaller. In
        // an unsigned comparison -1 would become a huge number and unlock everything.
        P::UnitsTechMercenary[i] = static_cast<std::int32_t>(i) < mercenaryIndex;
    }
}

// Sets three groups of technologies to one level, each group capped by its own maximum. With a
// maximum of 5, level 9 becomes 5 and -1 becomes 0. A lower level than the present one also lowers
// the technology.
void DebugGameplayCommand::CMD_AllHeroHabilities(std::int32_t level) {
    // Takes addresses so that one loop can write fields that are separate static members.
    // std::clamp requires the maximum to be at least 0.
    const auto set = [level](std::initializer_list<int*> fields, int maximum) {
        for (int* field : fields) *field = std::clamp(level, 0, maximum);
    };
    set({&P::GeneralTechBase_TowerDamage, &P::GeneralTechBase_CatapultDamage, &P::GeneralTechBase_WallHp,
         &P::GeneralTechBase_ArchersDamage, &P::GeneralTechBase_ArchersRange, &P::GeneralTechBase_IncomeColony,
         &P::GeneralTechBase_IncomeKill, &P::GeneralTechBase_ExperienceKill},
        ConfigPrefsController::generalBaseMaxUpgrade);
    set({&P::GeneralTechArmy_MeleeDamage, &P::GeneralTechArmy_RangedDamage, &P::GeneralTechArmy_SiegeDamage,
         &P::GeneralTechArmy_SiegeHealth, &P::GeneralTechArmy_SpawnCooldown, &P::GeneralTechArmy_HeroHealth,
         &P::GeneralTechArmy_HeroDamage, &P::GeneralTechArmy_MercenaryCost},
        ConfigPrefsController::generalArmyMaxUpgrade);
    set({&P::GeneralTechPowers_WarCry, &P::GeneralTechPowers_CatapultsShower, &P::GeneralTechPowers_ArchersShower},
        ConfigPrefsController::generalPowerMaxUpgrade);
    // Saving and the skill update come after all three groups, so both see the complete set of new
    // levels.
    P::SaveBoughtGeneralTech();
    P::UpdateSkills();
}

// Draws the cards through the game's own CardsController, and does nothing, not even a save, when
// none is registered. A count of zero or less adds no card.
void DebugGameplayCommand::DrawCards(std::int32_t count, ChestGrade chestGrade) {
    CardsController* cards = WhenRegistered<CardsController>();
    if (!cards) return;
    for (std::int32_t i = 0; i < count; ++i) {
        CardBase card = cards->DrawCard(chestGrade);
        // Grade and effect live in two parallel arrays where one index means one card, so both
        // must grow together.
        P::cardGradeArray.push_back(card.CardGrade());
        P::cardEffectArray.push_back(card.CardEffect());
    }
    // One save after the loop covers the whole batch.
    P::SaveCards();
}

void DebugGameplayCommand::CMD_AddBronzeCards(std::int32_t count) { DrawCards(count, ChestGrade::Bronze); }
void DebugGameplayCommand::CMD_AddSilverCards(std::int32_t count) { DrawCards(count, ChestGrade::Silver); }
void DebugGameplayCommand::CMD_AddGoldCards(std::int32_t count) { DrawCards(count, ChestGrade::Gold); }

}  // namespace game
