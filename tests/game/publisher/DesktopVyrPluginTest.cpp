/*
 * Runs the SDK bridge against the desktop SDK, one fixed frame at a time, and checks banners,
 * state queries, start-up, videos, interstitials, timers and developer keys. A test typically sets
 * the plugin's settings or states, starts an operation through Sdk() or VyrelCallSDK, then calls
 * Step so that the answer can arrive. Results are read from the bridge's fields, the plugin's call
 * list, the recorded log lines and the rewards counted by a window. Frame counts are written as
 * seconds times 30, mostly chosen a second to either side of a deadline.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PublisherFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/data/PlayerPrefsController.h"
#include "game/publisher/DesktopVyrPlugin.h"
#include "game/publisher/InitManager.h"
#include "support/AllocationCount.h"

namespace {

using game::DesktopVyrPlugin;
using game::VyrelCallSDK;
using namespace publishertest;

// The bridge against the desktop SDK as the game registers it, frame-stepped: answers come on
// fixed frames (30 to the second).
class DesktopVyrPluginTest : public PublisherSdk {
  protected:
    void BeforeScene() override { DesktopVyrPlugin::Register(); }
    // Compares whole call texts, arguments included. The plugin's list drops old calls once it
    // grows long, so the number covers only the calls still kept.
    int Calls(const std::string& call) const {
        int n = 0;
        for (const std::string& c : DesktopVyrPlugin::calls()) n += c == call ? 1 : 0;
        return n;
    }
    // The last two arguments of the query are empty texts, hence the bare commas; arguments left
    // out of a VyrCallIOS call appear as strNull instead.
    static constexpr const char* kBannerQuery = "getAndRe(104, , )";
    static constexpr const char* kBannerShown = "VyrCallIOS(104, strNull, strNull)";
};

TEST_F(DesktopVyrPluginTest, TheBannerIsAskedForOnTheFirstFrameAfterTheToastWokeThenEveryInterval) {
    // The fixture's first frame already sent the first query; its answer came on the next.
    EXPECT_EQ(Calls(kBannerQuery), 1);
    Step();
    EXPECT_EQ(DesktopVyrPlugin::bannersShown(), 1);
    EXPECT_EQ(Sdk().updateInterval, 30.0f);
    EXPECT_EQ(Sdk().closedUpdateTime, 60.0f);
    EXPECT_FALSE(Sdk().isBanner);
    // 29 s make 870 frames, short of the 30 s interval, so the count must stay at 1. The next 60
    // frames bring it to 31 s, past one deadline but far from a second.
    Step(29 * 30);
    EXPECT_EQ(Calls(kBannerQuery), 1);
    Step(2 * 30);
    EXPECT_EQ(Calls(kBannerQuery), 2);

    // The player closes a banner: the next one waits the longer interval.
    DesktopVyrPlugin::CloseBannerByPlayer();
    // Closing takes effect within one frame: updateInterval goes from 30 to the 60 held in
    // closedUpdateTime.
    Step();
    EXPECT_EQ(Sdk().updateInterval, 60.0f);
    EXPECT_EQ(Count("关闭60秒bannner"), 1);
}

// The banner's query goes every half minute of a whole session: once the first queries have made
// their room, a query, its JSON answer and the banner it shows take nothing from the heap.
TEST_F(DesktopVyrPluginTest, ARepeatedBannerQueryAndItsAnswerTakeNothingFromTheHeap) {
    Step(31 * 30);  // the second query and its answer
    ASSERT_EQ(Calls(kBannerQuery), 2);
    StopRecordingLog();
    const int shown = DesktopVyrPlugin::bannersShown();
    // Nothing but Step may stand between the two readings. The checks come afterwards because
    // Calls builds a std::string from its argument, which could itself allocate and be counted.
    const long long before = testsupport::AllocationsOnThisThread();
    // These 30 s hold exactly one query and its answer, so the zero below covers a full round and
    // not an idle stretch.
    Step(30 * 30);
    const long long made = testsupport::AllocationsOnThisThread() - before;
    EXPECT_EQ(Calls(kBannerQuery), 3);
    EXPECT_EQ(DesktopVyrPlugin::bannersShown(), shown + 1);
    EXPECT_EQ(Sdk().updateInterval, 30.0f);
    EXPECT_FALSE(Sdk().isBanner);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(DesktopVyrPlugin::calls().back(), kBannerShown);
}

TEST_F(DesktopVyrPluginTest, NoBannerIsAskedUntilAToastWakes) {
    Step();  // the first banner answer
    // With index at -1 no banner is asked for. The interval is set to 0 as well, so that an
    // interval still running cannot be the reason for the silence during the 90 frames.
    Sdk().index = -1;
    Sdk().updateInterval = 0.0f;
    const int before = Calls(kBannerQuery);
    Step(90);
    EXPECT_EQ(Calls(kBannerQuery), before);

    // A toast wakes (the first of a new run): the query goes on the very next frame.
    game::DialogManager::_Instance.reset();
    game::DialogManager::Create();
    // Creating the manager moved index from -1 to 0. With the interval at 0 the query is due at
    // once, hence the single Step.
    EXPECT_EQ(Sdk().index, 0);
    Step();
    EXPECT_EQ(Calls(kBannerQuery), before + 1);
}

TEST_F(DesktopVyrPluginTest, AClosedBannerWithoutAnIntervalChangesNothing) {
    Step();            // the first banner answer
    Sdk().index = -1;  // no answer replaces the intervals meanwhile
    // A closed interval of 0 must not be copied into updateInterval: the 30 stays and the closing
    // line is not logged.
    Sdk().closedUpdateTime = 0.0f;
    Sdk().updateInterval = 30.0f;
    DesktopVyrPlugin::CloseBannerByPlayer();
    Step();
    EXPECT_EQ(Sdk().updateInterval, 30.0f);
    EXPECT_EQ(Count("关闭60秒bannner"), 0);
}

// The two intervals are kept as texts because that is how the answer carries them; the rows hold
// texts that must not pass as a number of seconds.
struct BannerAnswer {
    const char* name;
    const char* timeInterval;
    const char* act;
};
void PrintTo(const BannerAnswer& a, std::ostream* os) {
    *os << a.name;
}

class DesktopVyrPluginBadBanner : public DesktopVyrPluginTest,
                                  public ::testing::WithParamInterface<BannerAnswer> {};

// In each row the good text equals the interval already held, 30 or 60, so the unchanged values
// below show that the bad text was not stored.
TEST_P(DesktopVyrPluginBadBanner, IsDroppedAndTheNextQueryStillGoes) {
    Step();  // the first answer: intervals 30 and 60
    // The settings change only after the first answer has arrived, so the bridge already holds the
    // valid pair 30 and 60 to fall back on.
    DesktopVyrPlugin::settings().bannerInterval = GetParam().timeInterval;
    DesktopVyrPlugin::settings().bannerAct = GetParam().act;
    Step(31 * 30);  // the second query, answered with the table's texts
    EXPECT_EQ(Calls(kBannerQuery), 2);
    EXPECT_FALSE(Sdk().isBanner);
    EXPECT_EQ(Sdk().updateInterval, 30.0f);
    EXPECT_EQ(Sdk().closedUpdateTime, 60.0f);
    EXPECT_EQ(Count(std::string("SDK banner answer dropped, its intervals are not numbers: ") +
                    GetParam().timeInterval + ", " + GetParam().act),
              1);
    // The banner itself was available and shows.
    EXPECT_EQ(DesktopVyrPlugin::bannersShown(), 2);
    // The dropped answer leaves the rhythm alone: another 30 s bring the third query. A banner
    // still marked as being fetched would hold it back.
    Step(30 * 30);
    EXPECT_EQ(Calls(kBannerQuery), 3);
}

// Some rows are texts that common number parsers accept in full or in part: "inf" and "nan" are
// valid input to strtof, "30 " starts with a number, and 1e999 exceeds the range of float and
// double.
INSTANTIATE_TEST_SUITE_P(Answers, DesktopVyrPluginBadBanner,
                         ::testing::Values(BannerAnswer{"Word", "abc", "60"}, BannerAnswer{"Empty", "", "60"},
                                           BannerAnswer{"Negative", "-5", "60"},
                                           BannerAnswer{"Infinite", "inf", "60"},
                                           BannerAnswer{"TooLarge", "1e999", "60"},
                                           BannerAnswer{"TrailingSpace", "30 ", "60"},
                                           BannerAnswer{"NotANumberClosed", "30", "nan"},
                                           BannerAnswer{"NegativeClosed", "30", "-1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopVyrPluginTest, AnAnswerLaterThanItsIntervalDoesNotStopTheBanner) {
    // Interval 0: every answer arrives after it ran out.
    DesktopVyrPlugin::settings().bannerInterval = "0";
    // Past the 30 s mark a second query has gone out in any case, so the new interval of 0 is in
    // force before the counting starts.
    Step(31 * 30);
    const int queries = Calls(kBannerQuery);
    Step(10);
    // With a query on one frame and its answer on the next, a round takes two frames, so 10 frames
    // hold about five. The bound of four leaves room for where in a round the count begins.
    EXPECT_GE(Calls(kBannerQuery), queries + 4);
}

TEST_F(DesktopVyrPluginTest, AQueryIsAnsweredOnceAndANewerOneReplacesIt) {
    RewardWindow* first = OpenWindow();
    RewardWindow* second = OpenWindow();
    int seen = 0;
    std::string state;
    // Both queries use the id 132, under which listEvent holds one callback, so the second call
    // replaces the first. The window passed to Lambda is the callback's owner.
    VyrelCallSDK::SendQueryStateID(
        "132", VyrelCallSDK::GetStateFunc::Lambda([&](const game::Data&) { ++seen; }, first));
    VyrelCallSDK::SendQueryStateID("132", VyrelCallSDK::GetStateFunc::Lambda(
                                              [&](const game::Data& d) { state = d.state + d.act; }, second));
    Step();
    // Two answers came: the first ran the newer callback, the second found nothing waiting.
    EXPECT_EQ(seen, 0);
    // This is the state "1" followed by the act "60", joined by the callback; it is not a number.
    EXPECT_EQ(state, "160");
    EXPECT_EQ(Count("异步查询状态 出错"), 1);
    EXPECT_EQ(Sdk().dataMessage.id, "132");

    // The owner of a waiting callback is gone: the answer runs nothing.
    auto late = VyrelCallSDK::GetStateFunc::Lambda([&](const game::Data&) { ++seen; }, first);
    engine::Destroy(&first->gameObject());
    Step();
    // The callback is put into the list directly, without a query, so the raw answer below is the
    // only one that can reach it.
    VyrelCallSDK::listEvent["132"] = late;
    DesktopVyrPlugin::SendRaw("ThreadGetState", R"({"id":"132","state":"1"})");
    Step();
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(Count("SDK state answer 132: its object is gone"), 1);
}

// An unusable answer must still release whoever waits. The callback gets id 106 with empty state
// and act, even for texts that carry no id at all, and its entry leaves the list.
TEST_F(DesktopVyrPluginTest, StateAnswersThatAreNotARecordEndTheWaitWithNothingAvailable) {
    for (const char* bad :
         {"", "{", "[]", "\"106\"", "{\"state\":\"1\"}", "{\"id\":106}", "{\"id\":\"106\",\"act\":[1]}"}) {
        // Starting from a word the callback cannot produce keeps a callback that never ran from
        // passing, and a fresh value each round keeps the previous result out.
        std::string seen = "waiting";
        VyrelCallSDK::listEvent["106"] = VyrelCallSDK::GetStateFunc::Lambda(
            [&](const game::Data& d) { seen = d.id + "/" + d.state + "/" + d.act; });
        DesktopVyrPlugin::SendRaw("ThreadGetState", bad);
        Step();
        EXPECT_EQ(seen, "106//") << bad;
        EXPECT_TRUE(VyrelCallSDK::listEvent.empty()) << bad;
    }
    // The other texts that open with a brace are well-formed JSON and fail for other reasons: no
    // id, a number as id, an array as act.
    EXPECT_EQ(Count("SDK state answer dropped (not JSON): {"), 1);
}

TEST_F(DesktopVyrPluginTest, TheCallListKeepsOnlyTheNewestCalls) {
    // Three times the list's room and more: it must have been cut, more than once.
    const int made = 3 * static_cast<int>(DesktopVyrPlugin::kCallsKept) + 100;
    for (int i = 0; i < made; ++i) VyrelCallSDK::VyrCallSDK("115", {std::to_string(i)});
    const std::vector<std::string>& calls = DesktopVyrPlugin::calls();
    ASSERT_GE(calls.size(), DesktopVyrPlugin::kCallsKept);
    ASSERT_LE(calls.size(), 2 * DesktopVyrPlugin::kCallsKept);
    // The kept calls must be the newest ones without a gap. If kCallsKept + 100 remain, the front
    // is call number 2 * kCallsKept, and the back is the last one made.
    EXPECT_EQ(calls.front(),
              "VyrCallIOS(115, " + std::to_string(made - static_cast<int>(calls.size())) + ", strNull)");
    EXPECT_EQ(calls.back(), "VyrCallIOS(115, " + std::to_string(made - 1) + ", strNull)");
}

// The two results are separate because a failed initialisation still moves on to the next scene
// while isInitSucced stays false; only silence keeps the game in the first scene.
struct StartUpCase {
    const char* name;
    DesktopVyrPlugin::StartUpAnswer answer;
    bool loadsNextScene;
    bool initSucceeded;
};
void PrintTo(const StartUpCase& c, std::ostream* os) {
    *os << c.name;
}

class DesktopVyrPluginStartUp : public DesktopVyrPluginTest,
                                public ::testing::WithParamInterface<StartUpCase> {};

TEST_P(DesktopVyrPluginStartUp, ReportsTheCompanyThenAnswersTheInitialisation) {
    DesktopVyrPlugin::settings().startUp = GetParam().answer;
    int nextLoads = 0;
    engine::SceneManager::RegisterScene(
        "Start", [] { engine::GameObject::Create("InitManager")->AddComponent<game::InitManager>(); });
    engine::SceneManager::RegisterScene("Next", [] {});
    engine::SceneManager::SetBuildList({"Start", "Next"});
    // Counts the loads rather than noting that one happened, so loading the next scene twice would
    // fail as well.
    engine::SceneManager::AddSceneLoadedListener(
        [&](const engine::Scene& s) { nextLoads += s.name == "Next"; });
    engine::SceneManager::LoadScene(0);
    // The company name must be there after two frames. The initialisation gets a further 3 s, and
    // in the silent case nothing may load during them.
    Step(2);
    EXPECT_EQ(Sdk().companyName, "Castra Desktop");
    Step(3 * 30);
    EXPECT_EQ(nextLoads, GetParam().loadsNextScene ? 1 : 0);
    EXPECT_EQ(Sdk().isInitSucced, GetParam().initSucceeded);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, GetParam().loadsNextScene ? "Next" : "Start");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DesktopVyrPluginStartUp,
    ::testing::Values(StartUpCase{"Succeeded", DesktopVyrPlugin::StartUpAnswer::Succeeded, true, true},
                      StartUpCase{"Failed", DesktopVyrPlugin::StartUpAnswer::Failed, true, false},
                      StartUpCase{"Silent", DesktopVyrPlugin::StartUpAnswer::Silent, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each round opens its own window, so rewards from an earlier round cannot hide a missing or
// doubled payment.
TEST_F(DesktopVyrPluginTest, AVideoPaysOnceWhetherItEndsAnsweredTwiceOrIsClosedEarly) {
    struct {
        DesktopVyrPlugin::VideoAnswer answer;
        int rewards;
    } cases[] = {{DesktopVyrPlugin::VideoAnswer::Paid, 1},
                 {DesktopVyrPlugin::VideoAnswer::Twice, 1},
                 {DesktopVyrPlugin::VideoAnswer::Aborted, 0}};
    for (auto& c : cases) {
        DesktopVyrPlugin::settings().video = c.answer;
        RewardWindow* window = OpenWindow();
        Sdk().UniversalAds("60", RewardOf(window));
        Step(3 * 30);
        EXPECT_EQ(window->rewards, c.rewards) << static_cast<int>(c.answer);
    }
    // One line in all: the Twice round's first answer uses up the waiting reward, so its second
    // finds none.
    EXPECT_EQ(Count("SDK answer 50 ignored: no reward is waiting"), 1);
}

TEST_F(DesktopVyrPluginTest, VideosOfThePanelsLogAndTheCoinOfferIsSilentWithoutAVideo) {
    RewardWindow* window = OpenWindow();
    Sdk().Video_LiangCao(RewardOf(window));
    // 60 frames are 2 s, enough for each video to end and pay before the next one starts.
    Step(60);
    Sdk().Video_JingBing(RewardOf(window));
    Step(60);
    Sdk().NewComerGift(RewardOf(window));
    Step(60);
    EXPECT_EQ(window->rewards, 3);
    EXPECT_EQ(Count("视频粮草"), 1);
    EXPECT_EQ(Count("视频精兵"), 1);

    DesktopVyrPlugin::SetState("50", "0");
    // Coins goes first because it must leave the toast empty; NewComerGift, refused for the same
    // state, then shows its text.
    Sdk().Coins(RewardOf(window));
    EXPECT_EQ(Toast(), "");
    Sdk().NewComerGift(RewardOf(window));
    EXPECT_EQ(Toast(), "暂无广告");
    Step(60);
    EXPECT_EQ(window->rewards, 3);
}

TEST_F(DesktopVyrPluginTest, InterstitialsAreClosedByTheirOwnAnswer) {
    Sdk().EnterNewComerGiftPanel();
    Sdk().LiangCao();
    Sdk().JingBing();
    // With 131 unavailable, FaileGame still logs its own line but opens nothing. That is why four
    // names are expected below, yet only three arrow lines and no answer for 131.
    DesktopVyrPlugin::SetState("131", "0");
    Sdk().FaileGame();
    for (const char* line : {"插屏进入新手礼包界面", "插屏粮草", "插屏精兵", "插屏游戏失败"})
        EXPECT_EQ(Count(line), 1) << line;
    EXPECT_EQ(Count(">>>>>>>>>>>>>>>>"), 3);
    Step(30);
    for (const char* answer : {"ABCDE  收到消息：124|0", "ABCDE  收到消息：125|0", "ABCDE  收到消息：127|0"})
        EXPECT_EQ(Count(answer), 1) << answer;
    EXPECT_EQ(Count("ABCDE  收到消息：131|0"), 0);
}

// Fires the remaining operations in a row and checks the exact call texts, so a changed id,
// argument order or filler shows up here.
TEST_F(DesktopVyrPluginTest, TheOtherOperationsFireTheirIdsWithTheirLogLines) {
    Sdk().Icon();
    Sdk().PushGame();
    Sdk().CloseBanner();
    Sdk().ShowAgeDialog();
    EXPECT_TRUE(DesktopVyrPlugin::ageDialogShown());
    Sdk().HideAgeDialog();
    EXPECT_FALSE(DesktopVyrPlugin::ageDialogShown());
    Sdk().ShowMain();
    Sdk().ShowGame();
    Sdk().QuitGame();
    Sdk().test();
    // The id appears twice in the resulting call, VyrCallIOS(902, 902, strNull), because this
    // operation also passes it as the first argument.
    Sdk().VyrCallSDKAction(VyrelCallSDK::Action(), "902");
    Sdk().BuyGems("1", "3", VyrelCallSDK::Action());  // not "0": nothing is bought
    // One parameter is given where the call has room for three; the other two places are expected
    // as strNull.
    VyrelCallSDK::VyrCallFireBase("7", "p", {"a"});
    VyrelCallSDK::VyrCallSDKGameProgressVQSDK("k", "v");
    for (const char* line : {"Icon", "游戏暂停", "关闭  Banner", " 测试"}) EXPECT_EQ(Count(line), 1) << line;
    EXPECT_EQ(Calls("VyrCallIOS(200, strNull, strNull)"), 2);  // the icon, and the main screen's
    for (const char* call : {"VyrCallIOS(105, strNull, strNull)", "VyrCallIOS(112, strNull, strNull)",
                             "VyrCallIOS(904, strNull, strNull)", "VyrCallIOS(905, strNull, strNull)",
                             "VyrCallIOS(201, strNull, strNull)", "VyrCallIOS(111, strNull, strNull)",
                             "VyrCallIOS(902, 902, strNull)", "getGameProgress(7, p, a, strNull, strNull)",
                             "getGameProgressVQSDK(k, v)"})
        EXPECT_EQ(Calls(call), 1) << call;
    EXPECT_EQ(Calls("VyrCallIOS(3, strNull, strNull)"), 0);
    // The state comes back as a list with one text. The id 777, for which this test sets no state,
    // reads as "0", not as an empty list.
    EXPECT_EQ(Sdk().GetState("100"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(Sdk().GetState("777"), (std::vector<std::string>{"0"}));
}

TEST_F(DesktopVyrPluginTest, TheLoadingAdvertisementEndsOnItsAnswerOrAfterTenSeconds) {
    RewardWindow* scene = OpenWindow();
    // None available: at once.
    DesktopVyrPlugin::SetState("113", "0");
    // No Step follows before the check: with no advertisement available the callback must run
    // inside this very call.
    Sdk().Loading(RewardOf(scene));
    EXPECT_EQ(scene->rewards, 1);

    // The SDK answers: ended then, and the fall-back does not run it again.
    DesktopVyrPlugin::SetState("113", "1");
    Sdk().Loading(RewardOf(scene));
    EXPECT_TRUE(Sdk().isLoading);
    Step(30);
    EXPECT_EQ(scene->rewards, 2);
    EXPECT_FALSE(Sdk().isLoading);
    // 11 s carry the test past the 10 s fall-back of the advertisement that was already answered;
    // a fall-back left armed would raise the rewards to 3.
    Step(11 * 30);
    EXPECT_EQ(scene->rewards, 2);

    // A silent SDK: the fall-back after 10 s of game time, and an answer after it does nothing.
    DesktopVyrPlugin::settings().interstitialSeconds = 20.0f;
    // The answer now takes 20 s. At 9 s nothing has run, at 11 s the fall-back has paid, and at 21
    // s the late answer is only logged as ignored.
    Sdk().Loading(RewardOf(scene));
    Step(9 * 30);
    EXPECT_EQ(scene->rewards, 2);
    Step(2 * 30);
    EXPECT_EQ(scene->rewards, 3);
    Step(10 * 30);
    EXPECT_EQ(scene->rewards, 3);
    EXPECT_EQ(Count("SDK answer 113 ignored: no loading advertisement is showing"), 1);
}

TEST_F(DesktopVyrPluginTest, TheFiftySecondTimerAsksThenWaitsForItsAnswer) {
    // 50 s are 1500 frames, and one more lets the answer arrive. StartFifty is called on every
    // frame, yet only one query may go out.
    for (int i = 0; i < 50 * 30 + 1; ++i) {
        Sdk().StartFifty();
        Step();
    }
    EXPECT_EQ(Calls("getAndRe(106, , )"), 1);
    EXPECT_EQ(Count("50秒状态1"), 1);
    EXPECT_EQ(Count("50秒时间30"), 1);
    // The 30 comes from the answer's timeInterval, the same value that the log line above reports.
    EXPECT_EQ(Sdk().waiteTime, 30.0f);
    EXPECT_TRUE(Sdk().startTime);
    Step(30);  // the interstitial's echo re-arms the timer
    EXPECT_FALSE(Sdk().startTime);
    EXPECT_EQ(Count("再次调用50s广告"), 1);
}

TEST_F(DesktopVyrPluginTest, TheAdvertisingKeyReturnsTwoMinutesAfterTheStoreWasWiped) {
    engine::PlayerPrefs::SetInt("playerGems", 7);
    // M held, S pressed: the developer's wipe.
    engine::Input::PushKey(engine::KeyCode::M, true);
    engine::Input::PushKey(engine::KeyCode::S, true);
    Step();
#if CASTRA_DEV_TOOLS
    EXPECT_EQ(Count("手动删除数据"), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("playerGems"));
    // The default of 0 makes a missing key and a stored 0 look alike; either way advertising is
    // off.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("StartAdsTime", 0), 0);
    // 119 s stay just short of the two minutes, and the 2 s after that pass them. The key then
    // reads 1 and the running time startAdsTime is back at 0.
    Step(119 * 30);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("StartAdsTime", 0), 0);
    Step(2 * 30);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("StartAdsTime", 0), 1);
    EXPECT_EQ(Sdk().startAdsTime, 0.0f);
#else
    // Built without the developer tools, the same two keys must leave the player's store
    // untouched.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerGems"), 7);
#endif
}

#if CASTRA_DEV_TOOLS
TEST_F(DesktopVyrPluginTest, DeveloperKeysHandTheBridgeTheirAnswers) {
    for (engine::KeyCode key : {engine::KeyCode::L, engine::KeyCode::K, engine::KeyCode::P,
                                engine::KeyCode::X, engine::KeyCode::B}) {
        // Each key is down for one frame and up for the next, so every press is seen as new and no
        // two keys are held together, which matters for combinations such as M with S.
        engine::Input::PushKey(key, true);
        Step();
        engine::Input::PushKey(key, false);
        Step();
    }
    EXPECT_EQ(game::PlayerPrefsController::playerGems(), 245);
    // Five keys lead to three answers counted here, 115 once and 802 twice; the trailing 0 is part
    // of the message handed to the bridge.
    EXPECT_EQ(Count("ABCDE  收到消息：115|0"), 1);
    EXPECT_EQ(Count("ABCDE  收到消息：802|0"), 2);
}
#endif

}  // namespace
