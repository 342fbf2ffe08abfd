/*
 * Runs the campaign map from scene start to city tap. Awake finds the collaborators, numbers the
 * cities and works out from the saved conquests and the mode which of them appear; Start then
 * deals with achievements, the interstitial, a won defence and offers. Update follows a single
 * finger and passes a completed tap to the city under it. Visibility is always decided in two
 * stages: flags are set on the cities first, and SetStatus applies them afterwards. CityIcon reads
 * the static mapMode, so it must be changed before a refresh.
 */
#include "game/campaign/map/MapController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Translations.h"
#include "engine/tween/Tweens.h"
#include "game/battle/TimeController.h"
#include "game/battle/TutorialController.h"
#include "game/campaign/economy/OfferController.h"
#include "game/campaign/map/CityIcon.h"
#include "game/campaign/map/UIMapController.h"
#include "game/challenge/achievements/AchievementsController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineAds.h"
#include "game/services/ZandoltEngineFirebase.h"

namespace game {

namespace {
using Config = ConfigPrefsController;
using Player = PlayerPrefsController;
}  // namespace

void MapController::Awake() {
    uiMapController = engine::Ref<UIMapController>(GetComponent<UIMapController>());
    tutorialController = engine::Ref<TutorialController>(GetComponent<TutorialController>());
    ZandoltInjector& injector = ZandoltInjector::the();
    achievementsController = injector.InjectInstance<AchievementsController>();
    // Falls back to the component on this same object when the injector has none to give.
    if (!achievementsController)
        achievementsController = engine::Ref<AchievementsController>(GetComponent<AchievementsController>());
    offerController = injector.InjectInstance<OfferController>();
    zandoltEngine = injector.InjectInstance<ZandoltEngine>();
    zandoltEngineAds = injector.InjectInstance<ZandoltEngineAds>();
    zandoltEngineFirebase = injector.InjectInstance<ZandoltEngineFirebase>();
    timeController = injector.InjectInstance<TimeController>();

    // Moving on to step 20 makes this test fail on later visits, so the flag carries the fact to
    // UpdateMapStatus below.
    if (tutorialController && tutorialController->GetActualIndex() == 19) {
        tutorialController->ActivateStep(20);
        isFirstTutorialVisit = true;
    }
    if (timeController) timeController->SetNormalSpeed();
    Config::PrepareTranslations([](const std::string& term) { return engine::Translations::Get(term); });
    // Must precede UpdateMapStatus, whose SetStatus calls rely on each city's index, picture and
    // collider.
    InitializeMap();
    UpdateMapStatus(isFirstTutorialVisit);
}

void MapController::Start() {
    engine::SceneManager::UnloadUnusedAssets();
    if (achievementsController) achievementsController->CheckAchievementsMap();
    TryShowInterstitial();
    if (ComingFromDefenceVictory) WonDefenceColony();
    if (offerController) offerController->TryShowOffer();
}

// Two passes, so all indexes are set before the first city takes its parts. An empty slot is
// skipped without shifting the rest: with slot 5 empty, the next city is still 6.
void MapController::InitializeMap() {
    for (std::size_t i = 0; i < citiesArray.size(); ++i)
        if (citiesArray[i]) citiesArray[i]->CityIndex(static_cast<int>(i));
    for (const auto& city : citiesArray)
        if (city) city->Initialize();
}

// Changes only the flag; the object itself follows when SetStatus runs, so calls belong before the
// last loop of UpdateMapStatus. An index outside the list is ignored.
void MapController::Show(int city, bool shown) {
    if (city < 0 || city >= static_cast<int>(citiesArray.size())) return;
    if (CityIcon* c = citiesArray[static_cast<std::size_t>(city)].get()) c->isVisible = shown;
}

void MapController::Pulse(int city, float scale) {
    if (city < 0 || city >= static_cast<int>(citiesArray.size())) return;
    CityIcon* c = citiesArray[static_cast<std::size_t>(city)].get();
    if (!c) return;
    engine::Tweens::Scale(c->transform(), scale, 1.0f)
        ->SetEase(engine::Ease::InOutSine)
        ->SetLoops(-1, engine::LoopType::Yoyo);
}

// Goes in three stages that must keep their order: copy the conquest flags, derive visibility from
// them, then let each city redraw itself.
void MapController::UpdateMapStatus(bool isTutorial) {
    // A city beyond the end of the saved list counts as not conquered.
    for (std::size_t i = 0; i < citiesArray.size(); ++i)
        if (citiesArray[i])
            citiesArray[i]->isConquered = i < Player::CitiesConquered.size() && Player::CitiesConquered[i];
    if (mapMode == MapMode::Invasion) {
        if (isTutorial) {
            // The first tutorial visit clears every flag, then shows just the capital and city 1,
            // whatever else would be in reach.
            for (const auto& city : citiesArray)
                if (city) city->isVisible = false;
            Show(0, true);
            Show(1, true);
            Pulse(1, 0.25f);
        } else {
            // Shows only: a free city once seen as a neighbour stays shown across a mode switch.
            for (const auto& city : citiesArray) {
                // Reach is one step from a conquered city. If 0 is conquered and borders 1 and 2,
                // all three show, but the neighbours of 2 stay as they are until 2 is conquered.
                if (!city || !city->isConquered) continue;
                city->isVisible = true;
                for (const auto& next : city->citiesConnected)
                    if (next) next->isVisible = true;
            }
            // Activating step 24 ends this case, so a later refresh does not start a second pulse
            // on city 1.
            if (tutorialController && tutorialController->GetActualIndex() == 23) {
                Show(1, true);
                Pulse(1, 0.65f);
                tutorialController->ActivateStep(24);
            }
        }
    } else {
        // Unlike the invasion branch, this writes both ways and hides free cities. Switching back
        // shows the neighbours of colonies again through the loop above.
        for (const auto& city : citiesArray)
            if (city) city->isVisible = city->isConquered;
    }
    // Runs for hidden cities too, since SetStatus is what switches their objects off.
    for (const auto& city : citiesArray)
        if (city) city->SetStatus();
}

// The mode changes before the refresh because both the visibility rules and SetStatus read it.
// Passing false selects the normal view instead of the two-city tutorial view.
void MapController::ChangeMapMode() {
    mapMode = mapMode == MapMode::Invasion ? MapMode::DefendColony : MapMode::Invasion;
    UpdateMapStatus(false);
}

// All conditions must hold: tutorial step 27 done, the starting wave reached, the Android ad
// model, and the counter at its threshold. If adsWaveFlag were 3, a counter of 2 would show
// nothing and 3 would go on.
void MapController::TryShowInterstitial() {
    if (!Player::tutorialSteps[27] || Player::playerWave() < Config::adsWaveStart ||
        Player::gameAdModel != AdModel::Android || Config::adsInterstitialCounter < Config::adsWaveFlag)
        return;
    if (zandoltEngine) zandoltEngine->PostDebugInfo("SHOULD SHOW INTERSTITIAL");
    // Tested after the other conditions, so the debug messages record that an ad was due even when
    // VIP status holds it back.
    if (engine::PlayerPrefs::GetInt(Player::vipUserKey, 0) != 0) {
        if (zandoltEngine) zandoltEngine->PostDebugInfo("NO INTERSTITIAL - USER IS VIP");
        return;
    }
    if (zandoltEngineAds) zandoltEngineAds->ShowInterstitial(ZandoltEngineAds::AnalyticsAdsPosition::Map);
}

void MapController::WonDefenceColony() {
    // Cleared before the checks, so that the early return below cannot leave the flag set and
    // repeat the flights on the next map visit.
    ComingFromDefenceVictory = false;
    const int city = EnemyPrefsController::LevelIndex;
    const int stars = city >= 0 && city < static_cast<int>(Player::CitiesStars.size())
                          ? Player::CitiesStars[static_cast<std::size_t>(city)]
                          : 0;
    // Rewards are stored by star count less one: 1 star reads entry 0 and 3 stars entry 2. A city
    // outside the saved list counts as 0 stars and is refused here, before an index of -1 could
    // arise.
    if (stars < 1 || stars > static_cast<int>(Config::colonyCrystalsReward.size())) {
        engine::Log::Error("MapController: no gem flights for city " + std::to_string(city) + " with " +
                           std::to_string(stars) + " stars");
        return;
    }
    // The gems themselves were paid and saved by the battle, with the star.
    if (uiMapController)
        uiMapController->GiveCrystals(Config::colonyCrystalsReward[static_cast<std::size_t>(stars - 1)]);
}

void MapController::Update() {
    TrackCityTap();
}

// Casts a ray from the main camera through the screen point and asks the object that was hit for
// its CityIcon. The collider must therefore sit on the city's own object, which is also where
// CityIcon::Initialize looks for it. No camera, no hit or another kind of object gives null.
CityIcon* MapController::CityUnder(engine::Vector2 screenPoint) const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f}));
    if (!hit || !hit->collider()) return nullptr;
    return hit->collider()->gameObject().GetComponent<CityIcon>();
}

