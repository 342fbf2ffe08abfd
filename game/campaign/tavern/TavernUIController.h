#pragma once
// The tavern window "Tavern/TavernChallenges", opened by the tavern sign: the week's five quests and
// their rewards, the current quest with its progress, and the buttons that move the quest cycle on
// (Play the archery mini-game, Claim the reward, the reminder toggle). It reads and writes the cycle
// only through TavernController, keeps nothing but the last claim's result, and takes its handler
// off the process's daily timer when destroyed. Its animations run on real time.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "game/ui/UILayerWindow.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class SfxUIController;
class TavernController;
class TavernUIIcon;
class UIController;
class UpgradesController;
class ZandoltTimer;

class TavernUIController : public UILayerWindow {
  public:
    static constexpr const char* PATH = "Tavern/TavernChallenges";
    static constexpr const char* SEPARATOR_PATH = "UI/ProgressBarSeparator";
    static constexpr const char* NEW_CHARACTER_PATH = "Canvas/Character/CanvasNewCharacter";
    static constexpr const char* MINI_GAME_SCENE = "DailyMissionScene";
    static constexpr int kQuestsPerWeek = 5, kGemDays = 4, kWeeks = 3, kFactions = 4;
    static constexpr int kMinSeparators = 2, kMaxSeparators = 10;

    // Editor-set: the quest line and the line under it.
    engine::Ref<engine::Text> challengeText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::GameObject> descriptionSection;
    // Lower-left offsets of the texts' rectangles by state.
    engine::Vector2 challengeActiveTextPos, challengeInActiveTextPos, descriptionTextDefault,
        descriptionTextNotification;
    engine::Color completedColor, defaultColor;
    engine::Ref<engine::GameObject> playButton;
    engine::Ref<engine::GameObject> claimButtonParentObject;
    engine::Ref<engine::Button> claimRewardButton;
    engine::Ref<engine::GameObject> notificationObject;
    engine::Ref<engine::Image> notificationTick;
    engine::Ref<engine::Image> weeklyProgressBarFill;
    engine::Ref<engine::GameObject> challengeProgressBar;
    engine::Ref<engine::Image> challengeProgressFill;
    engine::Ref<engine::RectTransform> dayMarker;
    float dayMarkerOffset = 0.0f;
    std::array<engine::Ref<engine::Image>, kQuestsPerWeek> challengeSlotsFill;
    std::array<engine::Ref<engine::GameObject>, kQuestsPerWeek> currentChallengeGlow, rewardGlow,
        rewardGlowSilver, rewardGlowGold;
    std::array<engine::Ref<engine::Image>, kGemDays> rewardChestsImage;
    std::array<engine::Ref<engine::GameObject>, kGemDays> rewardObject;
    std::array<engine::Ref<engine::Text>, kGemDays> gemRewardText;
    std::shared_ptr<engine::Texture> rewardChestsOpen, rewardChestsClosed, currentChallengeFill,
        challengeCompletedFill, currentChallengeHeroFill, challengeCompletedHeroFill;
    engine::Ref<engine::Image> heroSilhoutteImage;
    std::array<std::shared_ptr<engine::Texture>, kWeeks> heroSilhoutte;
    engine::Ref<engine::Image> factionFlagImage;
    std::array<std::shared_ptr<engine::Texture>, kFactions> factionFlagSprite;

    // The last claim's result.
    int gemsRewarded = 0;
    int unlockedHeroIndex = -1;
    engine::Ref<engine::GameObject> animatedChest, animatedGlow, animatedSilverGlow, animatedGoldGlow;

    // "questStarted" goes once per process, at the first opening while a quest is active.
    static inline bool firstTime = true;
    static void ResetStatics() { firstTime = true; }

    static void RegisterTemplates();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnBackKey() override { CloseButton(); }

    void PlayButton();
    void ClaimRewardButton();
    void CloseButton();
    void TickNotification();
    // The daily timer finished while the window is open.
    void OnFinish();

    void UpdateWindow();
    void SetWindow();
    void UpdateDayMarker();
    void SetFactionFlag();
    void SetProgressBarSeparators(engine::GameObject& progressBar, int amountSeparators);
    void AnimateChest(int index);
    void AnimateChestGlow(int index);
    void AnimateRewardGlowIndicator(int index);
    void RewardPlayer();
    void ShowTavernHeroReward(int heroUnlockedIndex);

  private:
    void FindSign();
    void RefreshSignAndCamp();

    engine::Ref<TavernController> tavernController_;
    engine::Ref<UIController> uiController_;
    engine::Ref<SfxUIController> sfxUiController_;
    engine::Ref<UpgradesController> upgradesController_;
    engine::Ref<TavernUIIcon> tavernUIIcon_;
    // The timer listened to; it outlives the tavern controller, which may go first.
    std::shared_ptr<ZandoltTimer> listenedTimer_;
};

}  // namespace game
