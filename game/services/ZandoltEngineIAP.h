#pragma once
// The store purchase component: registers the gem packs and special offers with the store's purchase
// client, keeps their price texts, starts offer purchases and grants what the store reports as bought
// (gems, plus the coins or experience points of an offer). This edition sells through the publisher's
// SDK instead: nothing starts the purchase client, so the component stays OFF and offer purchases
// fail with a log line. The grants below still run whenever a client reports a purchase.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/services/AbstractZandoltEngineComponent.h"
#include "game/services/IapStoreClient.h"

namespace game {

class ZandoltEngineFirebase;

class ZandoltEngineIAP : public AbstractZandoltEngineComponent {
  public:
    enum class PurchaseProcessingResult { Complete = 0, Pending = 1 };

    static constexpr const char* keyPrefsCurrency = "zandoltEngine_IapCurrency";
    static constexpr const char* keyPrefsPrice = "zandoltEngine_IapPrice";
    static constexpr const char* keyPrefsOfferPrice = "zandoltEngine_OfferPrice";

    // Per gem pack: product id, currency code, localised price, store id.
    std::vector<std::string> namesIAP;
    std::vector<std::string> currencyIAP;
    std::vector<std::string> pricesIAP;
    std::vector<std::string> skuIAP;
    // Per offer: product id, store id, localised price.
    std::vector<std::string> offerName;
    std::vector<std::string> offerSku;
    std::vector<std::string> offerPrices;
    // The product identified last.
    int indexBought = -1;
    bool isOffer = false;
    // Store ids of purchases reported while the engine was still starting up.
    std::vector<std::string> pendingProducts;
    // The fixed prices of the six gem packs, as the purchase event reports them.
    static constexpr std::array<const char*, 6> iapPrice{".99", "4.99", "9.99", "19.99", "49.99", "99.99"};
    // The fixed prices of the six offers, likewise: the event reports these, not the store's texts.
    static constexpr std::array<const char*, 6> offerPrice{"2.99",  "6.99",  "14.99",
                                                           "24.99", "69.99", "99.99"};
    engine::Ref<ZandoltEngineFirebase> zandoltEngineFirebase;

    static inline bool offersExist = false;
    // The started client, set once it reports that it has initialised.
    static inline std::shared_ptr<IapStoreClient> storeController;
    // The client Initialize starts; none in this edition.
    std::shared_ptr<IapStoreClient> storeClient;

    void OnDestroy() override;

    void Initialize(engine::Ref<ZandoltEngine> engine, const std::string& key,
                    const std::vector<std::string>& productIds, const std::vector<std::string>& storeIds,
                    bool debug, const std::vector<std::string>& offerIds,
                    const std::vector<std::string>& offerStoreIds);
    static bool IsInitialized();
    // The store's gem buttons: only the open store window's gems are refreshed.
    void PurchaseIAP(int index);
    void PurchaseOffer(int index);
    // Empty while no price is held.
    std::string GetPrice(int index, bool offer) const;
    // Empty while no offers are held.
    std::string GetOfferID(int index) const;
    void ProcessPurchase(const std::string& storeId);
    void ConfirmPendingPurchase(const std::string& storeId);
    bool ValidatePurchase(const std::string&) const { return true; }
    // Prices in cents of pack or offer 0 to 5 (0 for any other index); each drops its gem icons.
    int SetIapGems(int index);
    int SetOfferGems(int index);
    // Grants product index (an offer or a gem pack) with its analytics and purchase markers.
    void ConsumeIAP(int index, bool offer);
    // Drops n falling gems over the screen and brings the gem counters on screen up to date.
    void DropGems(int count);
    // The open store window's gem display, when a store is open.
    static void RefreshStoreGems();

    // The purchase client's callbacks.
    void OnInitializeFailed(const std::string& reason);
    PurchaseProcessingResult OnProcessPurchase(const std::string& storeId);
    void OnPurchaseFailed(const std::string& storeId, const std::string& reason);
    void OnInitialized(std::shared_ptr<IapStoreClient> controller);

    static void ResetStatics();

  private:
    // Index and kind of the product with that store id; false when it is not one of ours.
    bool IdentifyProduct(const std::string& storeId);
    void SetPrices();
    void SendPurchaseAnalytics(int index, bool offer);
    static void RaiseIapIndex(int index);
    std::vector<IapProduct> Products() const;
};

}  // namespace game
