#pragma once
// The card service of the main scene: the list the card window shows, cards drawn for chests, the
// three active slots, and the ten battle multipliers that the active cards set.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/campaign/cards/CardBase.h"
#include "game/data/ChestGrade.h"

namespace game {

class CardsController : public engine::Behaviour {
  public:
    // Battle multipliers: 1 by default and whenever reset; the battle only reads them.
    static inline float Power_Defence_WallLife = 1.0f;
    static inline float Power_Defence_SkillCooldown = 1.0f;
    static inline float Power_Attack_DamageHero = 1.0f;
    static inline float Power_Attack_DamageMelee = 1.0f;
    static inline float Power_Attack_DamageJavaline = 1.0f;
    static inline float Power_Attack_DamageSpear = 1.0f;
    static inline float Power_Attack_DamageCavalry = 1.0f;
    static inline float Power_Defence_DamageArcher = 1.0f;
    static inline float Power_Defence_DamageTower = 1.0f;
    static inline float Power_Defence_DamageCatapult = 1.0f;

    void Awake() override;

    // The cards the card window lists: the owned cards less one for each filled slot.
    const std::vector<CardBase>& CardsArray() const { return cardsArray; }
    void UpdateCards();
    // A new card of a drawn effect with the chest's grade; not added to the owned cards.
    CardBase DrawCard(ChestGrade grade) const;
    CardBase DrawCard(CardEffect effect, CardGrade grade) const { return CardBase(effect, grade); }
    // The template of a big card: one for every effect and grade.
    std::string GetCardPath(CardEffect effect, CardGrade grade) const;
    // Puts a card into an active slot (0 to 2).
    void ActivateCard(CardEffect effect, CardGrade grade, int slot);
    // Empties the three active slots.
    static void ClearSelectedCards();
    static void ResetActivatedPowers();
    // Recomputes the multipliers from the active slots.
    static void SetActivatedPowers();
    // Removes the active cards from the owned cards and saves them; the slots stay as they are.
    static void DeleteActiveCards();
    // The analytics name of a card: grade then effect ("SilverTowerDamage").
    static std::string GetCardName(CardEffect effect, CardGrade grade);

    static void ResetStatics() { ResetActivatedPowers(); }

  private:
    static float* Multiplier(CardEffect effect);
    std::vector<CardBase> cardsArray;
};

}  // namespace game
