#pragma once
// The store's gem tab "UI/WindowStore/PanelIAPs": three gem packs, each earned with its own number of
// rewarded videos. Every pack shows the videos watched so far out of those it needs; the last one
// grants the pack and starts the count again. The store creates the panel on its gem tab.
#include <array>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class SfxUIController;
class ZandoltEngineIAP;

class UIStoreIAPs : public engine::Behaviour {
  public:
    static constexpr const char* PANEL_PATH = "UI/WindowStore/PanelIAPs";
    // The rewarded-video placement of the packs and the interstitial queued when the tab opens.
    static constexpr const char* VIDEO_PLACEMENT = "60";
    static constexpr const char* INTERSTITIAL_ID = "123";
    static constexpr int kPacks = 3;

    // Stored keys of the packs' video counts, and the videos each pack needs.
    static inline const std::array<std::string, kPacks> keys{"IAP_0", "IAP_1", "IAP_2"};
    static constexpr std::array<int, kPacks> adsTotalCount{1, 3, 4};

    // Set in the template, by pack.
    std::array<engine::Ref<engine::Text>, kPacks> textPriceIAP;
    std::array<engine::Ref<engine::Text>, kPacks> textRewardIAP;
    std::array<std::string, 6> states{};
    engine::Ref<SfxUIController> sfxUIController;
    engine::Ref<ZandoltEngineIAP> zandoltEngineIAP;

    static void RegisterTemplates();
    // Creates the panel under `parent` and initialises it; null when the resource cannot be made.
    static engine::Ref<UIStoreIAPs> Create(engine::GameObject& parent, engine::Ref<SfxUIController> sounds);

    void Initialize(engine::Ref<SfxUIController> sfxUIController);
    void UpdatePanel();
    // A pack's button (0 to 2): asks a video for the pack.
    void ButtonBuyIAP(int pack);

    // A watched video for a pack, counted or paid by the count stored when its answer comes. Runs
    // without the panel, which may have closed while the video played.
    static void RewardVideo(int pack);
    // The count stored for a pack.
    static int StoredCount(int pack);

    void OnDestroy() override;

  private:
    // The panel shown, refreshed by a reward that arrives while it is open.
    static inline engine::Ref<UIStoreIAPs> openPanel_;
};

}  // namespace game
