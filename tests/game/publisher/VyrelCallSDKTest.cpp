#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerPrefsController.h"
#include "game/publisher/CallAdsMgr.h"
#include "game/publisher/DesktopVyrPlugin.h"
#include "game/publisher/DialogManager.h"
#include "game/publisher/InitManager.h"
#include "game/publisher/MaskManager.h"
#include "game/publisher/VyrelCallSDK.h"
#include "support/GameTest.h"

using game::VyrelCallSDK;

namespace {

// The publisher's SDK as a test sees it: every call recorded, state answers chosen per id.
class PublisherSdk : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Log::SetEchoToStderr(false);
        listener_ = engine::Log::AddListener([this](const engine::LogMessage& m) { log.push_back(m.text); });
        LoadScene("Edition", [] {
            game::DialogManager::Create();
            game::MaskManager::Create();
            game::CallAdsMgr::Create();
        });
        Step();  // the queue registers at its start
        log.clear();
    }
    void TearDown() override {
        engine::Log::RemoveListener(listener_);
        engine::Log::SetEchoToStderr(true);
        GameTest::TearDown();
    }
    void RegisterSdk() {
        engine::JavaClass sdk;
        sdk["VyrCallIOS"] = [this](const std::vector<std::string>& a) -> std::optional<std::string> {
            fired.push_back(a.at(0) + " " + a.at(1) + " " + a.at(2));
            return std::nullopt;
        };
        sdk["VyrCallIOSBackString"] =
            [this](const std::vector<std::string>& a) -> std::optional<std::string> {
            auto it = states.find(a.at(0));
            return it == states.end() ? "1" : it->second;
        };
        sdk["getGameProgress"] = [this](const std::vector<std::string>& a) -> std::optional<std::string> {
            progress.push_back(a.at(0));
            return std::nullopt;
        };
        engine::JavaBridge::RegisterClass(VyrelCallSDK::SDK_JAVA_CLASS, std::move(sdk));
    }
    void Answer(const std::string& message) {
        engine::JavaBridge::SendMessage("VyrelCallSDK", "SDKCallVyr", message);
        Step();
    }
    static VyrelCallSDK& Sdk() { return *VyrelCallSDK::Instance(); }
    static std::string Toast() {
        game::DialogManager* toast = game::DialogManager::_Instance.get();
        return toast->dialog->activeSelf() ? toast->infoText->text() : std::string();
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : log) n += l == line ? 1 : 0;
        return n;
    }

    std::map<std::string, std::string> states;
    std::vector<std::string> fired, progress, log;

  private:
    int listener_ = 0;
};

// A window that offers a reward for a video.
class RewardWindow : public engine::Behaviour {
  public:
    void Reward() { ++rewards; }
    int rewards = 0;
};

RewardWindow* OpenWindow() {
    return engine::GameObject::Create("Window")->AddComponent<RewardWindow>();
}

VyrelCallSDK::Action RewardOf(RewardWindow* window) {
    return VyrelCallSDK::Action::Bind(window, &RewardWindow::Reward);
}

TEST_F(PublisherSdk, ARewardedVideoPaysOnceWhenItsAnswerArrives) {
    RegisterSdk();
    RewardWindow* window = OpenWindow();
    Sdk().UniversalAds("61", RewardOf(window));
    EXPECT_EQ(fired, (std::vector<std::string>{"50 strNull strNull"}));
    Step(3);
    EXPECT_EQ(window->rewards, 0);
    Answer("50|1");
    EXPECT_EQ(window->rewards, 1);
    // The SDK repeating its answer pays nothing more.
    Answer("50|1");
    EXPECT_EQ(window->rewards, 1);
    EXPECT_EQ(Count("SDK answer 50 ignored: no reward is waiting"), 1);
}

TEST_F(PublisherSdk, WithoutAVideoTheNoticeShowsAndTheRewardIsDropped) {
    RegisterSdk();
    states["50"] = "0,5";
    RewardWindow* window = OpenWindow();
    Sdk().UniversalAds("62", RewardOf(window));
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(Toast(), "暂无广告");
    Answer("50");
    EXPECT_EQ(window->rewards, 0);
    Step(2 * 30 + 1);  // the toast hides after 2 s
    EXPECT_EQ(Toast(), "");
}

