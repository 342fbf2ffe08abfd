#pragma once

#include "game/data/BalanceStateReader.h"

namespace game {
// The balance formulas' view of the saved player state: PlayerPrefsController's mirrors and the
// pandemonium count in the preference store.
class PlayerPrefsBalanceStateReader final : public BalanceStateReader {
  public:
    int HeroLevel(int heroIndex) const override;
    bool CityConquered(int city) const override;
    int CityLevel(int city) const override;
    int UnitTechLevel(RomanUnitLine line, int unitIndex) const override;
    int GeneralTechBase(BaseUpgrades tech) const override;
    int GeneralTechArmy(ArmyUpgrades tech) const override;
    int PandemoniumRepeat() const override;
};
}  // namespace game
