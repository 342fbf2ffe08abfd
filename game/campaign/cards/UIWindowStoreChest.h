#pragma once
// The chest purchase window "UI/WindowStore/CanvasStoreBuyChest".
#include <array>
#include <memory>

#include "game/campaign/cards/UIWindowStoreBase.h"

namespace engine {
class Texture;
}

namespace game {

class UIWindowStoreChest : public UIWindowStoreBase {
  public:
    static constexpr const char* PATH = "UI/WindowStore/CanvasStoreBuyChest";
    // Set in the template: one look per chest.
    std::array<std::shared_ptr<engine::Texture>, 3> spriteChest{};
    int chestIndex = 0;

    static void RegisterTemplates();
    // Makes the window and fills it; null (with an error line) when it cannot be made.
    static engine::Ref<UIWindowStoreChest> Create(engine::Ref<UIStoreMenu> store,
                                                  engine::Ref<SfxUIController> sfx, int index);
    void Initialize(engine::Ref<UIStoreMenu> store, engine::Ref<SfxUIController> sfx, int index);
    void ButtonOk() override;
};

}  // namespace game
