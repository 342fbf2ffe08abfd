#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/data/ArmyType.h"
#include "game/data/Faction.h"

namespace game {
// The invasion army chosen in the map's attack window: 18 slots in three rows of six (slot i lies in
// row i / 6, column i % 6; row 0 is the front row). It lives on the persistent holder object, so the
// army is still there when the main scene replaces the map scene. Registered in ZandoltInjector when
// created and never removed.
class WaveRoman : public engine::Behaviour {
  public:
    static constexpr int kSlots = 18;
    static constexpr int kSlotsPerRow = 6;

    const std::vector<Faction>& UnitsFactionSelected() const { return unitsFactionSelected; }
    const std::vector<ArmyType>& UnitTypeSelected() const { return unitTypeSelected; }
    // The unit type of a soldier or mercenary, the hero's index of a hero; -1 for an empty slot.
    const std::vector<int>& UnitIndexSelected() const { return unitIndexSelected; }
    const std::vector<int>& UnitLevelSelected() const { return unitLevelSelected; }

    // Keeps copies: the window that hands the arrays over is destroyed with the map scene before the
    // battle reads them.
    void SetData(const std::vector<Faction>& factions, const std::vector<ArmyType>& types,
                 const std::vector<int>& indexes, const std::vector<int>& levels);

    // The registered army holder; made (on a new object kept across scene changes) when there is none.
    static engine::Ref<WaveRoman> EnsureHolder();

    void Awake() override;

  private:
    std::vector<Faction> unitsFactionSelected;
    std::vector<ArmyType> unitTypeSelected;
    std::vector<int> unitIndexSelected;
    std::vector<int> unitLevelSelected;
};
}  // namespace game
