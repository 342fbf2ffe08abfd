#pragma once
// The new-character window "Canvas/Character/CanvasNewCharacter". Built with the unlock popups.
#include <string>

#include "engine/core/Component.h"
#include "game/data/ArmyType.h"

namespace game {

class UIUnlockCharacter : public engine::Behaviour {
  public:
    // Followed by the character's index: 1 once that introduction has been shown.
    static inline const std::string tutorialHeroKeyPrefix{"tutorial_hero_"};
    static inline const std::string tutorialMercenaryKeyPrefix{"tutorial_mercenary_"};

    void Initialize(ArmyType characterType, int characterIndex);
};

}  // namespace game
