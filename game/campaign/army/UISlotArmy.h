#pragma once
// One of the invasion army window's 18 slots: the picture and price of the unit placed in it. The
// window decides what a slot holds; the slot only shows it. Each slot's root takes interface rays and
// carries the tag SLOT_TAG, so that a dropped card finds the slot under the finger.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
class Texture;
}  // namespace engine

namespace game {

class UISlotArmy : public engine::Behaviour {
  public:
    static constexpr const char* SLOT_TAG = "InvasionArmyBox";

    // The slot's place in the formation, 0-17: slots 0-5 are the first row.
    int slotIndex = 0;
    engine::Ref<engine::Image> imageSoldier;
    engine::Ref<engine::Text> textCostSoldier;
    // The remove badge, shown only while a unit stands in the slot.
    engine::Ref<engine::GameObject> buttonRemove;

    // Shows the unit's picture, opaque, and its price.
    void AddUnit(std::shared_ptr<engine::Texture> picture, const std::string& price);
    // Clears the picture (fully transparent) and the price.
    void RemoveUnit();
    bool showsUnit() const;

    // Slots start empty.
    void Awake() override;
};

}  // namespace game
