#pragma once
// The store window "UI/WindowStore/CanvasStore": four tabs (gem packs, chests, heroes, mercenaries), the
// player's gems, and the buys that the purchase windows confirm. Registered in the locator while it
// exists.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "game/ui/UILayerWindow.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class CardsController;
class ConfigHeroesData;
class MainController;
class SfxUIController;
class UIController;
class UIMapController;
class UIStoreChests;
class UIStoreHeroes;
class UIStoreIAPs;
class UIStoreMercenaries;
class UpgradesController;

class UIStoreMenu : public UILayerWindow {
  public:
    static constexpr const char* STORE_PATH = "UI/WindowStore/CanvasStore";
    static constexpr const char* PANEL_IAPS_PATH = "UI/WindowStore/PanelIAPs";
    static constexpr const char* PANEL_CHESTS_PATH = "UI/WindowStore/PanelChests";
    static constexpr const char* PANEL_HEROES_PATH = "UI/WindowStore/PanelHeroes";
    static constexpr const char* PANEL_MERCENARIES_PATH = "UI/WindowStore/PanelMercenaries";
    static constexpr const char* UNLOCK_HERO_PATH = "Canvas/Character/CanvasUnlockHero";
    static constexpr const char* UNLOCK_MERCENARY_PATH = "Canvas/Character/CanvasUnlockMercenary";
    static constexpr const char* NUMBER_FORMAT = "###,###,##0";

    enum class WindowPanel { Crystals = 0, Chests = 1, Heroes = 2, Mercenaries = 3 };

    // Set in the template.
    engine::Ref<engine::Button> buttonClose;
    std::array<engine::Ref<engine::Button>, 4> buttonPanel;
    engine::Ref<engine::Text> textTitle, textSubtitle, textCrystals;
    engine::Ref<engine::RectTransform> transformPanelsBin;
    engine::Ref<engine::Image> imageGlowSubtitle;
    std::shared_ptr<ConfigHeroesData> configHeroesData;

    WindowPanel panelSelected = WindowPanel::Crystals;
    engine::Ref<engine::GameObject> panelIAP, panelChest, panelHeroes, panelMercenaries;
    engine::Ref<UIStoreIAPs> uiStoreIAPs;
    engine::Ref<UIStoreChests> uiStoreChests;
    engine::Ref<UIStoreHeroes> uiStoreHeroes;
    engine::Ref<UIStoreMercenaries> uiStoreMercenaries;

    engine::Ref<SfxUIController> sfxUIController;
    engine::Ref<MainController> mainController;
    engine::Ref<UpgradesController> upgradesController;
    engine::Ref<UIController> uiController;
    engine::Ref<UIMapController> uiMapController;

    static void RegisterTemplates();
    // Tweens an image's colour back and forth between two colours for good, on real time.
    static void PulseImage(engine::Image& image, engine::Color from, engine::Color to, float duration,
                           engine::Ease ease);
    // Makes the store and builds the tab (0 gems, 1 chests, 2 heroes, 3 mercenaries); null (with an
    // error line) when it cannot be made.
    static engine::Ref<UIStoreMenu> Open(int tabIndex, engine::Ref<SfxUIController> sfxUIController,
                                         engine::Ref<CardsController> cardsController);

    // Opens on a tab: 0 gems, 1 chests, 2 heroes, 3 mercenaries.
    void Initialize(int tabIndex, engine::Ref<SfxUIController> sfxUIController,
                    engine::Ref<CardsController> cardsController);
    void UpdatePanel();
    void ButtonPanel(int tabIndex);
    void ButtonClose();
    // The purchase windows' OK buttons. Each checks the price and ownership again, as the panel that
    // opened the window may be stale.
    void BuyChest(int chestIndex);
    void BuyHero(int heroIndex);
    void BuyMercenary(int mercenaryIndex);
    // Writes the player's gems and refreshes the open heads-up display's gems.
    void UpdateGemsUI();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnBackKey() override;

  private:
    void FindCollaborators();
    void SetGlow(bool on);
    void DestroyPanels();
    void PlaySound(int sound) const;

    bool collaboratorsFound_ = false;
};

}  // namespace game
