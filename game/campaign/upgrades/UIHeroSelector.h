#pragma once
// One row of the hero window: a hero's statistics now and at the next level, the button that puts
// the hero into the slot the window was opened for, and the button that raises the hero's level for
// gems. The row refreshes itself whenever the camp's heroes have been placed again.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class Text;
class Texture;
}  // namespace engine

namespace game {

class HeroUnitData;
class SfxUIController;
class UIController;
class UpgradesController;
class ZandoltEngineFirebase;

class UIHeroSelector : public engine::Behaviour {
  public:
    static constexpr const char* ROW_PATH = "UI/CanvasHeroes/HeroItem";
    static constexpr const char* MAX_TERM = "NORMAL/max_big";
    // Every number of the row: grouped by thousands, empty for 0.
    static constexpr const char* NUMBER_FORMAT = "###";

    // The slot (0 or 1) the window was opened for.
    int heroSlotSelected = 0;

    // Set in the template.
    engine::Ref<engine::Text> currentHP, nextLevelHP, currentAttack, nextLevelAttack, currentDefence,
        nextLevelDefence, upgradePrice, unitName, powerDescription, currentLevel;
    engine::Ref<engine::Button> upgradeButton, buttonSelect;
    engine::Color colorTextNormal = engine::Color::white();
    engine::Color colorTextBetter = engine::Color::white();
    engine::Ref<engine::Image> characterCard;

    std::string textMaxBig;

    static void RegisterTemplates();

    // The row's hero; setting it refreshes the row.
    const std::shared_ptr<HeroUnitData>& heroData() const { return _heroData; }
    void heroData(std::shared_ptr<HeroUnitData> data);
    void SetHero(std::shared_ptr<HeroUnitData> data) { heroData(std::move(data)); }
    // Sets the hero without refreshing (the window refreshes the row itself).
    void SetHeroField(std::shared_ptr<HeroUnitData> data) { _heroData = std::move(data); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void RefreshUI();
    void SelectCurrentHero();
    void UpgradeCurrentHero();

  private:
    // A statistic now and at the next level.
    void StatPair(const engine::Ref<engine::Text>& now, const engine::Ref<engine::Text>& next, float value,
                  float nextValue) const;

    std::shared_ptr<HeroUnitData> _heroData;
    engine::Ref<SfxUIController> sfxUIController;
    engine::Ref<UIController> uiController;
    engine::Ref<UpgradesController> upgradesController;
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;
};

}  // namespace game
