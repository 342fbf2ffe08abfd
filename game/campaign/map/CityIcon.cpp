/*
 * Dresses one city of the campaign map and answers its tap. MapController drives it: it writes the
 * index, has the city take its components, sets isVisible and isConquered, and then calls
 * SetStatus, which combines those flags with the saved levels and stars and the shared
 * MapController::mapMode. On a tap, the city is first filtered, then routed by mode and ownership.
 * An attack or defence copies the battle set-up into EnemyPrefsController before the window opens,
 * while an upgrade passes only the city itself.
 */
#include "game/campaign/map/CityIcon.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/battle/TutorialController.h"
#include "game/campaign/map/CityConfigurationDefence.h"
#include "game/campaign/map/MapController.h"
#include "game/campaign/map/Touch_Map.h"
#include "game/campaign/map/UIMapController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UILayersController.h"

namespace game {

namespace {
using Player = PlayerPrefsController;

// A city outside the saved array reads as 0, meaning level 0 or no stars, so a save that is
// shorter than the map still gives every city a usable figure.
int Saved(const auto& array, int city) {
    return city >= 0 && city < static_cast<int>(array.size()) ? array[static_cast<std::size_t>(city)] : 0;
}
}  // namespace

// MapController calls this from its Awake, right before the first SetStatus, which already needs
// the picture and the collider. Leaving it to Start would risk dressing the city without them.
// Components may be absent, as the capital's tap area is, so users test each reference.
void CityIcon::Initialize() {
    cityTransform = engine::Ref<engine::Transform>(&transform());
    renderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    cityConfigurationDefence =
        engine::Ref<CityConfigurationDefence>(GetComponent<CityConfigurationDefence>());
    collider = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
}

void CityIcon::Start() {
    LookUpCollaborators();
}

// Fills only the references that are still empty, so it can be called again at each tap to pick up
// a collaborator that was not there at Start.
void CityIcon::LookUpCollaborators() {
    ZandoltInjector& injector = ZandoltInjector::the();
    if (!uiMapController) uiMapController = injector.InjectInstance<UIMapController>();
    if (!tutorialController) tutorialController = injector.InjectInstance<TutorialController>();
    if (!uiLayersController) uiLayersController = injector.InjectInstance<UILayersController>();
    if (!touchMap) touchMap = injector.InjectInstance<Touch_Map>();
}

void CityIcon::SetLabel(bool shown, int figure) {
    if (labelRenderer) labelRenderer->gameObject().SetActive(shown);
    if (labelText) labelText->SetText(shown ? std::to_string(figure) : std::string());
}

// Works through early exits in a fixed order: hidden, capital, conquered colony, free city. Each
// case sets what it needs, because the same object is dressed again after a mode switch.
void CityIcon::SetStatus() {
    gameObject().SetActive(isVisible);
    if (!isVisible) return;
    if (renderer) renderer->SetEnabled(true);
    // The capital has neither level, stars nor strength to show, so it leaves before the badge,
    // collider and plus mark are touched.
    if (cityIndex == 0) {
        SetLabel(false, 0);
        return;
    }
    const MapMode mode = MapController::mapMode;
    const int level = Saved(Player::CitiesLevel, cityIndex);
    if (isConquered) {
        if (mode == MapMode::Invasion) {
            // The clamp keeps a saved level inside the five pictures: level 6 would use picture 4,
            // and -1 picture 0.
            if (renderer) renderer->sprite = cityIcon[static_cast<std::size_t>(std::clamp(level, 0, 4))];
            if (rendererStars) rendererStars->SetEnabled(false);
            SetLabel(false, 0);
        } else {
            if (rendererStars) {
                rendererStars->SetEnabled(true);
                // Taken from the badge itself, so the position changes below move the badge
                // whatever the reference held before.
                transformStars = engine::Ref<engine::Transform>(&rendererStars->transform());
            }
            if (renderer) renderer->sprite = cityIconDefenceColony;
            const int stars = Saved(Player::CitiesStars, cityIndex);
            if (rendererStars)
                rendererStars->sprite = cityIconStars[static_cast<std::size_t>(std::clamp(stars, 0, 3))];
            if (stars < 3) {
                // The badge drops as stars are added: 0 stars stay at 0, 1 star sits at -0.03 and
                // 2 stars at -0.07. The strength is shown because an attacking army remains for
                // these counts.
                const float y = stars == 2 ? -0.07f : (stars == 1 ? -0.03f : 0.0f);
                if (transformStars) transformStars->SetLocalPosition({0.0f, y, 0.0f});
                if (transformPowerContainer) {
                    transformPowerContainer->SetLocalScale({0.2f, 0.2f, 0.2f});
                    transformPowerContainer->SetLocalPosition({0.02f, 0.05f, 0.0f});
                }
                SetLabel(true, cityStrength);
            } else {
                if (transformStars) transformStars->SetLocalPosition({0.0f, -0.07f, 0.0f});
                // With all three stars there is no further army to measure against, so the
                // strength label goes.
                SetLabel(false, 0);
            }
        }
        transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        if (collider) {
            collider->SetSize({1.2f, 1.2f, 1.2f});
            collider->SetCenter({0.0f, 0.0f, 0.0f});
        }
        // Level 4 is the last one with a picture, so a colony at 4 loses the mark. In the defence
        // mode a tap leads to the defence and not to the upgrade, so the mark is hidden there too.
        if (objectPlus) objectPlus->SetActive(level < 4 && mode == MapMode::Invasion);
        return;
    }
    // A free city keeps the picture the scene gave it; in the defence mode it is never shown.
    if (mode != MapMode::Invasion) return;
    // A free city gets a larger, off-centre tap area than a colony. Both branches write centre and
    // size, so the area follows when the city is conquered.
    if (collider) {
        collider->SetCenter({-0.25f, 0.0f, 0.0f});
        collider->SetSize({2.0f, 3.0f, 3.0f});
    }
    if (labelText) labelText->SetText(std::to_string(cityStrength));
    if (objectPlus) objectPlus->SetActive(false);
    if (rendererStars) rendererStars->SetEnabled(false);
}

bool CityIcon::IsPointerOverUIObject() {
    return engine::EventSystem::IsPointerOverGameObject();
}

// Called by MapController once press and release have met on this city. The layer and interface
// checks come first, so a tap meant for a window neither saves the camera nor changes the stored
// battle set-up.
void CityIcon::OnMouseUpAsButton() {
    LookUpCollaborators();
    if (!uiLayersController || !uiLayersController->onBaseLayer() || IsPointerOverUIObject()) return;
    // The capital is never fought over, and the colony windows read the cost index at index - 1.
    if (cityIndex <= 0 ||
        cityIndex > static_cast<int>(ConfigPrefsController::colonyCostIndex_hardcoded.size())) {
        // With n entries in the cost list, cities 1 to n pass; this bound is what lets
        // TapInInvasionMode index the list without a check of its own.
        engine::Log::Warning("CityIcon: city " + std::to_string(cityIndex) + " takes no taps");
        return;
    }
    if (touchMap) touchMap->SaveCameraPosition();
    if (MapController::mapMode == MapMode::DefendColony)
        TapInDefendMode();
    else
        TapInInvasionMode();
}

void CityIcon::TapInDefendMode() {
    if (!isConquered || !cityConfigurationDefence) return;
    const CityConfigurationDefence& c = *cityConfigurationDefence;
    const int d = Saved(Player::CitiesStars, cityIndex);
    // The attacking army of the stars already won; a colony with all three stars faces none.
    int strength = 0;
    // These are copies, so the moves further down empty only the locals and the city keeps its
    // set-up for the next tap.
    std::vector<bool> second;
    std::vector<int> perCohort;
    std::vector<UnitType> soldiers;
    // A city without a saved star count also lands here, since Saved returns 0 for it. A count of
    // 3 matches no branch and leaves strength 0 and three empty lists.
    if (d <= 0) {
        strength = c.armySoldiersStrengthIndex_0;
        second = c.areArmySoldiersSecondLevel_0;
        perCohort = c.armySoldiersPerCohort_0;
        soldiers = c.armySoldiers_0;
    } else if (d == 1) {
        strength = c.armySoldiersStrengthIndex_1;
        second = c.areArmySoldiersSecondLevel_1;
        perCohort = c.armySoldiersPerCohort_1;
        soldiers = c.armySoldiers_1;
    } else if (d == 2) {
        strength = c.armySoldiersStrengthIndex_2;
        second = c.areArmySoldiersSecondLevel_2;
        perCohort = c.armySoldiersPerCohort_2;
        soldiers = c.armySoldiers_2;
    }
    // The star count d goes along with the army it selected, so the two must come from the same
    // read. The set-up is stored before the window is asked for.
    EnemyPrefsController::SetConfigurationDefendColony(
        cityIndex, cityTerrain, cityFaction, c.wallsLvl, c.wallSkinIndex, d, c.towerLvl, c.towerAmmoBigLvl,
        c.towerAmmoSmallLvl, c.towerAmmo, c.catapultLvl, c.catapultAmmoBigLvl, c.catapultAmmoSmallLvl,
        c.catapultAmmo, c.areArchersSecondLevel, c.archersAmount, c.archersLvl, strength, std::move(second),
        std::move(perCohort), std::move(soldiers));
    if (uiMapController) uiMapController->ButtonCityDefend(*this);
}

void CityIcon::TapInInvasionMode() {
    // Without a tutorial the step is -1, which matches none of the step tests below.
    const int step = tutorialController ? tutorialController->GetActualIndex() : -1;
    // The tutorial's upgrade step answers its own city only, and silently elsewhere.
    if (step == 25 && cityIndex != 1) return;
    if (isConquered) {
        if (uiMapController) uiMapController->ButtonCityUpgrade(*this);
    } else if (cityConfigurationDefence) {
        const CityConfigurationDefence& c = *cityConfigurationDefence;
        // The capital has no entry in the list, so city 1 reads entry 0 and city 5 reads entry 4.
        const int costIndex =
            ConfigPrefsController::colonyCostIndex_hardcoded[static_cast<std::size_t>(cityIndex - 1)];
        // ButtonCityAttack is given no city, so the set-up has to be in place before that call.
        EnemyPrefsController::SetConfigurationInvasion(
            cityIndex, costIndex, cityTerrain, cityFaction, c.wallsLvl, c.wallSkinIndex, c.towerLvl,
            c.towerAmmoBigLvl, c.towerAmmoSmallLvl, c.towerAmmo, c.catapultLvl, c.catapultAmmoBigLvl,
            c.catapultAmmoSmallLvl, c.catapultAmmo, c.areArchersSecondLevel, c.archersAmount, c.archersLvl,
            c.allSoldiersStrengthIndex, c.arePreSoldiersSecondLevel, c.preSoldiersPerCohort,
            c.preSoldiersPreSpawn, c.areSoldiersSecondLevel, c.soldiersPerCohort, c.soldiersSpawnTime);
        if (uiMapController) uiMapController->ButtonCityAttack();
    }
    // Uses the step read on entry, so the tutorial moves from 25 to 26 only after the tap has been
    // handled.
    if (step == 25 && cityIndex == 1 && tutorialController) tutorialController->ActivateStep(26);
}

}  // namespace game