// A tap needs its press and its release on the same city. Pressing on city 4 and releasing on 5
// does nothing, while sliding off 4 and back before release still counts, because movement in
// between is not checked.
void MapController::TrackCityTap() {
    // One finger only: a second one turns the press into a pinch.
    if (engine::Input::touchCount() != 1) {
        // Also drops the press when no finger is down. After a pinch, the finger that stays has no
        // new Began phase, so lifting it taps nothing.
        pressedCity_.reset();
        return;
    }
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        pressedCity_ = engine::Ref<CityIcon>(CityUnder(touch.position));
    } else if (touch.phase == engine::TouchPhase::Ended) {
        // Copied and cleared first, so no press is pending while the city's handler runs.
        engine::Ref<CityIcon> pressed = pressedCity_;
        pressedCity_.reset();
        // The test for a pressed city comes first, because a press and release on empty map would
        // otherwise compare null with null and match.
        if (pressed && CityUnder(touch.position) == pressed.get()) pressed->OnMouseUpAsButton();
    } else if (touch.phase == engine::TouchPhase::Canceled) {
        pressedCity_.reset();
    }
}

// Puts the static fields back to their declared starting values, as loading a scene does not. A
// static field added to this class needs its line here.
void MapController::ResetStatics() {
    mapMode = MapMode::Invasion;
    ComingFromInvasionVictory = false;
    ComingFromDefenceVictory = false;
}

}  // namespace game
