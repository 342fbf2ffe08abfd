/*
 * Runs gem pack and offer purchases through the shop component against a store played in memory.
 * StartStore gives the component its client and then the product lists; the client answers inside
 * that call, so the component is either ready or in error when it returns. A purchase then arrives
 * as a store id, is matched to a gem pack or an offer, and shows in the player's gems, the stored
 * marker keys and the analytics lines. StartStore uses the host, so the game or the splash scene
 * must be loaded first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "RunningServicesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/campaign/economy/AnimationCrystalIAP.h"
#include "game/campaign/economy/OfferController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineGPG.h"
#include "game/services/ZandoltEngineIAP.h"

using game::IapProduct;
using game::PlayerPrefsController;
using game::ZandoltEngineIAP;

namespace {

// The phone store, played by the test: it knows the products it was started with, prices them and
// answers at once.
class FakeStore : public game::IapStoreClient, public std::enable_shared_from_this<FakeStore> {
  public:
    // The listener and the products are kept before the answer is given, because the component may
    // look products up while it handles that answer.
    void Initialize(engine::Ref<ZandoltEngineIAP> listener,
                    const std::vector<IapProduct>& products) override {
        this->listener = listener;
        known = products;
        for (size_t i = 0; i < known.size(); ++i) {
            // Prices follow the position in the list, so each product has its own: the first costs
            // "CNY 6", the second "CNY 12", the twelfth "CNY 72".
            known[i].localizedPriceString = "CNY " + std::to_string(6 * (i + 1));
            known[i].isoCurrencyCode = "CNY";
        }
        // The answer passes shared ownership of this object, which works only because the fixture
        // creates it with make_shared.
        if (!fail)
            listener->OnInitialized(shared_from_this());
        else
            listener->OnInitializeFailed("NoProductsAvailable");
    }
    // The pointer leads into the known list and is valid until another Initialize replaces that
    // list; an id that is not in it gives null.
    const IapProduct* WithStoreId(const std::string& storeId) const override {
        for (const IapProduct& p : known)
            if (p.storeId == storeId) return &p;
        return nullptr;
    }
    // Only records the request. No purchase result follows, so tests deliver one themselves
    // through the component.
    void InitiatePurchase(const std::string& storeId) override { started.push_back(storeId); }
    void ConfirmPendingPurchase(const std::string& storeId) override { confirmed.push_back(storeId); }
    void FetchAdditionalProducts(const std::vector<IapProduct>&) override {}

    // Read only while Initialize runs, so it must be set before StartStore.
    bool fail = false;
    engine::Ref<ZandoltEngineIAP> listener;
    std::vector<IapProduct> known;
    std::vector<std::string> started, confirmed;
};

class ZandoltEngineIAPTest : public starttest::RunningServicesTest {
  protected:
    ZandoltEngineIAP& Iap() { return Service<ZandoltEngineIAP>(); }
    // Starts the store's client with six gem packs and six offers.
    void StartStore() {
        ZandoltEngineIAP& iap = Iap();
        // The client goes in first, because the component's Initialize is what calls it.
        iap.storeClient = store;
        std::vector<std::string> names, skus, offerNames, offerSkus;
        // Names and ids are parallel lists, and each id ends in its index: "castra.gems.2" is gem
        // pack 2 and "castra.offer.1" is offer 1.
        for (int i = 0; i < 6; ++i) {
            names.push_back("gems" + std::to_string(i));
            skus.push_back("castra.gems." + std::to_string(i));
            offerNames.push_back("offer" + std::to_string(i));
            offerSkus.push_back("castra.offer." + std::to_string(i));
        }
        iap.Initialize(Host(), "", names, skus, true, offerNames, offerSkus);
    }
    static int Crystals() {
        return static_cast<int>(engine::FindObjectsOfType<game::AnimationCrystalIAP>().size());
    }
    // An absent key also reads as 0, so tests that must tell the two apart ask HasKey instead.
    static int Stored(const char* key) { return engine::PlayerPrefs::GetInt(key, 0); }

    std::shared_ptr<FakeStore> store = std::make_shared<FakeStore>();
};

TEST_F(ZandoltEngineIAPTest, InThisEditionTheStoreIsNeverStartedAndOffersFailWithALine) {
    StartGame();
    ZandoltEngineIAP& iap = Iap();
    iap.debugEnabled = true;
    ForgetLines();
    // StartStore was not called, so the request must stop at the component with this one line.
    iap.PurchaseOffer(0);
    // Stops the test here if the count is wrong, since the next line reads the first element.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "VYREL IAP - FAIL. Not initialized.");
    EXPECT_EQ(iap.status(), game::AbstractZandoltEngineComponent::ComponentStatus::OFF);
    EXPECT_FALSE(ZandoltEngineIAP::IsInitialized());
    EXPECT_EQ(iap.GetPrice(0, false), "");
    EXPECT_EQ(iap.GetOfferID(0), "");
}

TEST_F(ZandoltEngineIAPTest, TheFirstPurchaseOfGemPackTwoGrantsItsGemsAndEveryMarker) {
    StartGame();
    StartStore();
    // A wave other than the default shows that both analytics lines carry the current wave.
    PlayerPrefsController::playerWave(7);
    PlayerPrefsController::playerGems(10);
    ForgetLines();
    EXPECT_EQ(Iap().OnProcessPurchase("castra.gems.2"), ZandoltEngineIAP::PurchaseProcessingResult::Complete);
    Step(1);
    // The pack adds 420 gems to the 10 already held; 420 is also what puts the analytics amount in
    // the range 250-500.
    EXPECT_EQ(PlayerPrefsController::playerGems(), 430);
    EXPECT_EQ(Count("FLURRY ANALYTICS - Analitic sent: earnHard | Value names: "
                    "hardEarnSource,currentWave,amountRangeHard | Values: IAP,7,250-500"),
              1);
    EXPECT_EQ(Count("FLURRY ANALYTICS - Analitic sent: Purchase | Value names: "
                    "currentWave,iapID,iapPrice,currentScreen | Values: 7,castra.gems.2,9.99,Main Screen"),
              1);
    EXPECT_EQ(Stored("vipUser"), 1);
    EXPECT_EQ(Stored("BuyAny"), 1);
    EXPECT_EQ(Stored("Buy499"), 1);
    EXPECT_EQ(Stored("iapIndex"), 2);
    EXPECT_EQ(Crystals(), 20);
    // The purchase asks for a cloud save, which fails with nobody signed in.
    EXPECT_EQ(Host()->GetCloudStatus(), game::CloudStatus::ERROR);

    // A cheaper pack afterwards never lowers the highest index reached.
    Iap().ProcessPurchase("castra.gems.0");
    // 430 + 40 from pack zero; the gems are still granted although the stored index stays at 2.
    EXPECT_EQ(PlayerPrefsController::playerGems(), 470);
    EXPECT_EQ(Stored("iapIndex"), 2);
}

TEST_F(ZandoltEngineIAPTest, GemPackZeroFirstFormsBuyAnyButNotBuy499) {
    StartGame();
    StartStore();
    // Grants directly, without the Complete or Pending answer that OnProcessPurchase gives.
    Iap().ProcessPurchase("castra.gems.0");
    EXPECT_EQ(PlayerPrefsController::playerGems(), 40);
    EXPECT_EQ(Stored("BuyAny"), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Buy499"));
    // This shows only that the index was not raised, because a missing key would read as 0 too.
    EXPECT_EQ(Stored("iapIndex"), 0);
    Step(1);
    EXPECT_EQ(Crystals(), 10);
}

TEST_F(ZandoltEngineIAPTest, AnUnknownOrOutOfRangeProductGrantsNothing) {
    StartGame();
    StartStore();
    Iap().ProcessPurchase("castra.gems.99");
    // The six packs have indexes 0 to 5, so 6 and -1 are the nearest values outside the range on
    // either side.
    Iap().ConsumeIAP(6, false);
    Iap().ConsumeIAP(-1, false);
    EXPECT_EQ(PlayerPrefsController::playerGems(), 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("vipUser"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("BuyAny"));
}

// One kind of offer with the balances expected after it is bought; an extra that the kind does not
// grant is expected to stay at 0.
struct OfferCase {
    const char* name;
    int offerToShow;
    int gems, coins, xp;
};
// GoogleTest finds this overload by the argument's type and prints the case name in a failure
// instead of the raw bytes.
void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

class Offers : public ZandoltEngineIAPTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(Offers, AnOfferGrantsItsGemsAndTheExtraItsKindNames) {
    const OfferCase& c = GetParam();
    StartGame();
    auto* offer = engine::GameObject::Create("Offers")->AddComponent<game::OfferController>();
    // Gold and experience are both filled in for every kind, so a wrong choice by offerToShow
    // would show up as an extra balance.
    offer->offerActive = true;
    offer->offerToShow = c.offerToShow;
    offer->gemsToGive = 300;
    offer->goldToGive = 5000;
    offer->xpToGive = 9;
    StartStore();
    Iap().ProcessPurchase("castra.offer.1");
    EXPECT_EQ(PlayerPrefsController::playerGems(), c.gems);
    EXPECT_FLOAT_EQ(PlayerPrefsController::playerMoney(), static_cast<float>(c.coins));
    EXPECT_EQ(PlayerPrefsController::playerExpPoints(), c.xp);
    // Buying the offer also ends it, so it is no longer active afterwards.
    EXPECT_FALSE(offer->offerActive);
    // Offer 1 stores index 2, the same value that gem pack two leaves.
    EXPECT_EQ(Stored("iapIndex"), 2);
    EXPECT_EQ(Count("FLURRY ANALYTICS - Analitic sent: Purchase | Value names: currentWave,iapID,iapPrice,"
                    "currentScreen | Values: 0,castra.offer.1,6.99,Main Screen"),
              1);
}

// Kind 0 gives 300 gems and 5000 coins, kind 1 gives 300 gems and 9 experience, and kind 2 gives
// the gems alone.
INSTANTIATE_TEST_SUITE_P(Kinds, Offers,
                         ::testing::Values(OfferCase{"Coins", 0, 300, 5000, 0},
                                           OfferCase{"Experience", 1, 300, 0, 9},
                                           OfferCase{"GemsOnly", 2, 300, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZandoltEngineIAPTest, TheGemButtonsAndTheFallingGemsBringTheOpenStoresGemsUpToDate) {
    StartGame();
    // This local hides the fixture's fake store of the same name; here it is the open menu.
    engine::Ref<game::UIStoreMenu> store = game::UIStoreMenu::Open(0, nullptr, nullptr);
    ASSERT_TRUE(store && store->textCrystals);
    Step();
    // Changing the balance directly leaves the menu's text to be refreshed by the next call, which
    // must do so even though the store was never started.
    PlayerPrefsController::playerGems(1234);
    Iap().PurchaseIAP(0);
    EXPECT_EQ(store->textCrystals->text(), "1,234");
    PlayerPrefsController::playerGems(77);
    EXPECT_EQ(Iap().SetIapGems(0), 99);
    EXPECT_EQ(Crystals(), 10);
    // The text shows the balance of 77, not the 99 that the call returned.
    EXPECT_EQ(store->textCrystals->text(), "77");
}

TEST_F(ZandoltEngineIAPTest, PricesComeFromTheStoreAndAreKeptForTheNextStart) {
    StartGame();
    StartStore();
    ZandoltEngineIAP& iap = Iap();
    EXPECT_TRUE(ZandoltEngineIAP::IsInitialized());
    EXPECT_TRUE(ZandoltEngineIAP::offersExist);
    EXPECT_EQ(iap.GetPrice(1, false), "CNY 12");
    // Offers follow the six gem packs in the list, so offer 1 stands at position 7 and costs 6 *
    // (7 + 1) = 48. Offer 0, at position 6, costs the 42 checked below.
    EXPECT_EQ(iap.GetPrice(1, true), "CNY 48");
    EXPECT_EQ(iap.GetOfferID(3), "castra.offer.3");
    EXPECT_EQ(engine::PlayerPrefs::GetString("zandoltEngine_IapPrice_1"), "CNY 12");
    EXPECT_EQ(engine::PlayerPrefs::GetString("zandoltEngine_IapCurrency_1"), "CNY");
    EXPECT_EQ(engine::PlayerPrefs::GetString("zandoltEngine_OfferPrice_0"), "CNY 42");

    iap.PurchaseOffer(2);
    EXPECT_EQ(store->started, (std::vector<std::string>{"castra.offer.2"}));
    // Index 9 is past the six offers: the request is refused with a line and never reaches the
    // store, whose list keeps its one entry.
    iap.PurchaseOffer(9);
    EXPECT_EQ(store->started.size(), 1u);
    EXPECT_EQ(
        Count(
            "VYREL IAP - FAIL. Not purchasing product, either is not found or is not available for purchase"),
        1);
}

TEST_F(ZandoltEngineIAPTest, APurchaseReportedDuringStartUpWaitsUntilItIsConfirmed) {
    // Only the splash scene is loaded, which keeps the host initialising while the purchase
    // arrives.
    LoadSplash();
    ASSERT_TRUE(Host()->initializing);
    StartStore();
    // Pending tells the store that the purchase is not finished; the id is queued and no gems are
    // granted yet.
    EXPECT_EQ(Iap().OnProcessPurchase("castra.gems.1"), ZandoltEngineIAP::PurchaseProcessingResult::Pending);
    EXPECT_EQ(Iap().pendingProducts, (std::vector<std::string>{"castra.gems.1"}));
    EXPECT_EQ(PlayerPrefsController::playerGems(), 0);

    ASSERT_TRUE(StepUntil([] { return !Host()->initializing; }, 200));
    for (const std::string& product : Iap().pendingProducts) Iap().ConfirmPendingPurchase(product);
    // Confirming does both halves: it grants the 205 gems of pack one and tells the store that the
    // purchase is finished.
    EXPECT_EQ(PlayerPrefsController::playerGems(), 205);
    EXPECT_EQ(store->confirmed, (std::vector<std::string>{"castra.gems.1"}));
}

TEST_F(ZandoltEngineIAPTest, AStoreThatFailsToStartLeavesTheComponentInError) {
    StartGame();
    store->fail = true;
    StartStore();
    EXPECT_EQ(Iap().status(), game::AbstractZandoltEngineComponent::ComponentStatus::ERROR);
    EXPECT_FALSE(ZandoltEngineIAP::IsInitialized());
    EXPECT_EQ(Count("OnInitializeFailed InitializationFailureReason:NoProductsAvailable"), 1);
}

}  // namespace
