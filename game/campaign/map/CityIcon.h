#pragma once
// One city of the campaign map, on its own map object with its CityConfigurationDefence beside it.
// The map decides whether it is shown; SetStatus then dresses it for the map's mode and the saved
// state, and a tap on its area hands the city on by mode and ownership. Also read by the colony
// windows.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/CityTerrain.h"
#include "game/data/Faction.h"

namespace engine {
class BoxCollider;
class GameObject;
class SpriteRenderer;
class Text;
class Texture;
class Transform;
}  // namespace engine

namespace game {

class CityConfigurationDefence;
class TutorialController;
class Touch_Map;
class UILayersController;
class UIMapController;

class CityIcon : public engine::Behaviour {
  public:
    // Set by the map at creation: the position in the map's list, 0 the capital.
    int cityIndex = 0;
    CityTerrain cityTerrain = CityTerrain::Beach;
    Faction cityFaction = Faction::Italian;
    // The figure on the city's label.
    int cityStrength = 0;
    // Copies of the saved state, refreshed by the map.
    bool isConquered = false;
    // Whether the city's object is active; the map's scene loads every city hidden.
    bool isVisible = false;
    // The colony's picture by colony level 0 to 4.
    std::array<std::shared_ptr<engine::Texture>, 5> cityIcon{};
    // The colony's picture in the defence mode.
    std::shared_ptr<engine::Texture> cityIconDefenceColony;
    // The star badge by star count 0 to 3.
    std::array<std::shared_ptr<engine::Texture>, 4> cityIconStars{};
    // The neighbours that show while this city is conquered.
    std::vector<engine::Ref<CityIcon>> citiesConnected;
    // Holds the strength label in the defence mode.
    engine::Ref<engine::Transform> transformPowerContainer;
    engine::Ref<engine::Text> labelText;
    engine::Ref<engine::SpriteRenderer> labelRenderer;
    // The mark that the colony can be upgraded.
    engine::Ref<engine::GameObject> objectPlus;
    engine::Ref<engine::SpriteRenderer> rendererStars;
    engine::Ref<engine::Transform> transformStars;
    // Taken by Initialize: the tap area (none for the capital), the picture and the object's pose.
    engine::Ref<engine::BoxCollider> collider;
    engine::Ref<engine::SpriteRenderer> renderer;
    engine::Ref<engine::Transform> cityTransform;
    engine::Ref<CityConfigurationDefence> cityConfigurationDefence;
    // Looked up at start.
    engine::Ref<UIMapController> uiMapController;
    engine::Ref<TutorialController> tutorialController;
    engine::Ref<UILayersController> uiLayersController;
    engine::Ref<Touch_Map> touchMap;

    int CityIndex() const { return cityIndex; }
    void CityIndex(int index) { cityIndex = index; }

    // Takes the object's transform, picture, set-up and tap area.
    void Initialize();
    // Shows the city for the current mode and saved state.
    void SetStatus();
    // A press that began on the city's tap area was released on it.
    void OnMouseUpAsButton();
    // Whether an interface element lies under the pointer.
    static bool IsPointerOverUIObject();

    void Start() override;

  private:
    void SetLabel(bool shown, int figure);
    void LookUpCollaborators();
    void TapInDefendMode();
    void TapInInvasionMode();
};

}  // namespace game
