#pragma once
// The campaign map's heads-up display and the base layer of the map's window stack: coins, gems, the
// empire bar, the banner naming the map's mode with the buttons that switch it (through a fade), the
// hero and mercenary notices, the store and the way back to the camp (its button and the back key).
// It hands tapped cities to their windows, queues the map's interstitial on every third entry of a
// run, shows the victories strip and offers at most one newly reachable mercenary per visit.
// Registered in ZandoltInjector while it exists.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/ui/UIBackKeyHandler.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Texture;
}  // namespace engine

namespace game {

class AchievementsController;
class CardsController;
class CityIcon;
class MapController;
class MusicController;
class SfxUIController;
class TutorialController;
class UILayersController;
class UIWindowAttack;
class UIWindowUpgradeColony;
class ZandoltEngine;
class ZandoltEngineAds;
class ZandoltEngineFirebase;

class UIMapController : public engine::Behaviour, public UIBackKeyHandler {
  public:
    // 1 once the defend-mode button has been pressed: its glow then stays off.
    static inline const std::string tutorialDefendModeKey{"tutorialDefendMode"};
    static constexpr const char* VICTORIES_PATH = "Canvas/CanvasVictoriesMap";
    static constexpr const char* VICTORY_CRYSTALS_PATH = "Canvas/CanvasVictoryCrystals";
    static constexpr const char* STORE_PATH = "UI/WindowStore/CanvasStore";
    static constexpr const char* NEW_CHARACTER_PATH = "Canvas/Character/CanvasNewCharacter";
    // The defence window; with "Done" appended, the window of a colony with all its stars.
    static constexpr const char* DEFEND_COLONY_PATH = "UI/CanvasDefendColony";
    static constexpr const char* DEFEND_COLONY_DONE_SUFFIX = "Done";
    // The interstitial placement queued on map entries 1, 4, 7, ... of a run.
    static constexpr const char* MAP_INTERSTITIAL_ID = "108";
    static constexpr const char* MAIN_SCENE = "MainScene";
    // The store's tabs.
    static constexpr int STORE_CRYSTALS = 0;
    static constexpr int STORE_HEROES = 2;
    static constexpr int STORE_MERCENARIES = 3;

    // Editor references.
    engine::Ref<engine::GameObject> buttonMoreGems;
    // The banner's picture: 0 for the invasion mode, 1 for the defence mode.
    std::array<std::shared_ptr<engine::Texture>, 2> spriteBannerMode{};
    engine::Ref<engine::GameObject> mainMenu;
    std::vector<engine::Ref<CityIcon>> citiesArray;
    engine::Ref<engine::Text> textMoney;
    engine::Ref<engine::Text> textGems;
    engine::Ref<engine::RectTransform> transformGems;
    engine::Ref<engine::Image> imageTransition;
    engine::Ref<engine::GameObject> buttonDefendColony;
    engine::Ref<engine::GameObject> buttonAttackColony;
    engine::Ref<engine::Image> imageGlowDefendColony;
    engine::Ref<engine::Image> imageBarEmpire;
    engine::Ref<engine::Text> textBarEmpire;
    engine::Ref<engine::RectTransform> transformBannerMode;
    engine::Ref<engine::Text> textBannerMode;
    engine::Ref<engine::GameObject> heroNotificationButton;
    engine::Ref<engine::GameObject> mercenaryNotificationButton;
    engine::Ref<engine::Text> heroNotificationText;
    engine::Ref<engine::Text> mercenaryNotificationText;

    // Run time.
    int heroNotificationCount = 0;
    int mercenaryNotificationCount = 0;
    engine::Ref<engine::Image> imageBannerMode;
    // A mode fade is running; a second switch waits for nothing and is ignored.
    bool makingTransition = false;
    engine::Ref<TutorialController> tutorialController;
    engine::Ref<MapController> mapController;
    engine::Ref<SfxUIController> sfxUIController;
    engine::Ref<AchievementsController> achievementsController;
    engine::Ref<CardsController> cardsController;
    engine::Ref<MusicController> musicController;
    engine::Ref<UILayersController> uiLayersController;
    engine::Ref<ZandoltEngine> zandoltEngine;
    engine::Ref<ZandoltEngineAds> zandoltEngineAds;
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;
    engine::Ref<UIWindowAttack> uiWindowAttack;
    engine::Ref<UIWindowUpgradeColony> uiWindowUpgradeColony;

    // Lays the display out on the map's canvas, as the scene's editor would, and binds its buttons.
    void BuildDisplay(engine::GameObject& canvas);

    // The coins, rounded down.
    void UpdateTopStats();
    // The gems, with the gain effect when asked.
    void UpdateUIGems(bool isAddingNew);
    void SetEmpireCompleted();
    void SetMapMode();
    void CheckUnlockedCharacter();
    void UpdateNotifications();
    void CheckAchievements();
    // One gem flight per gem.
    void GiveCrystals(int amountCrystals);
    void ShowVictories(bool isAddingVictory);

    // Buttons.
    void ButtonMainMenu();
    void ButtonPressStore(int menuIndexOpen);
    void ButtonHeroNotification();
    void ButtonMercenaryNotification();
    void ButtonDefendColonyMode();
    // The city handlers: a tapped city goes to its window.
    void ButtonCityUpgrade(CityIcon& cityIcon);
    void ButtonCityAttack();
    void ButtonCityDefend(CityIcon& cityIcon);
    // The colony upgrade window closed; acts at tutorial step 26 only.
    void ButtonCloseMenu();

    // The mode fade.
    void AnimationTransitionStart();
    void AnimationTransitionFinish();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnBackKey() override;

  private:
    bool WindowOpenOrIdle() const;
    void PlayClick(int sound) const;
    void SendTutorialEvent(const char* event) const;
    int TutorialStep() const;
    void OpenStore(int panel);
};

}  // namespace game
