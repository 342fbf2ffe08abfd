/*
 * Lets the player earn gem packs by watching videos, with the progress kept in stored counts and
 * not in the panel. Create instantiates the template that BuildPanel fills, and Initialize records
 * the panel in openPanel_ and draws it. A press in ButtonBuyIAP only requests a video; the count
 * changes in the static RewardVideo when the answer comes, which either stores one more video or
 * pays the gems and resets the count. RewardVideo then refreshes the panel that openPanel_ refers
 * to, if one is open.
 */
#include "game/campaign/economy/UIStoreIAPs.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/campaign/economy/AnimationCrystalIAP.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerManager.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/CallAdsMgr.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/services/SfxUI.h"
#include "game/services/SfxUIController.h"
#include "game/services/ZandoltEngineIAP.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

constexpr engine::Color kPackBack = engine::Color::FromBytes(226, 210, 174);
constexpr engine::Color kVideo = engine::Color::FromBytes(60, 110, 170);
constexpr float kPackWidth = 280.0f;

// The pack number indexes arrays of kPacks entries, so the button, the reward and StoredCount test
// it first.
bool ValidPack(int pack) {
    return pack >= 0 && pack < UIStoreIAPs::kPacks;
}

void BuildPanel(engine::GameObject& root) {
    auto& rect = *root.AddComponent<engine::RectTransform>();
    rect.Stretch();
    auto* panel = root.AddComponent<UIStoreIAPs>();
    for (int pack = 0; pack < UIStoreIAPs::kPacks; ++pack) {
        const auto i = static_cast<std::size_t>(pack);
        engine::Image& back = engine::UiFactory::CreateImage(root, "Pack" + std::to_string(pack), kPackBack);
        // Pack 1 sits at the centre: with a step of 280 + 30 the packs stand at x -310, 0 and 310.
        back.rectTransform().Place({0.5f, 0.5f}, {(static_cast<float>(pack) - 1.0f) * (kPackWidth + 30), 0},
                                   {kPackWidth, 400});
        engine::GameObject& p = back.gameObject();
        // A heap of gems, larger for the larger packs: one, then rows of two and three.
        static constexpr int kHeap[UIStoreIAPs::kPacks][2] = {{1, 0}, {2, 1}, {3, 2}};
        for (int row = 0; row < 2; ++row) {
            const int count = kHeap[pack][row];
            for (int g = 0; g < count; ++g) {
                engine::Image& gem = engine::UiFactory::CreateImage(p, "Gem", engine::Color::white());
                gem.SetSprite(AnimationCrystalIAP::GemSprite());
                // Centres the row: three gems stand at -56, 0 and 56, two at -28 and 28, and a
                // single one at 0. The step of 56 leaves 4 units between gems 52 wide.
                const float x = (static_cast<float>(g) - static_cast<float>(count - 1) * 0.5f) * 56.0f;
                // The longer row lies under the shorter one.
                const float y = row == 0 ? -96.0f : -44.0f;
                gem.rectTransform().Place({0.5f, 1}, {x, y}, {52, 52});
                gem.SetRaycastTarget(false);
            }
        }
        engine::Text& reward =
            engine::UiFactory::CreateText(p, "TextRewardIAP", "", 40, UIWindowKit::kTitleInk);
        reward.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {kPackWidth - 20, 56});
        reward.SetAlignment(engine::TextAnchor::MiddleCenter);
        reward.SetBold(true);
        reward.SetRaycastTarget(false);
        panel->textRewardIAP[i] = &reward;
        // Despite its name this label shows the videos watched out of those needed, not a price.
        engine::Text& progress = engine::UiFactory::CreateText(p, "TextPriceIAP", "", 30, UIWindowKit::kInk);
        progress.rectTransform().Place({0.5f, 0}, {0, 96}, {kPackWidth - 20, 44});
        progress.SetAlignment(engine::TextAnchor::MiddleCenter);
        progress.SetRaycastTarget(false);
        panel->textPriceIAP[i] = &progress;
        engine::Button& watch = UIWindowKit::LabelledButton(
            p, "ButtonBuyIAP", "STORE/ui_watch_video", {0.5f, 0}, {0, 20}, {kPackWidth - 40, 64}, kVideo);
        // The pack number is captured by value, since the loop's variable is gone when the click
        // comes.
        watch.onClick.AddListener(
            engine::Callback<>::Lambda([panel, pack] { panel->ButtonBuyIAP(pack); }, panel));
    }
}

}  // namespace

