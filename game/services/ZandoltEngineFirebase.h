#pragma once
// The analytics component: the one door through which the game reports analytics events. No
// analytics service receives anything in this edition: an event is queued until the component is
// initialised and written to the debug log afterwards; once-only events are also remembered in the
// preference store under their own name.
#include <deque>
#include <string>
#include <vector>

#include "game/services/AbstractZandoltEngineComponent.h"
#include "game/services/FlurryQueuedAnalitic.h"
#include "game/services/ServiceSettings.h"

namespace game {

class ZandoltEngineFirebase : public AbstractZandoltEngineComponent {
  public:
    enum class AnalyticsAdsPosition {
        Start = 0,
        Exit = 1,
        Restart = 2,
        Continue = 3,
        Extra_Coins = 4,
        Extra_Life = 5,
        Extra_Damage = 6,
        Main_Menu = 7,
        In_Game = 8,
        Options = 9,
        Select_Character = 10,
        Testing = 11,
        Map = 12,
        Pause = 13
    };
    enum class AnalyticProgression { COMPLETE = 0, START = 1, FAIL = 2 };
    enum class AnalyticCartType { SHOP_MAIN = 0, SHOP_MAP = 1, SHOP_INVASION = 2, SHOP_DEFENCE = 3 };
    enum class AnalyticItemType { GEMS = 0, OFFER = 1 };

    static constexpr const char* promo01 = "Promo_AdClick_1";
    static constexpr const char* promo02 = "Promo_AdClick_2";
    static constexpr const char* promo03 = "Promo_AdClick_5";
    static constexpr const char* promo04 = "Promo_Wave_50";
    static constexpr const char* promo05 = "Promo_Wave_100";
    static constexpr const char* promo06 = "Promo_Buy_Any";
    static constexpr const char* promo07 = "Promo_Buy_499";
    static constexpr const char* bannerImpression = "Banner_Impression";
    static constexpr const char* interstitialImpression = "Interstitial_Impression";
    static constexpr const char* videoImpression = "VideoReward_Impression";
    static constexpr const char* adClickKey = "AdClick";
    static constexpr const char* buyAnyKey = "BuyAny";
    static constexpr const char* buy499Key = "Buy499";
    static constexpr const char* offerBuy = "OfferBuy";
    static constexpr const char* offerShow = "OfferShow";
    static constexpr const char* offerOpen = "OfferOpen";

    // What custom and once-only events follow.
    ComponentStatus flurryStatus = ComponentStatus::OFF;
    // Events formed before the component was initialised, oldest first.
    std::deque<FlurryQueuedAnalitic> flurryQueuedAnalitics;

    static inline AnalyticCartType cartType = AnalyticCartType::SHOP_MAIN;
    // The analytics service's key, a setting; only whether it is empty matters here.
    static inline std::string FLURRY_API_KEY = ServiceSettings::AnalyticsKey();

    void Awake() override;
    void OnDestroy() override;

    void Initialize(engine::Ref<ZandoltEngine> engine, bool debug);
    void SendCustomAnalitic(const std::string& name);
    // The i-th value goes under the i-th name, or under "Value" + i once the names run out.
    void SendCustomAnalitic(const std::string& name, const std::vector<std::string>& valueNames,
                            const std::vector<std::string>& values);
    // Formed at most once per installation; negative infinity means no value.
    void SendUniqueAnalitic(const std::string& name, float value);
    void SendNamedAnalitic(const std::string& name);
    void SetUserProp(const std::string& name, const std::string& value);
    // Writes the queued events to the log, oldest first.
    void RestoreFlurryAnalitics();
    // Progression, offer-design and transaction events have no effect in this edition.
    void SendAnalyticProgression(AnalyticProgression progression, const std::string& first,
                                 const std::string& second);
    void SendAnalyticOfferDesignEvent(const std::string& name, float value);
    void SendAnalyticTransaction(const std::string& currency, int amount, const std::string& itemType,
                                 const std::string& itemId, const std::string& cartType,
                                 const std::string& receipt, const std::string& signature);
    static void ForceAnalytic(const std::string& name);
    // After a reset of the player state: reports the last tutorial step the player had reached.
    void CheckTutorialReset();
    // Waves 1, every fifth up to 195, every hundredth from 200 to 1000.
    static bool IsWaveMilestone(int wave);
    // The once-only "waves" + n event of a won wave that is a milestone.
    void SendWaveMilestone(int wave);

    static void ResetStatics();

  private:
    // Queues the event while the analytics are off; once they are on, writes `sentLine` to the debug log.
    void SendCustom(const std::string& name, std::vector<std::pair<std::string, std::string>> parameters,
                    const std::string& sentLine);
};

}  // namespace game
