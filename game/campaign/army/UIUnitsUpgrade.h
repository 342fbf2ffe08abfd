#pragma once
// The camp's troop technology window "UI/CanvasUnitsTree": one panel per Roman soldier line (melee,
// spear, ranged, mounted, siege) that buys the line's next technology step for coins or, once the
// tutorial is finished and the coins are short, for a rewarded video. Every refresh recomputes the
// panels from the saved technology arrays; the window keeps nothing of its own but the current tiers.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/data/RomanUnitLine.h"
#include "game/ui/UILayerWindow.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class Texture;
}  // namespace engine

namespace game {
class AchievementsController;
class SfxUIController;
class TutorialController;
class UICampPanel;
class ZandoltEngineFirebase;

class UIUnitsUpgrade : public UILayerWindow {
  public:
    static constexpr const char* PATH = "UI/CanvasUnitsTree";
    static constexpr const char* VIDEO_PLACEMENT = "57";
    static constexpr int kLines = 5;
    static constexpr int kPips = 3;

    // The editor references of one line's panel (the melee line's are imagePortraitMelee and so on).
    struct LinePanel {
        engine::Ref<engine::Image> imagePortrait;
        std::vector<std::shared_ptr<engine::Texture>> spritePortrait;
        std::array<engine::Ref<engine::Image>, kPips> imageUpgradeLvl;
        engine::Ref<engine::Text> textButtonPrice;
        engine::Ref<engine::Text> textName;
        // Health, attack, defence now, and the gain of the next step.
        std::array<engine::Ref<engine::Text>, 3> textStatsOld;
        std::array<engine::Ref<engine::Text>, 3> textStatsNew;
        engine::Ref<engine::Text> textNumber;
        engine::Ref<engine::Button> buttonUpgrade;
        engine::Ref<engine::Button> buttonUpgradeAds;
        engine::Ref<engine::RectTransform> transformHistory;
        std::vector<engine::Ref<engine::Image>> imageHistory;
        std::vector<engine::Ref<engine::GameObject>> objectHistoryLock;
        engine::Ref<engine::RectTransform> transformContentScroll;
    };

    // By upgrade index: 0 melee, 1 spear, 2 ranged, 3 mounted, 4 siege.
    std::array<LinePanel, kLines> lines;
    // The current tier of each line, computed on every refresh (actualMeleeIndex and its siblings).
    std::array<int, kLines> actualIndex{};
    // The spear, ranged, mounted and siege panels' covers and contents.
    std::array<engine::Ref<engine::GameObject>, 4> objectAreaLocked;
    std::array<engine::Ref<engine::GameObject>, 4> objectAreaUnlocked;
    engine::Vector2 oldSizeHistoryPortrait{40, 40};
    engine::Vector2 actualSizeHistoryPortrait{50, 50};
    engine::Vector2 nextSizeHistoryPortrait{40, 40};
    // Shown, hidden and lit by the tutorial while it guides the player through the window.
    engine::Ref<engine::GameObject> tutorialButtonClose;
    engine::Ref<engine::GameObject> tutorialGlowClose;
    engine::Ref<engine::GameObject> tutorialGlowUpgrade;

    static void RegisterTemplates();

    // The technology line of an upgrade index.
    static RomanUnitLine LineOf(int upgradeIndex);
    // The price of a line's next step; 0 at the maximum or for an index outside 0-4.
    static int NextPrice(int upgradeIndex);
    static std::string GetRomanNumber(int number);
    // A watched "57" video's reward: one step of the line as it stands now. Refused (with a log line)
    // at the maximum; refreshes the window when one is open.
    static void GrantVideoStep(int upgradeIndex);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The back key, once the tutorial's step 27 is done.
    void OnBackKey() override;

    void ButtonPressUpgrade(int upgradeIndex);
    void ButtonPressUpgradeAds(int upgradeIndex);
    void ButtonPressClose();
    void UpdateWindowStatus();
    // The tutorial's step 8 and the camp's colony income refresh the window through this.
    void UpdateWindowExternal();

  private:
    void RefreshLine(int upgradeIndex);
    void RefreshButtons(int upgradeIndex);
    void PlaySound(int sound) const;
    int TutorialStep() const;

    engine::Ref<SfxUIController> sfxUiController_;
    engine::Ref<TutorialController> tutorialController_;
    engine::Ref<UICampPanel> campPanel_;
};

}  // namespace game
