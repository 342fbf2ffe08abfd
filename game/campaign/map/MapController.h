#pragma once
// The campaign map's controller. It owns the list of cities, decides which are shown for the map's
// mode, switches the mode, plays the gem flights of a won colony defence and asks for the map's
// interstitial. It also turns a press and release on one city's tap area into that city's tap.
// Its static fields hand the map's state over between the map and the main scene and outlive scene
// loads.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/data/MapMode.h"

namespace game {

class AchievementsController;
class CityIcon;
class OfferController;
class TimeController;
class TutorialController;
class UIMapController;
class ZandoltEngine;
class ZandoltEngineAds;
class ZandoltEngineFirebase;

class MapController : public engine::Behaviour {
  public:
    // The map reopens in the mode in which it was left.
    static inline MapMode mapMode = MapMode::Invasion;
    // Set by the main scene before it loads the map after a won invasion; cleared by the map's display.
    static inline bool ComingFromInvasionVictory = false;
    // Set by the main scene before it loads the map after a won colony defence; cleared at the map's start.
    static inline bool ComingFromDefenceVictory = false;

    // Element i is city i; the scene sets all 121.
    std::vector<engine::Ref<CityIcon>> citiesArray;
    engine::Ref<UIMapController> uiMapController;
    engine::Ref<TutorialController> tutorialController;
    engine::Ref<AchievementsController> achievementsController;
    engine::Ref<OfferController> offerController;
    engine::Ref<ZandoltEngine> zandoltEngine;
    engine::Ref<ZandoltEngineAds> zandoltEngineAds;
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;
    engine::Ref<TimeController> timeController;
    // This visit is the tutorial's first look at the map (step 19).
    bool isFirstTutorialVisit = false;

    // Gives every city its index and takes its parts.
    void InitializeMap();
    // Copies the conquest flags, decides who is shown for the mode and refreshes every city.
    void UpdateMapStatus(bool isTutorial);
    // Invasion <-> DefendColony; the display calls it in the middle of its fade.
    void ChangeMapMode();
    void TryShowInterstitial();
    // The gem flights of the star just won; the battle has paid and saved the gems with the star.
    void WonDefenceColony();

    void Awake() override;
    void Start() override;
    void Update() override;

    static void ResetStatics();

  private:
    void Show(int city, bool shown);
    void Pulse(int city, float scale);
    void TrackCityTap();
    CityIcon* CityUnder(engine::Vector2 screenPoint) const;

    // The city a press began on, while the finger is down.
    engine::Ref<CityIcon> pressedCity_;
};

}  // namespace game
