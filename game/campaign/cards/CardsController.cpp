/*
 * Keeps the cards a player owns, the three active slots and the battle multipliers in step. Owned
 * cards and slots live in static arrays of PlayerPrefsController, each card split into an effect
 * and a grade at the same index; this class holds only the derived list and the multipliers.
 * Filling a slot changes neither of those, so UpdateCards and SetActivatedPowers have to be called
 * afterwards. DeleteActiveCards reads the slots to know what to consume, so it must run before
 * ClearSelectedCards.
 */
#include "game/campaign/cards/CardsController.h"

#include <array>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/app/ServiceLinks.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {
namespace {

using P = PlayerPrefsController;

const char* EffectName(CardEffect effect) {
    switch (effect) {
        case CardEffect::None:
            return "None";
        case CardEffect::HeroesDamage:
            return "HeroesDamage";
        case CardEffect::MeleeDamage:
            return "MeleeDamage";
        case CardEffect::JavalineDamage:
            return "JavalineDamage";
        case CardEffect::SpearDamage:
            return "SpearDamage";
        case CardEffect::CavalryDamage:
            return "CavalryDamage";
        case CardEffect::ArcherDamage:
            return "ArcherDamage";
        case CardEffect::TowerDamage:
            return "TowerDamage";
        case CardEffect::CatapultDamage:
            return "CatapultDamage";
        case CardEffect::SkillCooldown:
            return "SkillCooldown";
        case CardEffect::ExtraWallLife:
            return "ExtraWallLife";
    }
    // Reached only by a number that is none of the named effects; the card's name is then the
    // grade alone.
    return "";
}

const char* GradeName(CardGrade grade) {
    switch (grade) {
        case CardGrade::Bronze:
            return "Bronze";
        case CardGrade::Silver:
            return "Silver";
        case CardGrade::Gold:
            return "Gold";
    }
    return "";
}

}  // namespace

// The slots are emptied before the list is built, so it starts with all owned cards. The service
// is registered last, when its list is ready to be read.
void CardsController::Awake() {
    ResetActivatedPowers();
    ClearSelectedCards();
    UpdateCards();
    ZandoltInjector::the().SetObject<CardsController>(engine::Ref<CardsController>(this));
}

// Each filled slot hides one equal owned card, not all of them. With three Bronze MeleeDamage
// cards owned and one of them in slot 0, the first is hidden and marks the slot as used, and the
// other two are listed.
void CardsController::UpdateCards() {
    cardsArray.clear();
    std::array<bool, 3> slotUsed{};
    // Effect and grade are read in pairs, so if one array is longer its surplus entries are
    // ignored.
    const size_t owned = std::min(P::cardEffectArray.size(), P::cardGradeArray.size());
    for (size_t i = 0; i < owned; ++i) {
        const CardEffect effect = P::cardEffectArray[i];
        const CardGrade grade = P::cardGradeArray[i];
        bool hidden = false;
        // The search stops at the first match; otherwise one owned card could use up two slots
        // that hold the same card.
        for (size_t slot = 0; slot < slotUsed.size() && !hidden; ++slot) {
            if (slotUsed[slot]) continue;
            if (P::cardEffectActivated[slot] == effect && P::cardGradeActivated[slot] == grade) {
                slotUsed[slot] = true;
                hidden = true;
            }
        }
        if (!hidden) cardsArray.emplace_back(effect, grade);
    }
}

// Five effects are always in the pool, and each of the others joins once its unit, hero or wall
// has reached the level tested. Every effect is in the pool once, so more unlocks make each single
// one rarer: one in five at first, one in ten with everything unlocked.
CardBase CardsController::DrawCard(ChestGrade grade) const {
    std::vector<CardEffect> pool{CardEffect::MeleeDamage, CardEffect::SkillCooldown, CardEffect::ArcherDamage,
                                 CardEffect::ExtraWallLife, CardEffect::TowerDamage};
    if (P::heroeLvl[2] >= 1) pool.push_back(CardEffect::HeroesDamage);
    if (P::UnitsTechSpear[0] >= 1) pool.push_back(CardEffect::SpearDamage);
    if (P::UnitsTechMounted[0] >= 1) pool.push_back(CardEffect::CavalryDamage);
    if (P::UnitsTechRanged[0] >= 1) pool.push_back(CardEffect::JavalineDamage);
    if (P::WallLvl >= 21) pool.push_back(CardEffect::CatapultDamage);
    // The indexing relies on Range leaving out its upper end, so a pool of five gives 0 to 4.
    const int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
    // The chest's grade is carried over by number, so ChestGrade and CardGrade must number their
    // grades alike.
    return CardBase(pool[static_cast<size_t>(pick)], static_cast<CardGrade>(grade));
}

