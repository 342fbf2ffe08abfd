/*
 * Builds a card from its effect and grade, looking the bonus up in the configuration's table for
 * that grade. The constructor stores the result, so later changes to the tables do not reach
 * existing cards.
 */
#include "game/campaign/cards/CardBase.h"

#include "game/data/ConfigPrefsController.h"

namespace game {

CardBase::CardBase(game::CardEffect effect, game::CardGrade grade) {
    if (effect == game::CardEffect::None) return;
    const int value = static_cast<int>(effect);
    // The type follows from the order of the enumeration: effects up to CavalryDamage are
    // offensive, later ones defensive.
    cardType = value <= static_cast<int>(game::CardEffect::CavalryDamage) ? game::CardType::Offensive
                                                                          : game::CardType::Defensive;
    cardGrade = grade;
    cardEffect = effect;
    bonusAmount = Bonus(effect, grade);
}

float CardBase::Bonus(game::CardEffect effect, game::CardGrade grade) {
    // The tables have no entry for None, so effect value 1 reads entry 0.
    const int index = static_cast<int>(effect) - 1;
    if (index < 0 || index >= static_cast<int>(ConfigPrefsController::cardsEffectBronze.size())) return 0.0f;
    const auto i = static_cast<size_t>(index);
    switch (grade) {
        case game::CardGrade::Bronze:
            return ConfigPrefsController::cardsEffectBronze[i];
        case game::CardGrade::Silver:
            return ConfigPrefsController::cardsEffectSilver[i];
        case game::CardGrade::Gold:
            return ConfigPrefsController::cardsEffectGold[i];
    }
    return 0.0f;
}

}  // namespace game
