#pragma once
// The phone store's purchase client as the purchase component sees it: started with the products to
// sell, it answers through the component's callbacks (initialised or failed, a purchase to process, a
// failed purchase). No store is attached to this edition; tests give the component a fake one.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace game {

class ZandoltEngineIAP;

struct IapProduct {
    std::string id;       // the game's product id
    std::string storeId;  // the store's id
    // Filled by the store once it has started.
    std::string localizedPriceString;
    std::string isoCurrencyCode;
    bool availableToPurchase = true;
};

class IapStoreClient {
  public:
    virtual ~IapStoreClient() = default;
    // Registers the consumable products; the answer comes through the listener's callbacks.
    virtual void Initialize(engine::Ref<ZandoltEngineIAP> listener,
                            const std::vector<IapProduct>& products) = 0;
    // The product with that store id as the store knows it; null when it does not.
    virtual const IapProduct* WithStoreId(const std::string& storeId) const = 0;
    virtual void InitiatePurchase(const std::string& storeId) = 0;
    // Tells the store that a purchase reported as pending has been granted.
    virtual void ConfirmPendingPurchase(const std::string& storeId) = 0;
    virtual void FetchAdditionalProducts(const std::vector<IapProduct>& products) = 0;
};

}  // namespace game
