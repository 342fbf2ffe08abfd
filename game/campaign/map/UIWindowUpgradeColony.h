#pragma once
// The colony upgrade window of the map: a colony's level (0 to 4) and income now and after the
// upgrade, and the upgrade for coins. One window of the map scene, opened and closed as a layer.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/ui/UIBackKeyHandler.h"
#include "game/ui/UILayer.h"

namespace engine {
class Button;
class Image;
class Text;
class Texture;
}  // namespace engine

namespace game {

class CityIcon;
class SfxUIController;
class UIIncomeColonies;
class UILayersController;
class UIMapController;

class UIWindowUpgradeColony : public engine::Behaviour, public UIBackKeyHandler {
  public:
    static constexpr int kMaxColonyLevel = 4;

    engine::Ref<engine::GameObject> windowObject;
    engine::Ref<engine::Text> textLevelOld, textLevelNew, textCost, textIncomeOld, textIncomeNew;
    engine::Ref<engine::Image> imageCityOld, imageCityNew;
    engine::Ref<engine::Button> buttonUpgrade;
    // The colony's picture by level 0..4.
    std::array<std::shared_ptr<engine::Texture>, kMaxColonyLevel + 1> spriteCity{};
    engine::Ref<UIIncomeColonies> uiIncomeColonies;
    // The colony shown, set by the map's display before it opens the window.
    engine::Ref<CityIcon> cityIcon;
    UILayer layer;
    // -1 at the top level.
    int upgradeCost = -1;
    engine::Ref<UIMapController> uiMapController;
    engine::Ref<SfxUIController> sfxUIController;
    engine::Ref<UILayersController> uiLayersController;

    // Builds the map's window (closed) with its own canvas; it registers itself.
    static UIWindowUpgradeColony& Build();
    // The upgrade price from level `level` of a colony of cost index `costIndex`: single precision,
    // as the balance tables are.
    static int UpgradeCost(int costIndex, int level);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnBackKey() override { CloseWindow(); }

    void OpenWindow();
    void CloseWindow();
    void UpdateWindow(bool updateCityIcon);
    // At colony level 3 or below: dispatches the colony-upgrade event, charges the coins and raises
    // the colony's level.
    void ButtonUpgradeCity();

  private:
    void FindServices();
    // The shown colony's index (1..120), or 0 without a colony.
    int ColonyIndex() const;
};

}  // namespace game