TEST_F(PublisherSdk, ALaterRequestReplacesTheRewardAndAClosedWindowIsNotPaid) {
    RegisterSdk();
    RewardWindow* first = OpenWindow();
    RewardWindow* second = OpenWindow();
    Sdk().UniversalAds("57", RewardOf(first));
    Sdk().UniversalAds("58", RewardOf(second));
    Answer("50");
    EXPECT_EQ(first->rewards, 0);
    EXPECT_EQ(second->rewards, 1);

    Sdk().UniversalAds("59", RewardOf(first));
    engine::Destroy(&first->gameObject());
    Step();
    Answer("50");  // runs on nothing destroyed
    EXPECT_EQ(Count("SDK answer 50: the reward's object is gone"), 1);
}

TEST_F(PublisherSdk, TheDesktopSdkPlaysAVideoAndAnswersByItself) {
    game::DesktopVyrPlugin::Register();
    RewardWindow* window = OpenWindow();
    Sdk().UniversalAds("63", RewardOf(window));
    Step(static_cast<int>(game::DesktopVyrPlugin::kVideoSeconds * 30) - 2);
    EXPECT_EQ(window->rewards, 0);
    Step(4);
    EXPECT_EQ(window->rewards, 1);
    EXPECT_EQ(Count("VyrPlugin (desktop) VyrCallIOS(50, strNull, strNull)"), 1);
}

TEST_F(PublisherSdk, WithoutTheJavaClassEveryStateIsAvailableAndNothingIsSent) {
    EXPECT_EQ(VyrelCallSDK::VyrCallSDKReturnString("114"), (std::vector<std::string>{"1"}));
    VyrelCallSDK::VyrCallSDK("500");
    EXPECT_EQ(Count("not find java classcom.kolvarine.sdk.VyrPlugin"), 2);
    EXPECT_EQ(Count("500         检查"), 1);
    EXPECT_EQ(Count("500:"), 1);
}

TEST_F(PublisherSdk, ArgumentsGoOutAsTwoTexts) {
    RegisterSdk();
    VyrelCallSDK::VyrCallSDK("902", {});
    VyrelCallSDK::VyrCallSDK("902", {"a"});
    VyrelCallSDK::VyrCallSDK("902", {"a", "b"});
    VyrelCallSDK::VyrCallSDK("902", {"a", "b", "c"});
    EXPECT_EQ(fired, (std::vector<std::string>{"902 strNull strNull", "902 a strNull", "902 a b",
                                               "902 strNull strNull"}));
    EXPECT_EQ(Count("902:a,b,c,"), 1);
    EXPECT_EQ(VyrelCallSDK::VyrCallSDKReturnString("100"), (std::vector<std::string>{"1"}));
    states["100"] = "2,400-000,x";
    EXPECT_EQ(VyrelCallSDK::VyrCallSDKReturnString("100"), (std::vector<std::string>{"2", "400-000", "x"}));
}

TEST_F(PublisherSdk, PurchasedGemPacksArePaidAndSavedAtOnce) {
    RegisterSdk();
    struct {
        const char* answer;
        int gems;
    } packs[] = {{"0|a", 40}, {"1|whatever", 205}, {"2", 420}, {"3|", 860}, {"4|x|y", 2200}, {"5|0", 4500}};
    int total = 0;
    for (auto& p : packs) {
        Answer(p.answer);
        total += p.gems;
        EXPECT_EQ(game::PlayerPrefsController::playerGems(), total) << p.answer;
        EXPECT_EQ(Toast(), "Purchase Complete");
    }
    // On disk, not only in memory: a crash now would lose nothing.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::OpenDefault();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerGems"), total);

    // The caller's purchase action replaces the toast and stays for the next purchase.
    RewardWindow* store = OpenWindow();
    Sdk().BuyAction = RewardOf(store);
    game::DialogManager::_Instance->DelayHide();
    Answer("0");
    Answer("0");
    EXPECT_EQ(store->rewards, 2);
    EXPECT_EQ(Toast(), "");
}

