#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/battle/BarType.h"
#include "game/data/Faction.h"
#include "game/data/UnitType.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Texture;
class Transform;
}  // namespace engine

namespace game {
class WaveController;

// The bar at the top of the main scene that tells what is coming: the wave number with the enemy
// kinds of a horde, of an army's next mini-wave (with a marker per mini-wave) or an elephant; in an
// invasion or a colony defence a reinforcements label and a banner per row of the army, which rise
// as the rows enter the field. Registered in ZandoltInjector when created, removed when destroyed.
class UIWaveController : public engine::Behaviour {
  public:
    static inline const std::string ICON_PREFIX{"Canvas/WaveIcons/WaveIcon_"};
    static inline const std::string ELEPHANT_ICON{"Canvas/WaveIcons/WaveIcon_Carthaginian_Elephant"};

    // Editor fields: the three mini-wave markers with their pictures (0 the next mini-wave, 1 a later
    // one), the banner pictures (0 by default, 1 Gallic, 2 Iberian, 3 Carthaginian), the three row
    // banners, the label, and the holder of the unit icons with its background.
    std::array<engine::Ref<engine::Image>, 3> objectsSpawn;
    std::array<std::shared_ptr<engine::Texture>, 2> spriteSpawn;
    std::array<std::shared_ptr<engine::Texture>, 4> spriteBanner;
    std::array<engine::Ref<engine::Image>, 3> objectsBanner;
    std::array<engine::Ref<engine::RectTransform>, 3> transformBanner;
    engine::Ref<engine::Text> textBar;
    engine::Ref<engine::RectTransform> transformParent;
    engine::Ref<engine::Image> imageParent;

    // The icons shown now.
    std::vector<engine::Ref<engine::GameObject>> iconsArray;
    // The next mini-wave (army) or row (invasion, defence).
    int miniWaveIndex = 0;
    Faction barFaction = Faction::Roman;
    BarType barType = BarType::Horde;
    // Icon kinds of mini-waves 0, 1 and 2 (a horde uses the first only).
    std::vector<UnitType> unitTypeA;
    std::vector<UnitType> unitTypeB;
    std::vector<UnitType> unitTypeC;
    // Rows 1 and 2 of the army hold units.
    bool isSecondLegionPresent = false;
    bool isThirdLegionPresent = false;
    // Countdown marks at which the rows enter: 61, 35, 10.
    std::array<float, 3> timeRomanInvasion{};
    std::string waveString;
    std::string reinforcementsString;
    std::string rebelReinforcementsString;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The wave number only.
    void UpdateTopBar();
    // A wave composed or an army placed.
    void UpdateTopBar(BarType type, Faction faction, std::vector<UnitType> a, std::vector<UnitType> b = {},
                      std::vector<UnitType> c = {});
    void ShowMiniWave(bool changeMiniWave);
    void ResetBar();
    void SetTextWave();
    void CleanOldIcons();

    // "Canvas/WaveIcons/WaveIcon_" + the faction's word + the unit's word.
    static std::string IconPath(Faction faction, UnitType unitType);
    // The icon templates of every faction and kind, and the elephant's.
    static void RegisterTemplates();
    // Builds the bar on a canvas and hands its parts to the controller.
    void BuildBar(engine::GameObject& canvas);

  private:
    void ShowIcons(const std::vector<UnitType>& types, bool changeMiniWave);
    void RiseBanners();
    void SetHolderX(float x);
    engine::Transform* HolderTransform() const;
    engine::Ref<WaveController> waveController;
};
}  // namespace game
