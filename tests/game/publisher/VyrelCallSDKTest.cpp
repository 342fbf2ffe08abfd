/*
 * Plays both sides of the publisher SDK bridge and checks what the game does with requests and
 * answers. Calls that go out are read back from fired, the availability the SDK reports is set
 * through states, and Answer brings a message in as text split at the bar, its id first. Effects
 * are then read from the reward windows, the gem balance, the toast and the log. Step moves the
 * game on at 30 frames to the second, so delays are written as frame counts. A test that wants its
 * calls to reach an SDK must register one before making them.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "PublisherFixture.h"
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

using namespace publishertest;

TEST_F(PublisherSdk, ARewardedVideoPaysOnceWhenItsAnswerArrives) {
    RegisterSdk();
    RewardWindow* window = OpenWindow();
    // The number given here is not what goes out: the video request is sent as call 50, and its
    // answer comes back under 50 too.
    Sdk().UniversalAds("61", RewardOf(window));
    EXPECT_EQ(fired, (std::vector<std::string>{"50 strNull strNull"}));
    // Frames passing must not pay by themselves; the reward waits for the answer.
    Step(3);
    EXPECT_EQ(window->rewards, 0);
    Answer("50|1");
    EXPECT_EQ(window->rewards, 1);
    // The SDK repeating its answer pays nothing more.
    Answer("50|1");
    EXPECT_EQ(window->rewards, 1);
    // Paying empties the waiting reward, so the repeated answer finds nothing to run and leaves
    // this line instead.
    EXPECT_EQ(Count("SDK answer 50 ignored: no reward is waiting"), 1);
}

TEST_F(PublisherSdk, WithoutAVideoTheNoticeShowsAndTheRewardIsDropped) {
    RegisterSdk();
    // The state reply is split at commas and its first field decides: "0,5" reads as "0" and "5",
    // so the video is not available.
    states["50"] = "0,5";
    RewardWindow* window = OpenWindow();
    Sdk().UniversalAds("62", RewardOf(window));
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(Toast(), "暂无广告");
    // Even if an answer comes after the refusal, no reward may have been kept for it.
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
    // There is one place for a waiting reward, shared by the requests: this one overwrites the
    // first window's, so the single answer pays the second window.
    Sdk().UniversalAds("58", RewardOf(second));
    Answer("50");
    EXPECT_EQ(first->rewards, 0);
    EXPECT_EQ(second->rewards, 1);

    Sdk().UniversalAds("59", RewardOf(first));
    engine::Destroy(&first->gameObject());
    // The frame between Destroy and the answer lets the window be gone by the time its reward is
    // due.
    Step();
    Answer("50");  // runs on nothing destroyed
    // A different line from the "no reward is waiting" one: here a reward was still held, but its
    // target no longer exists.
    EXPECT_EQ(Count("SDK answer 50: the reward's object is gone"), 1);
}

TEST_F(PublisherSdk, TheDesktopSdkPlaysAVideoAndAnswersByItself) {
    game::DesktopVyrPlugin::Register();
    RewardWindow* window = OpenWindow();
    Sdk().UniversalAds("63", RewardOf(window));
    // The two checks bracket the moment of the answer: two frames before the video's length
    // nothing is paid, and two frames after it the reward is there. No Answer call is made, so the
    // payment comes from the desktop plugin.
    Step(static_cast<int>(game::DesktopVyrPlugin::kVideoSeconds * 30) - 2);
    EXPECT_EQ(window->rewards, 0);
    Step(4);
    EXPECT_EQ(window->rewards, 1);
    EXPECT_EQ(Count("VyrPlugin (desktop) VyrCallIOS(50, strNull, strNull)"), 1);
}

TEST_F(PublisherSdk, WithoutTheJavaClassNothingIsAvailableAndNothingIsSent) {
    // With no class registered the state falls back to "0", the same value an SDK gives for
    // something unavailable.
    EXPECT_EQ(VyrelCallSDK::VyrCallSDKReturnString("114"), (std::vector<std::string>{"0"}));
    VyrelCallSDK::VyrCallSDK("500");
    // These counts are taken before the advertisement calls below, which look for the SDK again
    // and may add to the log.
    EXPECT_EQ(Count("not find java classcom.kolvarine.sdk.VyrPlugin"), 2);
    EXPECT_EQ(Count("not find func"), 1);
    EXPECT_EQ(Count("500         检查"), 1);
    EXPECT_EQ(Count("500:"), 1);
    // No video to promise: the notice shows, and no interstitial goes out.
    RewardWindow* window = OpenWindow();
    Sdk().UniversalAds("62", RewardOf(window));
    EXPECT_EQ(Toast(), "暂无广告");
    Sdk().GameSuccesed();
    // This marker is written when an interstitial really goes out, as the two sent in
    // InterstitialsFireOnlyWhenAvailable show.
    EXPECT_EQ(Count(">>>>>>>>>>>>>>>>"), 0);
#if CASTRA_DEV_TOOLS
    // The developer's switch for a run without any SDK lets every state pass.
    VyrelCallSDK::statesPassWithoutSdk = true;
    EXPECT_EQ(VyrelCallSDK::VyrCallSDKReturnString("114"), (std::vector<std::string>{"1"}));
#endif
}

TEST_F(PublisherSdk, ArgumentsGoOutAsTwoTexts) {
    RegisterSdk();
    // The Java method takes an id and two texts. Missing arguments are filled with strNull, and
    // three arguments do not fit, so both texts become strNull rather than the first two being
    // kept.
    VyrelCallSDK::VyrCallSDK("902", {});
    VyrelCallSDK::VyrCallSDK("902", {"a"});
    VyrelCallSDK::VyrCallSDK("902", {"a", "b"});
    VyrelCallSDK::VyrCallSDK("902", {"a", "b", "c"});
    EXPECT_EQ(fired, (std::vector<std::string>{"902 strNull strNull", "902 a strNull", "902 a b",
                                               "902 strNull strNull"}));
    // The log still lists all three arguments, though none of them was sent.
    EXPECT_EQ(Count("902:a,b,c,"), 1);
    // With no entry in states, the registered SDK reports "1", available.
    EXPECT_EQ(VyrelCallSDK::VyrCallSDKReturnString("100"), (std::vector<std::string>{"1"}));
    // Commas are the only separator, so "400-000" stays one field.
    states["100"] = "2,400-000,x";
    EXPECT_EQ(VyrelCallSDK::VyrCallSDKReturnString("100"), (std::vector<std::string>{"2", "400-000", "x"}));
}

TEST_F(PublisherSdk, PurchasedGemPacksArePaidAndSavedAtOnce) {
    RegisterSdk();
    struct {
        const char* answer;
        // The answer's id is the pack's index, and whatever follows the first bar is ignored:
        // "4|x|y" pays pack 4, 2200 gems.
        int gems;
    } packs[] = {{"0|a", 40}, {"1|whatever", 205}, {"2", 420}, {"3|", 860}, {"4|x|y", 2200}, {"5|0", 4500}};
    int total = 0;
    for (auto& p : packs) {
        Answer(p.answer);
        total += p.gems;
        // The balance accumulates from zero: 40, 245, 665, 1525, 3725 and finally 8225.
        EXPECT_EQ(game::PlayerPrefsController::playerGems(), total) << p.answer;
        EXPECT_EQ(Toast(), "Purchase Complete");
    }
    EXPECT_EQ(Count("Gem pack 1 paid, 205 gems, for the answer 1|whatever"), 1);
    // On disk, not only in memory: a crash now would lose nothing.
    engine::PlayerPrefs::Close();
    // Reopening reads the stored values again, so a balance held only in memory would be missing
    // here.
    engine::PlayerPrefs::OpenDefault();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerGems"), total);

    // The caller's purchase action replaces the toast and stays for the next purchase.
    RewardWindow* store = OpenWindow();
    Sdk().BuyAction = RewardOf(store);
    // Takes down the last pack's toast first; otherwise the empty toast expected below would say
    // nothing about these two purchases.
    game::DialogManager::_Instance->DelayHide();
    Answer("0");
    Answer("0");
    // Unlike a video's reward, the purchase action is not used up by its first run.
    EXPECT_EQ(store->rewards, 2);
    EXPECT_EQ(Toast(), "");
}

TEST_F(PublisherSdk, AnswersThatAreNotAnIdChangeNothing) {
    RegisterSdk();
    // An id must be written exactly as a plain decimal number. A lenient parser would read "01" or
    // "+1" as pack 1 and pay 205 gems, and "-0" as pack 0. "99999999999" is all digits but does
    // not fit a 32-bit int, while "7777" is a proper number that belongs to no pack.
    for (const char* answer : {"", "abc|1", "99999999999|1", "|5", "1.5|0", "-1", "7777", "01|0", "-0|0",
                               "+1|0", " 1|0", "1 |0", "00"}) {
        Answer(answer);
        EXPECT_EQ(game::PlayerPrefsController::playerGems(), 0) << answer;
        EXPECT_EQ(Toast(), "") << answer;
    }
    EXPECT_EQ(Count("SDK answer refused, its id is not a number: abc|1"), 1);
    EXPECT_EQ(Count("SDK answer refused, its id is not a number: 99999999999|1"), 1);
    // Refused after the two lines every answer writes.
    EXPECT_EQ(Count("ABCDE  收到消息：01|0"), 1);
    // The first field is logged as it was received, leading zero included, because the id is
    // checked afterwards.
    EXPECT_EQ(Count("SDKCallVyr.strs[0]:01"), 1);
    EXPECT_EQ(Count("SDK answer refused, its id is not a number: 01|0"), 1);
    EXPECT_EQ(Count("SDK answer refused, its id is not a number: -0|0"), 1);
}

struct UnreadableBannerAnswer {
    const char* name;
    const char* text;
};
// GoogleTest finds this by argument type and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const UnreadableBannerAnswer& a, std::ostream* os) {
    *os << a.name;
}

// The banner's very first state answer is one the bridge cannot read.
class PublisherSdkUnreadableBanner : public PublisherSdk,
                                     public ::testing::WithParamInterface<UnreadableBannerAnswer> {
  protected:
    // Both settings must be in place before the scene exists, since the banner sends its first
    // query in the fixture's first frame. The replies are used in order: the unreadable one first,
    // then the good one.
    void BeforeScene() override {
        RegisterSdk(true);
        stateAnswers = {GetParam().text, R"({"id":"104","state":"1","timeInterval":"30","act":"60"})"};
    }
};

TEST_P(PublisherSdkUnreadableBanner, EndsTheWaitAndTheNextQueryGoes) {
    // The fixture's first frame sent the first query; its answer comes on the next frame.
    ASSERT_EQ(queried, (std::vector<std::string>{"104"}));
    fired.clear();  // the toast's waking
    Step();
    // It ended the wait; the interval is still 0, so the next query went in the same frame.
    EXPECT_EQ(queried, (std::vector<std::string>{"104", "104"}));
    EXPECT_TRUE(fired.empty());  // nothing was shown for it
    Step();
    // The good answer showed the banner and set the interval.
    EXPECT_EQ(fired, (std::vector<std::string>{"104 strNull strNull"}));
    // The interval arrives as the text "30" and is stored as a number.
    EXPECT_EQ(Sdk().updateInterval, 30.0f);
    EXPECT_FALSE(Sdk().isBanner);
    // No handler may be left behind, or a later answer could run it again.
    EXPECT_TRUE(VyrelCallSDK::listEvent.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Bridge, PublisherSdkUnreadableBanner,
    ::testing::Values(UnreadableBannerAnswer{"ANumber", "7"}, UnreadableBannerAnswer{"BadJson", "{\"id\":\"104\""},
                      UnreadableBannerAnswer{"NoId", R"({"state":"1","timeInterval":"30","act":"60"})"},
                      UnreadableBannerAnswer{"IdNotAText", R"({"id":104,"state":"1"})"},
                      UnreadableBannerAnswer{"AFieldNotAText", R"({"id":"104","state":"1","act":[60]})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PublisherSdk, AnUnreadableAnswerThatNamesAWaitingIdEndsThatWaitOnly) {
    // Each handler writes id and state joined together, so "106" alone means that the id was
    // filled in and the state left empty.
    std::string board = "waiting", fifty = "waiting";
    // Not the banner's id: its timer asks again each frame here, where no SDK answers.
    VyrelCallSDK::listEvent["132"] = VyrelCallSDK::GetStateFunc::Lambda([&](const game::Data& d) { board = d.id + d.state; });
    VyrelCallSDK::listEvent["106"] = VyrelCallSDK::GetStateFunc::Lambda([&](const game::Data& d) { fifty = d.id + d.state; });
    // The state is a number where a text is required, so the answer as a whole is unreadable, yet
    // its id can still be read and picks out the wait to end.
    engine::JavaBridge::SendMessage("VyrelCallSDK", "ThreadGetState", R"({"id":"106","state":3})");
    Step();
    EXPECT_EQ(board, "waiting");
    EXPECT_EQ(fifty, "106");  // ended, with nothing available
    // One that names no id may belong to any wait: the rest end too.
    engine::JavaBridge::SendMessage("VyrelCallSDK", "ThreadGetState", "[]");
    Step();
    EXPECT_EQ(board, "132");
    EXPECT_FALSE(VyrelCallSDK::listEvent.count("132"));
}

TEST_F(PublisherSdk, AHugeOrMultiLineMessageIsLoggedCutOnOneLine) {
    RegisterSdk();
    const std::string huge = "x\nforged line|" + std::string(1 << 20, 'y');
    Answer(huge);
    // Trimming the line break would turn this id into 1 and pay a pack; it has to be refused as it
    // stands.
    Answer("1\r\n|" + std::string(1 << 20, 'z'));
    EXPECT_EQ(game::PlayerPrefsController::playerGems(), 0);
    // With an empty log the loop below would pass without checking anything.
    ASSERT_FALSE(log.empty());
    for (const std::string& line : log) {
        // Room for a message cut to 256 characters plus its surroundings: the refusal line below
        // comes to 44 + 256 + 19 = 319.
        EXPECT_LT(line.size(), 400u);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
    // The cut is made after escaping: the line break becomes two characters, so the start takes 15
    // and leaves 241 of the 256 for the y's. The size in brackets is that of the raw message, 14 +
    // 1048576 bytes.
    EXPECT_EQ(Count("SDK answer refused, its id is not a number: x\\nforged line|" + std::string(241, 'y') +
                    "... (1048590 bytes)"),
              1);
}

TEST_F(PublisherSdk, InterstitialsFireOnlyWhenAvailable) {
    RegisterSdk();
    Sdk().GameSuccesed();
    Sdk().FaileGame();
    EXPECT_EQ(fired, (std::vector<std::string>{"114 strNull strNull", "131 strNull strNull"}));
    // Both the won and the lost game write this same text.
    EXPECT_EQ(Count("插屏游戏失败"), 2);
    EXPECT_EQ(Count(">>>>>>>>>>>>>>>>"), 2);
    fired.clear();
    // Neither "3" nor "0" lets an interstitial out; a state other than "0" is not enough.
    states["114"] = "3";
    states["131"] = "0";
    Sdk().GameSuccesed();
    Sdk().FaileGame();
    EXPECT_TRUE(fired.empty());
}

TEST_F(PublisherSdk, TheQueueHandsOverTheNewestIdOnePerFrame) {
    RegisterSdk();
    states["121"] = "0";
    // The ids are handed over as from a stack: added as 122, 121, 123, they are taken as 123, 121,
    // 122.
    for (const char* id : {"122", "121", "123"}) game::CallAdsMgr::AddId(id);
    Step();
    EXPECT_EQ(fired, (std::vector<std::string>{"123 strNull strNull"}));
    Step();  // "121" is not available: dropped, and the frame is used
    EXPECT_EQ(fired.size(), 1u);
    Step();
    EXPECT_EQ(fired, (std::vector<std::string>{"123 strNull strNull", "122 strNull strNull"}));
    // A further frame must not send a handed-over id again.
    Step();
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_TRUE(game::CallAdsMgr::_Instance->stackAdsId.empty());
}

TEST_F(PublisherSdk, ASecondQueueStaysInert) {
    RegisterSdk();
    game::CallAdsMgr* first = game::CallAdsMgr::_Instance.get();
    LoadScene("Again", [] { game::CallAdsMgr::Create(); });
    // The first queue outlives the change of scene and stays the instance, so AddId still reaches
    // it and the id goes out once.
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
    // The order matters: index 0 is the scene loaded below, and the one after it is where start-up
    // must lead.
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
    // Ten frames are a third of a second, well short of the 1 s delay.
    Step(10);
    EXPECT_EQ(nextLoads, 0);
    Answer("802");  // at once
    // Two seconds take the game past the load that 801 had scheduled; if that one still ran, Next
    // would be counted twice.
    Step(60);
    EXPECT_EQ(nextLoads, 1);
    EXPECT_FALSE(Sdk().isInitSucced);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Next");
}

}  // namespace

namespace {

using namespace publishertest;

TEST_F(PublisherSdk, ASecondToastGetsItsFullTwoSeconds) {
    game::DialogManager::_Instance->ShowDialog("暂无广告");
    Step(30);
    game::DialogManager::_Instance->ShowDialog("Purchase Complete");
    // The first toast would hide at frame 60 and this is frame 70, but the second has had 40 of
    // its own 60 frames. The 25 below bring it to 65, past its end.
    Step(40);  // past the first toast's 2 s
    EXPECT_EQ(Toast(), "Purchase Complete");
    Step(25);
    EXPECT_EQ(Toast(), "");
}

TEST_F(PublisherSdk, ACallThatFailsIsLoggedAndTellsNoStateAndNoLoading) {
    engine::JavaClass failing;
    failing["VyrCallIOS"] = [](const std::vector<std::string>&) -> std::optional<std::string> {
        throw std::runtime_error("bridge down");
    };
    // Copies the throwing function, so this has to come before the class is moved into the bridge.
    failing["getGameProgress"] = failing["VyrCallIOS"];
    // "VyrCallIOSBackString" is missing altogether.
    engine::JavaBridge::RegisterClass(VyrelCallSDK::SDK_JAVA_CLASS, std::move(failing));
    VyrelCallSDK::VyrCallSDK("113");
    EXPECT_FALSE(Sdk().isLoading);  // it was never shown
    VyrelCallSDK::VyrCallSDKGameProgress("Scene_Enter_Level", "3");
    // The prefix and the class name are joined without a space, and the exception's text closes
    // the line.
    EXPECT_EQ(Count("not find funccom.kolvarine.sdk.VyrPlugin.VyrCallIOS failed: bridge down"), 1);
    EXPECT_EQ(Count("not find funccom.kolvarine.sdk.VyrPlugin.getGameProgress failed: bridge down"), 1);
    // A missing method is treated like a missing class: the state is "0", whatever id is asked
    // for.
    EXPECT_EQ(VyrelCallSDK::VyrCallSDKReturnString("50"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(VyrelCallSDK::VyrCallSDKReturnString("abc"), (std::vector<std::string>{"0"}));
    // A query that cannot go out waits for nothing.
    EXPECT_FALSE(VyrelCallSDK::SendQueryStateID("104", VyrelCallSDK::GetStateFunc()));
    EXPECT_EQ(Count("发送查询状态id 出错"), 1);
    EXPECT_TRUE(VyrelCallSDK::listEvent.empty());
}

}  // namespace
