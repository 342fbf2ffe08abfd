/*
 * Calls the social component's link actions and compares, in order, the addresses that reach a
 * hook standing in for the browser. Page addresses come from the configuration, while store
 * addresses are built from the application identifier and the company id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunningServicesFixture.h"
#include "engine/platform/Device.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineConfiguration.h"
#include "game/services/ZandoltEngineSocial.h"

using Status = game::AbstractZandoltEngineComponent::ComponentStatus;

namespace {

class ZandoltEngineSocialTest : public starttest::RunningServicesTest {
  protected:
    void SetUp() override {
        RunningServicesTest::SetUp();
        engine::Device::SetOpenUrlHook([this](const std::string& url) { opened.push_back(url); });
    }
    void TearDown() override {
        // Removed before the fixture is destroyed, because the hook writes into this object's
        // list.
        engine::Device::SetOpenUrlHook({});
        RunningServicesTest::TearDown();
    }
    std::vector<std::string> opened;
};

TEST_F(ZandoltEngineSocialTest, TheLinksOpenTheStoreAndTheConfiguredPages) {
    // The pages are set in the start callback, so they are in place before the component is used.
    StartGame([](game::ZandoltEngine&, game::ZandoltEngineConfiguration& config) {
        config.facebookPage = "https://social.example.com/castra";
        config.webPage = "http://www.example.com/castra";
    });
    engine::Device::SetApplicationIdentifier("com.example.castra");
    game::ZandoltEngineSocial& social = *Host()->zandoltEngineSocial;
    EXPECT_EQ(social.status(), Status::INITIALIZED);
    social.RateApp();
    social.MoreGames();
    social.FacebookPage();
    social.ShareAllMedia();
    // A plain http page is not handed to the browser.
    social.WebPage();
    // Five calls leave three addresses: ShareAllMedia opens nothing and the plain http page is
    // held back. Comparing the whole list also fixes the order.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.castra",
                                                "https://play.google.com/store/apps/developer?id=" +
                                                    Host()->zandoltEngineConfiguration->googlePlayCompanyID,
                                                "https://social.example.com/castra"}));
}

}  // namespace
