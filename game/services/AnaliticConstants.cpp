/*
 * Turns amounts, screens and the player's wave into labels and sends them as events. The three
 * Send methods share one path: Analytics() supplies the component, the parameter names and values
 * are put together at that moment, and SendCustomAnalitic takes them. The component is held in
 * analytics_ between calls; when none is found, the event is dropped silently.
 */
#include "game/services/AnaliticConstants.h"

#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/ZandoltEngineFirebase.h"

namespace game {

namespace {

struct RangeStep {
    float above;  // the label holds for amounts above this
    const char* label;
};

// Top-down: the first step whose bound the amount exceeds decides; the last two bounds are inclusive.
constexpr RangeStep kSoftRanges[] = {{500000, ">500000"},       {250000, "250000-500000"},
                                     {100000, "100000-250000"}, {50000, "50000-100000"},
                                     {25000, "25000-50000"},    {5000, "5000-25000"}};
// The bottom range starts at 50 itself: 50 gives "50-5000", 49 gives "< 50".
constexpr float kSoftLowest = 50;
constexpr RangeStep kHardRanges[] = {{500, ">500"},  {250, "250-500"}, {100, "100-250"},
                                     {50, "50-100"}, {25, "25-50"},    {10, "10-25"}};
constexpr float kHardLowest = 5;

// The steps must run from the highest bound down, as the first match wins. 250000 coins fail
// 500000 and 250000, exceed 100000 and get "100000-250000"; 5000 exceeds no step and gets
// lowestLabel.
template <size_t N>
std::string Range(const RangeStep (&steps)[N], float lowest, const char* lowestLabel, const char* below,
                  float amount) {
    for (const RangeStep& step : steps)
        if (amount > step.above) return step.label;
    return amount >= lowest ? lowestLabel : below;
}

std::string CurrentWave() {
    return std::to_string(PlayerPrefsController::playerWave());
}

}  // namespace

std::string AnaliticConstants::GetRangeSoft(float amount) {
    return Range(kSoftRanges, kSoftLowest, "50-5000", "< 50", amount);
}

std::string AnaliticConstants::GetRangeHard(float amount) {
    return Range(kHardRanges, kHardLowest, "5-10", "< 5", amount);
}

std::string AnaliticConstants::GetScreenName(WorldScreen screen) {
    // Goes by the enumerators' numbers, two to a name, so renumbering WorldScreen changes the
    // names sent.
    switch (static_cast<int>(screen)) {
        case 0:
        case 1:
            return "Main Screen";
        case 2:
        case 3:
            return "Invation";
        case 4:
        case 5:
            return "Rebellion";
        default:
            return "Unknown";
    }
}

void AnaliticConstants::SendSpendSoftAnalitic(const std::string& source, float amount) {
    // Names and values are matched by position, so both lists must keep the same order and length.
    if (engine::Ref<ZandoltEngineFirebase> analytics = Analytics())
        analytics->SendCustomAnalitic(spentSoft, {softSpendSource, currentWave, amountRangeSoft},
                                      {source, CurrentWave(), GetRangeSoft(amount)});
}

void AnaliticConstants::SendSpendHardAnalitic(const std::string& source, int amount) {
    if (engine::Ref<ZandoltEngineFirebase> analytics = Analytics())
        analytics->SendCustomAnalitic(spentHard, {hardSpendSource, currentWave, amountRangeHard},
                                      {source, CurrentWave(), GetRangeHard(static_cast<float>(amount))});
}

void AnaliticConstants::SendVideoAdAnalitic(const std::string& source) {
    if (engine::Ref<ZandoltEngineFirebase> analytics = Analytics())
        analytics->SendCustomAnalitic(watchVideoAds, {watchVideoSource, currentWave},
                                      {source, CurrentWave()});
}

engine::Ref<ZandoltEngineFirebase> AnaliticConstants::Analytics() {
    if (!analytics_) analytics_ = ZandoltInjector::the().InjectInstance<ZandoltEngineFirebase>();
    return analytics_;
}

void AnaliticConstants::ResetStatics() {
    // An empty reference makes the next Analytics() call ask the injector again.
    analytics_ = {};
}

}  // namespace game
