#pragma once
// The general technology window "UI/CanvasGeneralTree": experience points spent on the general's three
// powers, eight base and eight army technologies, in three tabs, with a rewarded video for three more
// points and the reset window. Registered in ZandoltInjector while it exists: the reset window and the
// camp tutorial find it there.
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/ArmyUpgrades.h"
#include "game/data/BaseUpgrades.h"
#include "game/ui/UILayerWindow.h"

namespace game {

class MainController;
class SfxUIController;
class TutorialController;
class UIController;
class UIIncomeColonies;
class ZandoltEngineFirebase;

class UIGeneralTechnology : public UILayerWindow {
  public:
    static constexpr const char* WINDOW_PATH = "UI/CanvasGeneralTree";
    static constexpr const char* SELECTOR_POWER_PATH = "UI/WindowTechs/SelectorPower";
    static constexpr const char* SELECTOR_UPGRADE_PATH = "UI/WindowTechs/SelectorUpgrade";
    static constexpr const char* RESET_WINDOW_PATH = "Windows/CanvasResetXP";
    static constexpr const char* VIDEO_PLACEMENT = "58";
    // Points a watched video gives.
    static constexpr int kVideoPoints = 3;
    static constexpr int kPowers = 3;
    static constexpr int kSkills = 8;

    enum class Window { Powers = 0, Base = 1, Army = 2 };
    enum class UpgradeSelected { None = 0, Power = 1, Base = 2, Army = 3 };
    // The saved state's enumerations; their member names are the analytics names.
    using BaseUpgrades = game::BaseUpgrades;
    using ArmyUpgrades = game::ArmyUpgrades;

    // Translated at Initialize; index 1 is the boulder shower, index 2 the arrow shower.
    std::array<std::string, kPowers> titleUpgradePower;
    std::array<std::string, kPowers> descriptionUpgradePower;
    std::array<std::string, kSkills> titleUpgradeBase;
    std::array<std::string, kSkills> titleUpgradeArmy;

    Window windowOpened = Window::Powers;
    UpgradeSelected upgradeGroupSelected = UpgradeSelected::None;
    int upgradeIndexSelected = 0;
    // The selection marker shown, or none.
    engine::Ref<engine::GameObject> selectedObject;
    bool anySettlementColonized = false;
    bool anyHeroUnlocked = false;
    bool anyMercenaryUnlocked = false;

    // Built with the window.
    engine::Ref<engine::GameObject> windowPowers, windowBase, windowArmy;
    engine::Ref<engine::Button> buttonPowers, buttonBase, buttonArmy;
    engine::Ref<engine::GameObject> areaReset;
    std::array<engine::Ref<engine::RectTransform>, kPowers> powerTransform;
    std::array<engine::Ref<engine::RectTransform>, kSkills> baseTransform, armyTransform;
    std::array<engine::Ref<engine::Button>, kPowers> upgradeButtonsPower;
    std::array<engine::Ref<engine::Button>, kSkills> upgradeButtonsBase, upgradeButtonsArmy;
    std::array<engine::Ref<engine::Text>, kPowers> textUpgradeLevelPower;
    std::array<engine::Ref<engine::Text>, kSkills> textUpgradeLevelBase, textUpgradeLevelArmy;
    std::array<engine::Ref<engine::Image>, kPowers> imagePowerIndex;
    std::array<engine::Ref<engine::Image>, kSkills> imageBaseIndex, imageArmyIndex;
    engine::Ref<engine::Text> textLevel, textExperiencePoints;
    engine::Ref<engine::Text> textDescriptionTitle, textDescriptionCost;
    engine::Ref<engine::GameObject> statsPowers;
    engine::Ref<engine::Text> textEffectPowerDescription, textEffectPowerA, textEffectPowerDataAOld,
        textEffectPowerDataANew, textEffectPowerB, textEffectPowerDataBOld, textEffectPowerDataBNew;
    std::array<engine::Ref<engine::GameObject>, 2> arrowsPower;
    engine::Ref<engine::GameObject> statsSkills;
    engine::Ref<engine::Text> textEffectBonusDataOld, textEffectBonusDataNew;
    engine::Ref<engine::GameObject> arrowBonus;
    // A level-requirement line the window keeps empty and hidden.
    engine::Ref<engine::Text> textPowerLvlRequired;
    engine::Ref<engine::GameObject> objectLvlRequired;
    engine::Ref<engine::Button> buttonUpgrade;
    engine::Ref<engine::Text> textButtonUpgrade;
    engine::Ref<engine::Button> buttonUpgradeAds;
    // Read by the camp tutorial while the window is open.
    engine::Ref<engine::GameObject> tutorialButtonClose, tutorialGlowClose, tutorialGlowUpgrade;
    std::array<engine::Ref<engine::GameObject>, kPowers> tutorialButtonsArray, tutorialImagesArray;

    engine::Ref<MainController> mainController;
    engine::Ref<UIController> uiController;
    engine::Ref<SfxUIController> sfxUiController;
    engine::Ref<TutorialController> tutorialController;
    engine::Ref<UIIncomeColonies> uiIncomeColonies;
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;

    static void RegisterTemplates();

    void Awake() override;
    void OnDestroy() override;
    // The stack hands the key over only while this window is on top; before the tutorial's last step
    // the tutorial keeps the window open.
    void OnBackKey() override;

    void Initialize(engine::Ref<MainController> mainController, engine::Ref<UIController> uiController,
                    engine::Ref<SfxUIController> sfxUIController,
                    engine::Ref<TutorialController> tutorialController,
                    engine::Ref<UIIncomeColonies> incomeColonies);
    void OpenWindow(int window);
    void SelectPower(int index);
    void SelectBase(int index);
    void SelectArmy(int index);
    void ButtonUpgrade();
    void ButtonUpgradeAds();
    void ButtonReset();
    void ButtonClose();
    void UpdateWindow();
    // Recomputes what the levels drive outside this window (the gate's life, the colonies' income)
    // after the levels changed other than by a purchase here: the reset window's refund.
    void ApplyLevelsElsewhere();
    void UpdateDescription();
    void SendAbilityPointSpendAnalitic(const std::string& name, int cost);

    // The selected technology's level, maximum and cost; false with nothing selected.
    bool Selected(int& level, int& maximum, int& cost) const;
    // Three points for a watched video. Bound to the window's object's life only for its refresh: the
    // points are given even when the window closed while the video played.
    static void GrantVideoPoints(engine::Ref<UIGeneralTechnology> window);

  private:
    void Select(UpgradeSelected group, int index);
    void UpdateTab(Window tab);
    void ApplyGating(Window tab);
    void PlaySound(int sound) const;
    void SendUniqueEvent(const char* name) const;
    int TutorialStep() const;
};

}  // namespace game