std::string CardsController::GetCardPath(CardEffect, CardGrade) const {
    return "Canvas/Cards/BigCards/Card_Default";
}

// A slot outside the array is logged and changes nothing. A valid one is overwritten without
// asking whether the card is owned, and nothing is saved here.
void CardsController::ActivateCard(CardEffect effect, CardGrade grade, int slot) {
    if (slot < 0 || slot >= static_cast<int>(P::cardEffectActivated.size())) {
        engine::Log::Error("CardsController: there is no card slot " + std::to_string(slot));
        return;
    }
    P::cardEffectActivated[static_cast<size_t>(slot)] = effect;
    P::cardGradeActivated[static_cast<size_t>(slot)] = grade;
}

void CardsController::ClearSelectedCards() {
    P::cardEffectActivated.fill(CardEffect::None);
    P::cardGradeActivated.fill(CardGrade::Bronze);
}

void CardsController::ResetActivatedPowers() {
    for (float* m : {&Power_Defence_WallLife, &Power_Defence_SkillCooldown, &Power_Attack_DamageHero,
                     &Power_Attack_DamageMelee, &Power_Attack_DamageJavaline, &Power_Attack_DamageSpear,
                     &Power_Attack_DamageCavalry, &Power_Defence_DamageArcher, &Power_Defence_DamageTower,
                     &Power_Defence_DamageCatapult})
        *m = 1.0f;
}

// The null returned for None is what lets SetActivatedPowers pass over empty slots.
float* CardsController::Multiplier(CardEffect effect) {
    switch (effect) {
        case CardEffect::HeroesDamage:
            return &Power_Attack_DamageHero;
        case CardEffect::MeleeDamage:
            return &Power_Attack_DamageMelee;
        case CardEffect::JavalineDamage:
            return &Power_Attack_DamageJavaline;
        case CardEffect::SpearDamage:
            return &Power_Attack_DamageSpear;
        case CardEffect::CavalryDamage:
            return &Power_Attack_DamageCavalry;
        case CardEffect::ArcherDamage:
            return &Power_Defence_DamageArcher;
        case CardEffect::TowerDamage:
            return &Power_Defence_DamageTower;
        case CardEffect::CatapultDamage:
            return &Power_Defence_DamageCatapult;
        case CardEffect::SkillCooldown:
            return &Power_Defence_SkillCooldown;
        case CardEffect::ExtraWallLife:
            return &Power_Defence_WallLife;
        case CardEffect::None:
            break;
    }
    return nullptr;
}

// Starting from 1 each time keeps repeated calls from piling up. Bonuses for the same effect add
// rather than multiply: cards of 50 and 150 percent give 1 + 0.5 + 1.5 = 3.
void CardsController::SetActivatedPowers() {
    ResetActivatedPowers();
    for (size_t slot = 0; slot < P::cardEffectActivated.size(); ++slot) {
        float* multiplier = Multiplier(P::cardEffectActivated[slot]);
        if (!multiplier) continue;
        *multiplier += CardBase::Bonus(P::cardEffectActivated[slot], P::cardGradeActivated[slot]) * 0.01f;
    }
}

// Each filled slot consumes the first owned card equal to it, so two slots with the same card
// consume two copies. A slot whose card is not owned removes nothing, and the cards are saved once
// at the end in either case.
void CardsController::DeleteActiveCards() {
    for (size_t slot = 0; slot < P::cardEffectActivated.size(); ++slot) {
        const CardEffect effect = P::cardEffectActivated[slot];
        const CardGrade grade = P::cardGradeActivated[slot];
        if (effect == CardEffect::None) continue;
        // Counted anew for each slot, as the previous slot may have shortened both arrays.
        const size_t owned = std::min(P::cardEffectArray.size(), P::cardGradeArray.size());
        for (size_t i = 0; i < owned; ++i) {
            if (P::cardEffectArray[i] != effect || P::cardGradeArray[i] != grade) continue;
            ServiceLinks::SendCustomAnalitic("consumeCard", {"currentWave", "cardName"},
                                             {std::to_string(P::playerWave()), GetCardName(effect, grade)});
            // Both arrays lose the same index, which keeps effects and grades paired. The loop has
            // to end right after, since the count taken before the removal no longer holds.
            P::cardEffectArray.erase(P::cardEffectArray.begin() + static_cast<std::ptrdiff_t>(i));
            P::cardGradeArray.erase(P::cardGradeArray.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    P::SaveCards();
}

std::string CardsController::GetCardName(CardEffect effect, CardGrade grade) {
    return std::string(GradeName(grade)) + EffectName(effect);
}

}  // namespace game
