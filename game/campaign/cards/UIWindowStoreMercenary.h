#pragma once
// The mercenary purchase window "UI/WindowStore/CanvasStoreBuyMercenary".
#include <array>

#include "game/campaign/cards/UIWindowStoreBase.h"

namespace game {

class UIWindowStoreMercenary : public UIWindowStoreBase {
  public:
    static constexpr const char* PATH = "UI/WindowStore/CanvasStoreBuyMercenary";
    // Set in the template: one look per mercenary.
    std::array<engine::Color, 9> spriteMercenary{};
    int mercenaryIndex = 0;

    static void RegisterTemplates();
    static engine::Ref<UIWindowStoreMercenary> Create(engine::Ref<UIStoreMenu> store,
                                                      engine::Ref<SfxUIController> sfx, int index);
    void Initialize(engine::Ref<UIStoreMenu> store, engine::Ref<SfxUIController> sfx, int index);
    void ButtonOk() override;
    // Closes its own layer, destroying it.
    void CloseWindow();
};

}  // namespace game
