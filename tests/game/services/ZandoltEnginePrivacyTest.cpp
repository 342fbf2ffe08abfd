/*
 * Walks through the privacy windows by tapping buttons by name, then reads the outcome from the
 * stored acceptance, the engine's quit request and the addresses handed to the device. A hook
 * stands in for the browser during each test, so opening the policy only adds to a list. Starting
 * the game leaves acceptance stored as 1. Revoking for good stores 0 and asks to quit, while
 * accepting stores 1 and lets the game run on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunningServicesFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/PrivacyUI.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEnginePrivacy.h"
#include "game/ui/UILayersController.h"

using game::PrivacyUI;
using game::ZandoltEnginePrivacy;

namespace {

class ZandoltEnginePrivacyTest : public starttest::RunningServicesTest {
  protected:
    void SetUp() override {
        RunningServicesTest::SetUp();
        engine::Device::SetOpenUrlHook([this](const std::string& url) { opened.push_back(url); });
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it must go before the object does;
        // otherwise a later request would call into a destroyed test.
        engine::Device::SetOpenUrlHook({});
        RunningServicesTest::TearDown();
    }
    ZandoltEnginePrivacy& Privacy() { return Service<ZandoltEnginePrivacy>(); }
    static PrivacyUI* Window() {
        auto windows = engine::FindObjectsOfType<PrivacyUI>();
        return windows.empty() ? nullptr : windows.front();
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the name is added
    // to the failure message.
    void Tap(const char* name) {
        engine::GameObject* button = engine::GameObject::Find(name);
        ASSERT_NE(button, nullptr) << name;
        TapOn(*button);
        Step(2);
    }
    // The default of -1 keeps "never stored" apart from 0, which means revoked.
    static int Stored() { return engine::PlayerPrefs::GetInt(ZandoltEnginePrivacy::keyAcceptance, -1); }

    std::vector<std::string> opened;
};

TEST_F(ZandoltEnginePrivacyTest, ThePostAgreementWindowOpensThePolicyAndRevokesOnlyForGood) {
    StartGame();
    Privacy().ShowPostAgreement();
    Step(2);
    PrivacyUI* window = Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->windowInfo);
    EXPECT_FALSE(window->windowInfo->activeSelf());

    Tap("ButtonPolicy");
    EXPECT_EQ(opened, (std::vector<std::string>{Privacy().webPrivacyPolicy}));

    // Revoking first explains; backing out changes nothing.
    Tap("ButtonRevoke");
    EXPECT_TRUE(window->windowInfo->activeSelf());
    Tap("ButtonCloseInfo");
    EXPECT_FALSE(window->windowInfo->activeSelf());
    EXPECT_EQ(Stored(), 1);
    EXPECT_FALSE(engine::Engine::Get().quitRequested());

    Tap("ButtonRevoke");
    Tap("ButtonRevokeDefinitive");
    EXPECT_EQ(Stored(), 0);
    EXPECT_TRUE(engine::Engine::Get().quitRequested());
}

TEST_F(ZandoltEnginePrivacyTest, TheAgreementWindowFormsItsRequestAndAcceptingClosesIt) {
    StartGame();
    ForgetLines();
    // Acceptance is withdrawn first, so the 1 read at the end must come from the accept button and
    // not from the start.
    Privacy().ChangeAcceptance(false);
    Privacy().ShowAgreement();
    Step(2);
    EXPECT_EQ(Count("FLURRY ANALYTICS - Analitic sent: gdprRequest"), 1);
    ASSERT_NE(Window(), nullptr);
    // Refusing only opens the explanation; the window stays until the player accepts.
    Tap("ButtonDoNotAccept");
    EXPECT_TRUE(Window()->windowInfo->activeSelf());
    Tap("ButtonCloseInfo");

    Tap("ButtonAccept");
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(Count("FLURRY ANALYTICS - Analitic sent: gdprAccepted"), 1);
    // The game is already running: start-up is not run again.
    EXPECT_EQ(Count("ZANDOLT ENGINE - Start-up already done; the components are not initialised again"), 1);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_FALSE(engine::Engine::Get().quitRequested());
}

TEST_F(ZandoltEnginePrivacyTest, APolicyAddressThatIsNotHttpsIsRefusedWithAnErrorLine) {
    StartGame();
    Privacy().webPrivacyPolicy = "http://www.example.com/castra/privacy";
    ForgetLines();
    Privacy().ShowPrivacyPolicy();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Count("PRIVACY - The privacy policy address is not https and is not opened: "
                    "http://www.example.com/castra/privacy"),
              1);
}

}  // namespace
