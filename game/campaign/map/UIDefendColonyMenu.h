#pragma once
// The colony defence window "UI/CanvasDefendColony": the colony's stars, the gems a won defence pays
// and the difficulty, and the button that starts the defence. "UI/CanvasDefendColonyDone" is the
// variant for a colony that has all its stars: no offer, only the close button.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "game/data/Faction.h"
#include "game/ui/UIBackKeyHandler.h"
#include "game/ui/UILayer.h"

namespace engine {
class Image;
class Text;
class Texture;
}  // namespace engine

namespace game {

class CityIcon;
class MusicController;
class SfxUIController;
class UILayersController;
class UIMapController;

class UIDefendColonyMenu : public engine::Behaviour, public UIBackKeyHandler {
  public:
    static constexpr const char* WINDOW_PATH = "UI/CanvasDefendColony";
    static constexpr const char* WINDOW_DONE_PATH = "UI/CanvasDefendColonyDone";
    static constexpr const char* LOADING_PATH = "Canvas/CanvasLoadingInvasion";
    static constexpr int kDefenceMusicTrack = 5;

    // The completed-defence variant: shows no offer.
    bool isConquered = false;
    engine::Ref<engine::Image> imageStars, imageFaction;
    engine::Ref<engine::Text> textReward, textDifficulty;
    // By stars 0..2, and by faction - 1.
    std::array<std::shared_ptr<engine::Texture>, 3> spriteStar{};
    std::array<std::shared_ptr<engine::Texture>, 4> spriteFaction{};
    UILayer layer;
    engine::Ref<CityIcon> cityIcon;
    engine::Ref<SfxUIController> sfxUIController;
    engine::Ref<UIMapController> uiMapController;
    engine::Ref<MusicController> musicController;
    engine::Ref<UILayersController> uiLayersController;

    static void RegisterTemplates();

    // The map's tap on a colony in defend mode: the colony, the map's display and sound player.
    void Initialize(engine::Ref<CityIcon> cityIcon, engine::Ref<UIMapController> uiMapController,
                    engine::Ref<SfxUIController> sfxUIController);
    // Starts the defence: world screen Defend, music track 5, the invasion loading screen. Once.
    void ButtonDefend();
    void ButtonClose();
    void OnBackKey() override { ButtonClose(); }

    bool defenceStarted() const { return defenceStarted_; }

  private:
    bool defenceStarted_ = false;
    bool closed_ = false;
};

}  // namespace game
