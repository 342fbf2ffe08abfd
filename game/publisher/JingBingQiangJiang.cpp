/*
 * Offers two cohorts, from the open unit lines with the fewest completed tiers, for a rewarded
 * video. OnEnable rebuilds the offer in tempList and draws its pictures; the button asks the SDK
 * for the video, and the answer starts SummonRoutine, which spawns the same two entries. A line
 * travels as its name, which LineIndex turns into the number that picks its tiers, picture row and
 * spawn button.
 */
#include "game/publisher/JingBingQiangJiang.h"

#include <array>
#include <span>
#include <string>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/battle/UIController.h"
#include "game/campaign/army/UnitLineUnlock.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/PlayerPrefsManager.h"
#include "game/publisher/VyrelCallSDK.h"

namespace game {
namespace {

constexpr int kComplete = 3;

// Counts complete tiers from the first up to the first gap: {3, 3, 1, 3} gives 2, as the last tier
// lies behind an unfinished one.
int CompletedTiers(std::span<const int> tiers) {
    int count = 0;
    while (count < static_cast<int>(tiers.size()) && tiers[static_cast<std::size_t>(count)] >= kComplete)
        ++count;
    return count;
}

// The line (its tier array and picture row) of a name; -1 for a name outside the four.
int LineIndex(const std::string& name) {
    if (name == "Melee") return 0;
    if (name == "Spear") return 1;
    if (name == "Ranged") return 2;
    if (name == "Mounted") return 3;
    return -1;
}

// The first tier not complete, or the last tier when all are.
int ShownTier(std::span<const int> tiers) {
    // {3, 3, 1} shows tier 2, and so does {3, 3, 3}, where the count of 3 lies past the end. A
    // line needs at least one tier: an empty span gives -1.
    const int count = CompletedTiers(tiers);
    const int n = static_cast<int>(tiers.size());
    return count < n ? count : n - 1;
}

// The cast needs RomanUnitLine to be numbered in LineIndex's order, 0 to 3.
int ShownTierOf(int line) {
    return ShownTier(UnitTechTiers(static_cast<RomanUnitLine>(line)));
}

}  // namespace

// Melee is listed without an unlock check. With Melee 2, Spear 0 and Ranged 1 the swaps give
// Spear, Ranged, Melee, and the first two become the offer.
std::vector<UtisTech> JingBingQiangJiang::BuildOffer() {
    std::vector<UtisTech> list;
    list.emplace_back("Melee", CompletedTiers(UnitTechTiers(RomanUnitLine::Melee)));
    // The lines the army has opened, in the lines' order.
    static constexpr std::array<std::pair<const char*, RomanUnitLine>, 3> kLater{
        {{"Spear", RomanUnitLine::Spear},
         {"Ranged", RomanUnitLine::Ranged},
         {"Mounted", RomanUnitLine::Mounted}}};
    for (const auto& [name, line] : kLater)
        if (UnitLineUnlocked(line)) list.emplace_back(name, CompletedTiers(UnitTechTiers(line)));
    // Neighbour swaps of strictly greater counts: equal counts keep the lines' order.
    for (std::size_t pass = 0; pass + 1 < list.size(); ++pass)
        for (std::size_t i = 0; i + 1 < list.size() - pass; ++i)
            if (list[i].lv > list[i + 1].lv) std::swap(list[i], list[i + 1]);
    // Callers read entries 0 and 1 without a size check, so a lone melee line is doubled.
    if (list.size() == 1) list.emplace_back("Melee", list[0].lv);
    return list;
}

void JingBingQiangJiang::OnEnable() {
    SupplyPanel::OnEnable();
    if (!UIController) UIController = ZandoltInjector::the().InjectInstance<game::UIController>();
    // SummonRoutine leaves the panel at alpha 0, so each opening makes it visible again.
    if (canvasGroup) canvasGroup->alpha = 1.0f;
    actualMeleeIndex = CompletedTiers(UnitTechTiers(RomanUnitLine::Melee));
    actualSpearIndex = CompletedTiers(UnitTechTiers(RomanUnitLine::Spear));
    actualRangedIndex = CompletedTiers(UnitTechTiers(RomanUnitLine::Ranged));
    actualMountedIndex = CompletedTiers(UnitTechTiers(RomanUnitLine::Mounted));
    tempList = BuildOffer();
    UpdateIcon(firstIcon.get(), tempList[0]);
    UpdateIcon(secondIcon.get(), tempList[1]);
}

void JingBingQiangJiang::UpdateIcon(engine::Image* image, const UtisTech& entry) {
    const int line = LineIndex(entry.name);
    if (!image || line < 0) return;
    const auto& sprites = spriteCards[static_cast<std::size_t>(line)];
    const int tier = ShownTierOf(line);
    if (sprites.empty() || tier >= static_cast<int>(sprites.size())) return;
    image->SetSprite(sprites[static_cast<std::size_t>(tier)]);
}

void JingBingQiangJiang::SummonButtonClicked() {
    engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance();
    if (!sdk) {
        engine::Log::Warning("JingBingQiangJiang: no publisher bridge for the elite-troops video");
        return;
    }
    // Bound to the panel: an answer after the panel is gone spawns nothing.
    sdk->Video_JingBing(VyrelCallSDK::Action::Lambda(
        [this] {
            // A panel closed before the answer is inactive and spawns nothing.
            if (gameObject().activeInHierarchy()) StartCoroutine(SummonRoutine());
        },
        this));
}

engine::Routine JingBingQiangJiang::SummonRoutine() {
    // Time must run again first, because the wait below is in game time.
    Resume();
    // Transparent rather than hidden, since the routine still has the second cohort to spawn.
    if (canvasGroup) canvasGroup->alpha = 0.0f;
    // An own copy, as a reopening during the wait would rebuild tempList.
    const std::vector<UtisTech> offer = tempList;
    Summon(offer[0]);
    co_await engine::WaitForSeconds(0.1f);
    Summon(offer[1]);
    Hide();
}

void JingBingQiangJiang::Summon(const UtisTech& entry) {
    if (!UIController) return;
    const int line = LineIndex(entry.name);
    if (line < 0) return;
    // Set after the early returns and only around the spawn call, so that a later ordinary spawn
    // does not see it.
    PlayerPrefsManager::isAdsSummon = true;
    switch (line) {
        case 0:
            UIController->ButtonPressSpawnDefenceMeelee();
            break;
        case 1:
            UIController->ButtonPressSpawnDefenceSpear();
            break;
        case 2:
            UIController->ButtonPressSpawnDefenceArrow();
            break;
        default:
            UIController->ButtonPressSpawnDefenceCavalry();
            break;
    }
    PlayerPrefsManager::isAdsSummon = false;
}

void JingBingQiangJiang::OfferInterstitial() {
    if (engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance()) sdk->JingBing();
}

}  // namespace game