TEST_F(PublisherSdk, AnswersThatAreNotAnIdChangeNothing) {
    RegisterSdk();
    for (const char* answer : {"", "abc|1", "99999999999|1", "|5", "1.5|0", "-1", "7777"}) {
        Answer(answer);
        EXPECT_EQ(game::PlayerPrefsController::playerGems(), 0) << answer;
        EXPECT_EQ(Toast(), "") << answer;
    }
    EXPECT_EQ(Count("SDK answer refused, its id is not a number: abc|1"), 1);
    EXPECT_EQ(Count("SDK answer refused, its id is not a number: 99999999999|1"), 1);
}

TEST_F(PublisherSdk, AHugeOrMultiLineMessageIsLoggedCutOnOneLine) {
    RegisterSdk();
    const std::string huge = "x\nforged line|" + std::string(1 << 20, 'y');
    Answer(huge);
    Answer("1\r\n|" + std::string(1 << 20, 'z'));
    EXPECT_EQ(game::PlayerPrefsController::playerGems(), 0);
    ASSERT_FALSE(log.empty());
    for (const std::string& line : log) {
        EXPECT_LT(line.size(), 400u);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
    EXPECT_EQ(Count("SDK answer refused, its id is not a number: x\\nforged line|" + std::string(241, 'y') +
                    "... (1048590 bytes)"),
              1);
}

TEST_F(PublisherSdk, InterstitialsFireOnlyWhenAvailable) {
    RegisterSdk();
    Sdk().GameSuccesed();
    Sdk().FaileGame();
    EXPECT_EQ(fired, (std::vector<std::string>{"114 strNull strNull", "131 strNull strNull"}));
    EXPECT_EQ(Count("插屏游戏失败"), 2);
    EXPECT_EQ(Count(">>>>>>>>>>>>>>>>"), 2);
    fired.clear();
    states["114"] = "3";
    states["131"] = "0";
    Sdk().GameSuccesed();
    Sdk().FaileGame();
    EXPECT_TRUE(fired.empty());
}

TEST_F(PublisherSdk, TheQueueHandsOverTheNewestIdOnePerFrame) {
    RegisterSdk();
    states["121"] = "0";
    for (const char* id : {"122", "121", "123"}) game::CallAdsMgr::AddId(id);
    Step();
    EXPECT_EQ(fired, (std::vector<std::string>{"123 strNull strNull"}));
    Step();  // "121" is not available: dropped, and the frame is used
    EXPECT_EQ(fired.size(), 1u);
    Step();
    EXPECT_EQ(fired, (std::vector<std::string>{"123 strNull strNull", "122 strNull strNull"}));
    Step();
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_TRUE(game::CallAdsMgr::_Instance->stackAdsId.empty());
}

TEST_F(PublisherSdk, ASecondQueueStaysInert) {
    RegisterSdk();
    game::CallAdsMgr* first = game::CallAdsMgr::_Instance.get();
    LoadScene("Again", [] { game::CallAdsMgr::Create(); });
    EXPECT_EQ(game::CallAdsMgr::_Instance.get(), first);
    game::CallAdsMgr::AddId("120");
    Step();
    EXPECT_EQ(fired, (std::vector<std::string>{"120 strNull strNull"}));
}

TEST_F(PublisherSdk, StartUpLoadsTheNextSceneOnceWhateverTheAnswers) {
    RegisterSdk();
    int nextLoads = 0;
    engine::SceneManager::RegisterScene(
        "Start", [] { engine::GameObject::Create("InitManager")->AddComponent<game::InitManager>(); });
    engine::SceneManager::RegisterScene("Next", [] {});
    engine::SceneManager::SetBuildList({"Start", "Next"});
    engine::SceneManager::AddSceneLoadedListener(
        [&](const engine::Scene& s) { nextLoads += s.name == "Next"; });
    engine::SceneManager::LoadScene(0);
    Step(2);
    EXPECT_EQ(fired.back(), "800 strNull strNull");
    EXPECT_EQ(progress, (std::vector<std::string>{"Scene_Stage_JianKuang"}));

    Answer("801");  // success: the next scene after 1 s
    EXPECT_TRUE(Sdk().isInitSucced);
    EXPECT_EQ(fired.back(), "103 strNull strNull");  // the splash advertisement
    Step(10);
    EXPECT_EQ(nextLoads, 0);
    Answer("802");  // at once
    Step(60);
    EXPECT_EQ(nextLoads, 1);
    EXPECT_FALSE(Sdk().isInitSucced);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Next");
}

}  // namespace
