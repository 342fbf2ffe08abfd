#pragma once
// One card: an effect, a grade and the bonus in percent that the grade gives the effect.
#include "game/data/CardEffect.h"
#include "game/data/CardGrade.h"
#include "game/data/CardType.h"

namespace game {

class CardBase {
  public:
    CardBase() = default;
    // Effect None keeps every default; a grade outside Bronze..Gold leaves the bonus at 0.
    CardBase(game::CardEffect effect, game::CardGrade grade);

    game::CardType CardType() const { return cardType; }
    game::CardGrade CardGrade() const { return cardGrade; }
    game::CardEffect CardEffect() const { return cardEffect; }
    float BonusAmount() const { return bonusAmount; }

    // The bonus in percent of an effect at a grade; 0 for None or a grade outside Bronze..Gold.
    static float Bonus(game::CardEffect effect, game::CardGrade grade);

  private:
    game::CardType cardType = game::CardType::Defensive;
    game::CardGrade cardGrade = game::CardGrade::Bronze;
    game::CardEffect cardEffect = game::CardEffect::None;
    float bonusAmount = 0.0f;
};

}  // namespace game
