/*
 * Connects the store client to the player state: it offers the products, tracks their prices and
 * grants what was bought. Initialize fills the id lists and hands them to the client;
 * OnInitialized then keeps the controller that the price lookups and offer purchases need. A
 * finished purchase comes in by store id through OnProcessPurchase, is turned into a list index by
 * IdentifyProduct and is granted by ConsumeIAP, which also reports it, drops the gem icons and
 * asks for a cloud save. Names, store ids and prices are parallel lists, so one index must mean
 * the same product in each of them.
 */
#include "game/services/ZandoltEngineIAP.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/MainController.h"
#include "game/battle/UIController.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/campaign/economy/AnimationCrystalIAP.h"
#include "game/campaign/economy/OfferController.h"
#include "game/campaign/map/UIMapController.h"
#include "game/data/BalanceMath.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/AnaliticConstants.h"
#include "game/services/ServiceRegistration.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineFirebase.h"

namespace game {

namespace {

// Highest pack index reached so far; RaiseIapIndex writes it and never lowers it.
constexpr const char* kIapIndexKey = "iapIndex";
constexpr int kPricedProducts = 6;
// Indexed like the gem packs; SetIapGems returns these amounts and 0 for an index outside the
// table.
constexpr std::array<int, kPricedProducts> kIapCents{99, 499, 999, 1999, 4999, 9999};
constexpr std::array<int, kPricedProducts> kOfferCents{299, 699, 1499, 2499, 6999, 9999};

// An index outside the list gives an empty string, so callers can pass an unchecked index or use
// lists of different lengths.
std::string Entry(const std::vector<std::string>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)]
                                                               : std::string();
}

// One preference key per list position: the prefix, an underscore and the index, so position 2
// ends in "_2". Reordering the product list would pair stored prices with other products.
std::string Key(const char* prefix, size_t index) {
    return std::string(prefix) + "_" + std::to_string(index);
}

// Gem icons of a purchase: more for the dearer products.
int GemIconsOf(int index) {
    // Index 0 gives 10 icons and index 5 gives 35; an index without a price gives a single icon.
    return index >= 0 && index < kPricedProducts ? index * 5 + 10 : 1;
}

}  // namespace

void ZandoltEngineIAP::OnDestroy() {
    RemoveServiceComponent(*this);
}

// Ends in ERROR at once without a store client; otherwise the status stays INITIALIZING until
// OnInitialized or OnInitializeFailed is called.
void ZandoltEngineIAP::Initialize(engine::Ref<ZandoltEngine> engine, const std::string&,
                                  const std::vector<std::string>& productIds,
                                  const std::vector<std::string>& storeIds, bool debug,
                                  const std::vector<std::string>& offerIds,
                                  const std::vector<std::string>& offerStoreIds) {
    // A repeated call is ignored while an answer is pending or a controller is held. After a
    // failure neither is true, so a new attempt can start.
    if (IsInitialized() || status() == ComponentStatus::INITIALIZING) return;
    SetStatus(ComponentStatus::INITIALIZING);
    zandoltEngine = engine;
    namesIAP = productIds;
    skuIAP = storeIds;
    offerName = offerIds;
    offerSku = offerStoreIds;
    debugEnabled = debug;
    TryLogDebugInfo("VYREL IAP - Initializing");
    TryLogDebugInfo("VYREL IAP - Setting default prices");
    // Sized to the names up front so that each index is valid; a product without a stored price
    // keeps an empty text.
    currencyIAP.assign(namesIAP.size(), std::string());
    pricesIAP.assign(namesIAP.size(), std::string());
    for (size_t i = 0; i < namesIAP.size(); ++i) {
        // The price key alone decides, because SetPrices writes the currency together with the
        // price. These stored values let GetPrice answer for packs before the store does, or when
        // it never does.
        if (!engine::PlayerPrefs::HasKey(Key(keyPrefsPrice, i))) continue;
        currencyIAP[i] = engine::PlayerPrefs::GetString(Key(keyPrefsCurrency, i));
        pricesIAP[i] = engine::PlayerPrefs::GetString(Key(keyPrefsPrice, i));
    }
    // Must come before the client starts, since a purchase it delivers at once may be queued here
    // and would be lost by a later clear.
    pendingProducts.clear();
    RegisterServiceComponent(*this);
    zandoltEngineFirebase = ZandoltInjector::the().InjectInstance<ZandoltEngineFirebase>();
    if (!storeClient) {
        TryLogDebugError("VYREL IAP - No store purchase client in this build");
        SetStatus(ComponentStatus::ERROR);
        return;
    }
    // The client may answer at once: everything it reads is in place by now.
    storeClient->Initialize(engine::Ref<ZandoltEngineIAP>(this), Products());
}

