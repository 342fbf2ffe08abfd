#pragma once
// The picture that follows the finger while a unit card is dragged onto the army slots.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Texture;
}  // namespace engine

namespace game {

class UIUnitCardMove : public engine::Behaviour {
  public:
    static constexpr const char* PATH = "UI/Unit_Item_Move";

    engine::Ref<engine::Image> imageUnit;

    void SetData(std::shared_ptr<engine::Texture> picture);

    static void RegisterTemplates();
};

}  // namespace game