void UIStoreIAPs::RegisterTemplates() {
    engine::Resources::RegisterTemplate(PANEL_PATH, BuildPanel);
}

engine::Ref<UIStoreIAPs> UIStoreIAPs::Create(engine::GameObject& parent,
                                             engine::Ref<SfxUIController> sounds) {
    engine::GameObject* root = engine::InstantiatePath(PANEL_PATH, &parent.transform());
    engine::Ref<UIStoreIAPs> panel(root ? root->GetComponent<UIStoreIAPs>() : nullptr);
    if (panel) panel->Initialize(std::move(sounds));
    return panel;
}

void UIStoreIAPs::Initialize(engine::Ref<SfxUIController> sounds) {
    CallAdsMgr::AddId(INTERSTITIAL_ID);
    zandoltEngineIAP = ZandoltInjector::the().InjectInstance<ZandoltEngineIAP>();
    sfxUIController = sounds;
    openPanel_ = engine::Ref<UIStoreIAPs>(this);
    UpdatePanel();
}

int UIStoreIAPs::StoredCount(int pack) {
    return ValidPack(pack) ? PlayerManager::GetValue(keys[static_cast<std::size_t>(pack)]) : 0;
}

// Reads the stored counts afresh, so it has to run after each change to them. Pack 1 with two
// stored videos shows "2/3".
void UIStoreIAPs::UpdatePanel() {
    for (int pack = 0; pack < kPacks; ++pack) {
        const auto i = static_cast<std::size_t>(pack);
        if (textPriceIAP[i])
            textPriceIAP[i]->SetText(std::to_string(StoredCount(pack)) + "/" +
                                     std::to_string(adsTotalCount[i]));
        if (textRewardIAP[i])
            textRewardIAP[i]->SetText(
                engine::FormatNumber(ConfigPrefsController::iapReward[i], "###,###,##0"));
    }
}

// The count is not touched here, so a video that is never answered leaves the progress as it was.
// The sound test compares with one less than the need: pack 2 passes from 3 stored videos, while
// pack 0, which needs 1, passes with none.
void UIStoreIAPs::ButtonBuyIAP(int pack) {
    if (!ValidPack(pack)) return;
    // Only the click tells at the press that this video should complete the pack; what the video
    // pays is decided by the count stored when its answer comes.
    if (StoredCount(pack) >= adsTotalCount[static_cast<std::size_t>(pack)] - 1 && sfxUIController)
        sfxUIController->PlaySound(SfxUI::ClickDefault);
    engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance();
    if (!sdk) return;
    // Bound to the bridge, which outlives the store: a video answered after the panel closed counts.
    sdk->UniversalAds(VIDEO_PLACEMENT,
                      VyrelCallSDK::Action::Lambda([pack] { RewardVideo(pack); }, sdk.get()));
}

// Adds the video just answered to the stored ones. Pack 1 needs 3: from 0 and 1 the count becomes
// 1 and 2, and from 2 the third video pays the gems and sets the count to 0. The count is read
// here and not handed over from the click, so several answers in a row each add one.
void UIStoreIAPs::RewardVideo(int pack) {
    if (!ValidPack(pack)) return;
    const auto i = static_cast<std::size_t>(pack);
    const int watched = StoredCount(pack) + 1;
    if (watched >= adsTotalCount[i]) {
        const int gems = ConfigPrefsController::iapReward[i];
        // The sum is made in 64 bits and capped, as an int sum could overflow: a balance of
        // 2147483000 plus 1000 gems becomes 2147483647.
        PlayerPrefsController::playerGems(static_cast<int>(std::min<std::int64_t>(
            static_cast<std::int64_t>(PlayerPrefsController::playerGems()) + gems, INT32_MAX)));
        PlayerManager::SetValue(keys[i], 0);
        engine::Log::Info("Gem pack " + std::to_string(pack) +
                          " earned with videos: " + std::to_string(gems) + " gems");
        // The purchase component brings the open store's gems up to date.
        if (auto iap = ZandoltInjector::the().InjectInstance<ZandoltEngineIAP>()) iap->PurchaseIAP(pack);
    } else {
        PlayerManager::SetValue(keys[i], watched);
    }
    // The gems and the count are on disk before anything else can go wrong.
    PlayerPrefsController::CheckpointSave();
    if (openPanel_) openPanel_->UpdatePanel();
}

void UIStoreIAPs::OnDestroy() {
    // Only the panel on record clears the reference: if a new panel was created before the old one
    // is destroyed, the old one must not cut it off from refreshes.
    if (openPanel_.get() == this) openPanel_ = {};
}

}  // namespace game