// Packs come first, then offers, each paired by index up to the shorter of its two lists: six
// names with five store ids give five products. An entry is skipped only when both its id and
// store id are already listed.
std::vector<IapProduct> ZandoltEngineIAP::Products() const {
    std::vector<IapProduct> products;
    auto add = [&products](const std::string& id, const std::string& storeId) {
        const bool known = std::any_of(products.begin(), products.end(), [&](const IapProduct& p) {
            return p.id == id && p.storeId == storeId;
        });
        if (!known) products.push_back({id, storeId, "", "", true});
    };
    for (size_t i = 0; i < namesIAP.size() && i < skuIAP.size(); ++i) add(namesIAP[i], skuIAP[i]);
    for (size_t i = 0; i < offerName.size() && i < offerSku.size(); ++i) add(offerName[i], offerSku[i]);
    return products;
}

// Tests the controller, not the component status.
bool ZandoltEngineIAP::IsInitialized() {
    return storeController != nullptr;
}

void ZandoltEngineIAP::OnInitializeFailed(const std::string& reason) {
    TryLogDebugError("OnInitializeFailed InitializationFailureReason:" + reason);
    SetStatus(ComponentStatus::ERROR);
}

void ZandoltEngineIAP::OnInitialized(std::shared_ptr<IapStoreClient> controller) {
    TryLogDebugInfo("OnInitialized: PASS");
    // Kept before SetPrices runs, which looks up its products through this controller.
    storeController = std::move(controller);
    SetStatus(ComponentStatus::INITIALIZED);
    SetPrices();
}

// Replaces the prices from the last session with the store's current ones. All lists are blanked
// first, so a product the store does not return shows no price now, while its stored preference
// stays for the next start.
void ZandoltEngineIAP::SetPrices() {
    TryLogDebugInfo("VYREL IAP - Setting prices");
    currencyIAP.assign(namesIAP.size(), std::string());
    pricesIAP.assign(namesIAP.size(), std::string());
    offerPrices.assign(offerName.size(), std::string());
    if (!storeController || Products().empty()) return;
    for (size_t i = 0; i < namesIAP.size(); ++i) {
        const IapProduct* product = storeController->WithStoreId(Entry(skuIAP, static_cast<int>(i)));
        if (!product) continue;
        currencyIAP[i] = product->isoCurrencyCode;
        pricesIAP[i] = product->localizedPriceString;
        engine::PlayerPrefs::SetString(Key(keyPrefsCurrency, i), currencyIAP[i]);
        engine::PlayerPrefs::SetString(Key(keyPrefsPrice, i), pricesIAP[i]);
    }
    for (size_t i = 0; i < offerName.size(); ++i) {
        const IapProduct* product = storeController->WithStoreId(Entry(offerSku, static_cast<int>(i)));
        if (!product) continue;
        offerPrices[i] = product->localizedPriceString;
        engine::PlayerPrefs::SetString(Key(keyPrefsOfferPrice, i), offerPrices[i]);
        // One offer known to the store is enough; only ResetStatics clears this again.
        offersExist = true;
    }
}

// Returns Complete when the purchase was handled here, and Pending when it was only queued. A
// queued one is finished by ConfirmPendingPurchase, which grants it and then tells the store.
ZandoltEngineIAP::PurchaseProcessingResult ZandoltEngineIAP::OnProcessPurchase(const std::string& storeId) {
    const ZandoltEngine* host = zandoltEngine.get();
    if (host && host->initializing) {
        // Granted by the main scene's start, once the player state is loaded.
        pendingProducts.push_back(storeId);
        return PurchaseProcessingResult::Pending;
    }
    ProcessPurchase(storeId);
    return PurchaseProcessingResult::Complete;
}

void ZandoltEngineIAP::OnPurchaseFailed(const std::string& storeId, const std::string& reason) {
    TryLogDebugError("OnPurchaseFailed: FAIL. Product: '" + storeId + "', PurchaseFailureReason: " + reason);
}

// Leaves its result in indexBought and isOffer, which keep their earlier values when the id is
// unknown. The second loop runs even after a match in the first: an id at 2 among the packs and 0
// among the offers ends as offer 0.
bool ZandoltEngineIAP::IdentifyProduct(const std::string& storeId) {
    bool found = false;
    for (size_t i = 0; i < skuIAP.size(); ++i) {
        if (skuIAP[i] != storeId) continue;
        indexBought = static_cast<int>(i);
        isOffer = false;
        found = true;
        break;
    }
    // An id in both lists counts as an offer.
    for (size_t i = 0; i < offerSku.size(); ++i) {
        if (offerSku[i] != storeId) continue;
        indexBought = static_cast<int>(i);
        isOffer = true;
        found = true;
        break;
    }
    if (!found) TryLogDebugError("VYREL IAP - Unknown product, nothing granted: " + storeId);
    return found;
}

