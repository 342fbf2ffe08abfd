#pragma once
// The timed special offer: a pack of gems with coins or experience points at a discount, for 600 s.
// In this edition no offer is ever started; an offer stored from earlier play is counted down to its
// end and the wave counter between offers is kept. Developer builds can start one (showOfferSwitch).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class UIOfferMenuController;
class UIShowOfferController;
class ZandoltEngine;
class ZandoltEngineFirebase;
class ZandoltEngineIAP;

class OfferController : public engine::Behaviour {
  public:
    static inline const std::string offerTimeLeftKey{"offerTimeLeft"};
    static inline const std::string offerIndexKey{"offerIndex"};
    static inline const std::string currentOfferRatioKey{"currentOfferRatio"};
    static inline const std::string currentOfferWaveKey{"currentOfferWave"};
    static inline const std::string offerWaveKey{"offerWave"};
    static inline const std::string lastOfferKey{"lastOffer"};
    static inline const std::string openedOfferKey{"openedOffer"};
    static inline const std::string iapIndexKey{"iapIndex"};

    // An offer button is on screen.
    bool isShowing = false;
    // An offer runs.
    bool offerActive = false;
    // The rate reward's panel is shown (set by that panel).
    bool isShowingRate = false;
    // Seconds left of the running offer.
    float timeLeft = 0.0f;
    // Kind of the offer: 0 gold, 1 experience.
    int offerToShow = 0;
    int gemsToGive = 0;
    int goldToGive = 0;
    int xpToGive = 0;
    // The offer button's object and component, while they exist.
    engine::Ref<engine::GameObject> offerPopup;
    engine::Ref<UIShowOfferController> offerUI;
    // The open offer window, set by the window itself.
    engine::Ref<UIOfferMenuController> offerMenu;
    engine::Ref<ZandoltEngine> zandoltEngine;
    engine::Ref<ZandoltEngineIAP> zandoltEngineIAP;
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;
#if CASTRA_DEV_TOOLS
    // Developer builds: the main scene's start and the map's start create an offer whenever none runs.
    static inline bool showOfferSwitch = false;
#endif

    bool offerEnded() const { return !offerActive; }
    bool shouldWarnOffer() const { return timeLeft <= 20.0f; }
    // The offer product to sell next.
    static int currentOfferIndex();

    void Awake() override;
    void Update() override;

    // The countdown of a running offer.
    void UpdateOffer();
    // Ends the running offer (also after it was bought).
    void EndOffer();
    // Forgets the running offer without ending it, writing nothing: after a progress reset the
    // offer never was.
    void ForgetOffer();
    // Asks for an offer to be shown: nothing in this edition (but the developer switch).
    void TryShowOffer();
    // Whether a new offer could be shown now.
    bool IsAvailable() const;
    // Starts an offer (or shows the running one again) with its button.
    void CreateOfferInstance();
    // One more finished battle towards the next offer.
    void UpdateOfferCounter();
    // Slide the offer button out and back in, when there is one.
    void HidePopup();
    void UnhidePopup();
    void DestroyPopup();
    void CalculateOfferRewards();
    static void ResetStatics();
    // The time left as "hh:mm:ss".
    std::string FormatTimer() const;
};

}  // namespace game