void ZandoltEngineIAP::ProcessPurchase(const std::string& storeId) {
    // The check matters: after an unknown id, indexBought still describes the previous purchase,
    // which would be granted again.
    if (IdentifyProduct(storeId)) ConsumeIAP(indexBought, isOffer);
}

void ZandoltEngineIAP::ConfirmPendingPurchase(const std::string& storeId) {
    // Granted before it is confirmed, so an interruption in between cannot leave a confirmed
    // purchase without its reward.
    ProcessPurchase(storeId);
    if (storeController) storeController->ConfirmPendingPurchase(storeId);
}

void ZandoltEngineIAP::PurchaseIAP(int) {
    // The purchases this edition sells go through the publisher; the store's gem buttons only
    // bring its gem display up to date.
    RefreshStoreGems();
}

void ZandoltEngineIAP::RefreshStoreGems() {
    if (engine::Ref<UIStoreMenu> store = ZandoltInjector::the().InjectInstance<UIStoreMenu>())
        store->UpdateGemsUI();
}

void ZandoltEngineIAP::PurchaseOffer(int index) {
    if (!IsInitialized()) {
        TryLogDebugError("VYREL IAP - FAIL. Not initialized.");
        return;
    }
    const IapProduct* product = storeController->WithStoreId(Entry(offerSku, index));
    if (product && product->availableToPurchase) {
        TryLogDebugInfo("Purchasing product asychronously: '" + product->id + "'");
        // Only starts the purchase; nothing is granted until the store reports it to
        // OnProcessPurchase.
        storeController->InitiatePurchase(product->storeId);
    } else {
        TryLogDebugError(
            "VYREL IAP - FAIL. Not purchasing product, either is not found or is not available for purchase");
    }
}

std::string ZandoltEngineIAP::GetPrice(int index, bool offer) const {
    return Entry(offer ? offerPrices : pricesIAP, index);
}

// Gives the offer's store id, not its entry in offerName.
std::string ZandoltEngineIAP::GetOfferID(int index) const {
    return Entry(offerSku, index);
}

// Plays the gem drop and returns the amount without granting anything: index 2 drops 20 icons and
// returns 999.
int ZandoltEngineIAP::SetIapGems(int index) {
    DropGems(GemIconsOf(index));
    return index >= 0 && index < kPricedProducts ? kIapCents[static_cast<size_t>(index)] : 0;
}

int ZandoltEngineIAP::SetOfferGems(int index) {
    DropGems(GemIconsOf(index));
    return index >= 0 && index < kPricedProducts ? kOfferCents[static_cast<size_t>(index)] : 0;
}

// Changes the balances first and only then reports and drops gems, because the drop redraws the
// counters from the new state. A missing offer controller or a bad pack index returns before
// anything is changed, including the first-purchase flags.
void ZandoltEngineIAP::ConsumeIAP(int index, bool offer) {
    engine::Ref<OfferController> offerController = ZandoltInjector::the().InjectInstance<OfferController>();
    TryLogDebugInfo("VYREL IAP - Consuming IAP index: " + std::to_string(index));
    ZandoltEngineFirebase* analytics = zandoltEngineFirebase.get();
    auto earnHard = [analytics](int gems) {
        if (analytics)
            analytics->SendCustomAnalitic(
                AnaliticConstants::earnHard,
                {AnaliticConstants::hardEarnSource, AnaliticConstants::currentWave,
                 AnaliticConstants::amountRangeHard},
                {AnaliticConstants::hardEarnSourceIAP, std::to_string(PlayerPrefsController::playerWave()),
                 AnaliticConstants::GetRangeHard(static_cast<float>(gems))});
    };
    if (offer) {
        OfferController* current = offerController.get();
        if (!current) {
            // The offer's contents live in the offer controller; without it there is nothing to grant.
            engine::Log::Error("VYREL IAP - No offer controller: the offer " + std::to_string(index) +
                               " is not granted");
            return;
        }
        // Added in 64 bits and then clamped, so a balance near the int limit stops there instead
        // of overflowing.
        PlayerPrefsController::playerGems(
            ClampToInt(static_cast<std::int64_t>(PlayerPrefsController::playerGems()) + current->gemsToGive));
        earnHard(current->gemsToGive);
        PlayerPrefsController::vipUser(true);
        // Every offer gives gems and the VIP flag; 1 adds experience, 0 adds money, and other
        // values add nothing more.
        if (current->offerToShow == 1) {
            PlayerPrefsController::playerExpPoints(ClampToInt(
                static_cast<std::int64_t>(PlayerPrefsController::playerExpPoints()) + current->xpToGive));
        } else if (current->offerToShow == 0) {
            PlayerPrefsController::playerMoney(PlayerPrefsController::playerMoney() +
                                               static_cast<float>(current->goldToGive));
        }
        SendPurchaseAnalytics(index, true);
        // Ended only after all its amounts have been read.
        current->EndOffer();
        // An offer counts as one pack higher: with six rewards, offers 0 to 4 raise the index to 1
        // to 5, and offer 5 leaves it alone.
        if (index < static_cast<int>(ConfigPrefsController::iapReward.size()) - 1) RaiseIapIndex(index + 1);
    } else {
        if (index < 0 || index >= static_cast<int>(ConfigPrefsController::iapReward.size())) {
            engine::Log::Error("VYREL IAP - No gem pack " + std::to_string(index) + "; nothing granted");
            return;
        }
        const int gems = ConfigPrefsController::iapReward[static_cast<size_t>(index)];
        PlayerPrefsController::playerGems(
            ClampToInt(static_cast<std::int64_t>(PlayerPrefsController::playerGems()) + gems));
        earnHard(gems);
        PlayerPrefsController::vipUser(true);
        RaiseIapIndex(index);
        SendPurchaseAnalytics(index, false);
    }
    // Reported once per installation's preferences; the flag is set even when no analytics
    // component is there to send it.
    if (engine::PlayerPrefs::GetInt(ZandoltEngineFirebase::buyAnyKey, 0) == 0) {
        if (analytics) analytics->SendNamedAnalitic(ZandoltEngineFirebase::promo06);
        engine::PlayerPrefs::SetInt(ZandoltEngineFirebase::buyAnyKey, 1);
    }
    // Also a one-time report, but index 0 of either list does not trigger it and leaves the flag
    // unset for a later purchase.
    if (engine::PlayerPrefs::GetInt(ZandoltEngineFirebase::buy499Key, 0) == 0 && index > 0) {
        if (analytics) analytics->SendNamedAnalitic(ZandoltEngineFirebase::promo07);
        engine::PlayerPrefs::SetInt(ZandoltEngineFirebase::buy499Key, 1);
    }
    if (ZandoltEngine* host = zandoltEngine ? zandoltEngine.get()
                                            : ZandoltInjector::the().InjectInstance<ZandoltEngine>().get())
        host->CloudSaveGame();
}

// Also drops the gem icons, with or without analytics, so the new balance must be set before this
// is called.
void ZandoltEngineIAP::SendPurchaseAnalytics(int index, bool offer) {
    const std::string id = Entry(offer ? offerSku : skuIAP, index);
    const bool priced = index >= 0 && index < kPricedProducts;
    const std::string price =
        priced ? (offer ? offerPrice : iapPrice)[static_cast<size_t>(index)] : std::string();
    DropGems(GemIconsOf(index));
    if (ZandoltEngineFirebase* analytics = zandoltEngineFirebase.get())
        analytics->SendCustomAnalitic(AnaliticConstants::Purchase,
                                      {AnaliticConstants::currentWave, AnaliticConstants::iapID,
                                       AnaliticConstants::iapPrice, AnaliticConstants::currentScreen},
                                      {std::to_string(PlayerPrefsController::playerWave()), id, price,
                                       AnaliticConstants::GetScreenName(MainController::worldScreen)});
}

void ZandoltEngineIAP::RaiseIapIndex(int index) {
    // With 3 stored, a call with 1 changes nothing and a call with 5 stores 5; the save below runs
    // in both cases.
    if (engine::PlayerPrefs::GetInt(kIapIndexKey, 0) < index)
        engine::PlayerPrefs::SetInt(kIapIndexKey, index);
    engine::PlayerPrefs::Save();
}

void ZandoltEngineIAP::DropGems(int count) {
    for (int i = 0; i < count; ++i) engine::InstantiatePath(AnimationCrystalIAP::CRYSTAL_PATH);
    // The falling gems land on counters that already show the new amount.
    RefreshStoreGems();
    // Only the active scene's own display is refreshed; in other scenes the store menu's counter
    // is the only one updated.
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    if (scene == "MainScene") {
        if (engine::Ref<UIController> display = ZandoltInjector::the().InjectInstance<UIController>()) {
            display->UpdateUIGems(false);
            display->UpdateUIUpgrade();
        }
    } else if (scene == "MapScene") {
        if (engine::Ref<UIMapController> map = ZandoltInjector::the().InjectInstance<UIMapController>()) {
            map->UpdateUIGems(false);
            map->UpdateTopStats();
        }
    }
}

// Clears what outlives a single component; without the controller, IsInitialized is false again.
void ZandoltEngineIAP::ResetStatics() {
    offersExist = false;
    storeController.reset();
}

}  // namespace game
