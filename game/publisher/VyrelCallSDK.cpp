/*
 * Carries calls from the game to the SDK's Java class and its messages back through OnMessage. A
 * state can be read at once through VyrCallSDKReturnString, or asked for with SendQueryStateID,
 * whose callback waits in listEvent until ThreadGetState delivers the answer. For rewards,
 * purchases and loading, an action is stored before the SDK is called, and SDKCallVyr runs it when
 * the matching numbered answer arrives. Update drives the banner timer, which shares isBanner and
 * updateInterval with the banner's answers.
 */
#include "game/publisher/VyrelCallSDK.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/data/BalanceMath.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/publisher/ADsID.h"
#include "game/publisher/DialogManager.h"
#include "game/publisher/MaskManager.h"
#include "game/publisher/MessageID.h"

namespace game {

namespace {

// Stands in for an argument the caller left out, so an id call passes the same number of texts
// each time.
constexpr const char* kNull = "strNull";

// Empty parts are kept: "a,,b" gives "a", "", "b", and an empty text gives one empty part. The
// loop runs one step past the end to add the last part, so the result has at least one entry and
// callers may read the first.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t begin = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    return parts;
}

// An answer's id as the SDK writes it: "0", or digits without a leading zero, with at most a leading
// "-", fitting an int. "01", "+1" or "-0" are not ids: acting on them would pay a gem pack for text
// the SDK never sends.
std::optional<int> ParseAnswerId(const std::string& text) {
    size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    // Refuses an empty text and a lone "-".
    if (digits == text.size()) return std::nullopt;
    if (text[digits] == '0' && (digits == 1 || text.size() > 1)) return std::nullopt;
    for (size_t i = digits; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    int value = 0;
    // The digits are checked already, so what can still fail here is the range: "99999999999" does
    // not fit an int and is refused.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsDecimalId(const std::string& id) {
    return ParseAnswerId(id).has_value();
}

// The looser of two tests: the rewarded videos and fixed interstitials accept only "1" through
// StateIs, while the banner and the 50-second interstitial also go ahead on "3".
bool Available(const std::string& state) {
    return state == "1" || state == "3";
}

// The two text arguments of an id call: both given, the first only, or none.
std::pair<std::string_view, std::string_view> Arguments(const std::vector<std::string>& args) {
    // The views point into the caller's strings, so args must outlive the Java call. Three or more
    // arguments fall through to the last line and are sent as none.
    if (args.size() == 1) return {args[0], kNull};
    if (args.size() == 2) return {args[0], args[1]};
    return {kNull, kNull};
}

// The bridge's log lines are built in one kept text: the banner's timer logs its calls every half
// minute, and each line would otherwise take the heap. Each line is built and logged at once.
std::string& SdkLogLine() {
    // Callers share this text and overwrite it, so a line must be logged before anything else
    // builds one.
    static std::string line;
    return line;
}

// The waiting query whose answer came last, kept with its room for the next one (the banner asks the
// same id every half minute).
std::map<std::string, VyrelCallSDK::GetStateFunc>::node_type& SpareStateQuery() {
    // A node taken out of a map owns its key and value, so SendQueryStateID can refill it and
    // insert it again without allocating a new entry.
    static std::map<std::string, VyrelCallSDK::GetStateFunc>::node_type node;
    return node;
}

}  // namespace

bool VyrelCallSDK::CallJava(const char* function, std::initializer_list<std::string_view> args) {
    // A missing class and a failed call both end as a logged false, so callers can skip whatever
    // depends on the call.
    if (!FindPlugin()) return false;
    engine::JavaCallResult result = engine::JavaBridge::TryCallStatic(SDK_JAVA_CLASS, function, args);
    if (!result.ok) engine::Log::Info("not find func" + engine::Log::Excerpt(result.error));
    return result.ok;
}

bool VyrelCallSDK::FindPlugin() {
    // Success is remembered in VyrPlugin; after a failure the next call searches, and logs, again.
    if (!VyrPlugin) VyrPlugin = engine::JavaBridge::FindClass(SDK_JAVA_CLASS);
    if (!VyrPlugin) engine::Log::Info(std::string("not find java class") + SDK_JAVA_CLASS);
    return VyrPlugin;
}

void VyrelCallSDK::VyrCallSDK(const std::string& id, const std::vector<std::string>& args) {
    std::string& line = SdkLogLine();
    engine::Log::Info(line.assign(id).append("         检查"));
    line.assign(id).append(":");
    for (const std::string& a : args) line.append(a).append(",");
    engine::Log::Info(line);
    // With no arguments the id 904 goes out as "904", "strNull", "strNull".
    auto [first, second] = Arguments(args);
    // A call that failed leaves isLoading alone, so answer 113 is not accepted for an
    // advertisement that was not requested.
    if (!CallJava("VyrCallIOS", {id, first, second})) return;
    // The loading advertisement's answer counts only while it is showing.
    if (id == ADsID::Loading)
        if (engine::Ref<VyrelCallSDK> sdk = VyrelCallSDK::Instance()) sdk->isLoading = true;
}

// Returns at least one entry. A malformed id, a missing class, a failed call and an answer without
// a value all end as "0", which none of the state checks here accept.
std::vector<std::string> VyrelCallSDK::VyrCallSDKReturnString(const std::string& id,
                                                              const std::vector<std::string>& args) {
    engine::Log::Info(SdkLogLine().assign("abc + 查询 ").append(id));
    engine::JavaCallResult result;
    if (!IsDecimalId(id)) {
        result.error = ": the id is not a number";
    } else if (FindPlugin()) {
        auto [first, second] = Arguments(args);
        result =
            engine::JavaBridge::TryCallStatic(SDK_JAVA_CLASS, "VyrCallIOSBackString", {id, first, second});
        // Turned into a failure so that the value read at the end is known to exist.
        if (result.ok && !result.value) {
            result.ok = false;
            result.error = ": no state returned";
        }
    }
    if (!result.ok) {
        engine::Log::Info("not find func");
#if CASTRA_DEV_TOOLS
        if (statesPassWithoutSdk) return {"1"};
#endif
        // An SDK that cannot say has nothing to show: no notice promises a video, no window waits.
        if (!result.error.empty())
            engine::Log::Warning("SDK state of " + id + " unavailable" + engine::Log::Excerpt(result.error));
        return {"0"};
    }
    // An answer "1,60" becomes "1" and "60"; StateIs looks only at the first.
    return Split(*result.value, ',');
}

void VyrelCallSDK::VyrCallSDKGameProgress(const std::string& name, const std::string& first,
                                          const std::string& second, const std::string& third,
                                          const std::string& fourth) {
    CallJava("getGameProgress", {name, first, second, third, fourth});
}

void VyrelCallSDK::VyrCallFireBase(const std::string& id, const std::string& parameter,
                                   const std::vector<std::string>& args) {
    // The arguments fill the third and fourth text of the same Java function that reports game
    // progress; the fifth is fixed.
    auto [first, second] = Arguments(args);
    CallJava("getGameProgress", {id, parameter, first, second, kNull});
}

void VyrelCallSDK::VyrCallSDKGameProgressVQSDK(const std::string& key, const std::string& value) {
    CallJava("getGameProgressVQSDK", {key, value});
}

// Asks for a state whose answer comes later through ThreadGetState. Each id has one waiting
// callback: a new query for the same id replaces the earlier one. Returns whether the query went
// out, and false means the callback will not run.
bool VyrelCallSDK::SendQueryStateID(const std::string& id, GetStateFunc callback) {
    auto waiting = listEvent.find(id);
    if (waiting != listEvent.end()) {
        waiting->second = std::move(callback);
    } else if (auto& spare = SpareStateQuery(); !spare.empty()) {
        // The spare entry is renamed to this id; inserting it leaves the spare empty until the
        // next answer fills it.
        spare.key() = id;
        spare.mapped() = std::move(callback);
        listEvent.insert(std::move(spare));
    } else {
        listEvent.emplace(id, std::move(callback));
    }
    bool sent = FindPlugin();
    if (sent) {
        // The callback is registered before this call, so an answer that arrives during it still
        // finds its entry.
        engine::JavaCallResult result =
            engine::JavaBridge::TryCallStatic(SDK_JAVA_CLASS, "getAndRe", {id, "", ""});
        sent = result.ok;
        if (!sent) engine::Log::Error("发送查询状态id 出错");
    }
    // A query that was not sent must not stay waiting. Erasing by id does nothing if the entry has
    // gone already.
    if (!sent) listEvent.erase(id);
    return sent;
}

bool VyrelCallSDK::StateIs(const std::string& id, std::initializer_list<const char*> accepted) {
    // Only the first entry is compared, as exact text: "1,60" passes for {"1"}, "0" does not.
    std::vector<std::string> state = VyrCallSDKReturnString(id);
    for (const char* a : accepted)
        if (!state.empty() && state[0] == a) return true;
    return false;
}

void VyrelCallSDK::ShowNotice(const std::string& text) {
    if (DialogManager* toast = DialogManager::_Instance.get()) {
        toast->ShowDialog(text);
    } else {
        engine::Log::Warning("No toast to show the notice: " + text);
    }
}

void VyrelCallSDK::RewardedVideo(Action action, const char* logLine, bool noticeWhenNone) {
    if (logLine) engine::Log::Info(logLine);
    // Asked before the action is stored, so an offer without a video leaves an earlier waiting
    // reward in place.
    if (!StateIs(ADsID::Coins, {"1"})) {
        if (noticeWhenNone) ShowNotice(NO_ADS_NOTICE);
        return;
    }
    // All five reward offers share this one slot, and answer 50 runs it. A new request therefore
    // replaces one still waiting. It is stored before the call so that an early answer finds it.
    UniversalAdsAction = std::move(action);
    VyrCallSDK(ADsID::Coins);
}

void VyrelCallSDK::UniversalAds(const std::string& placementId, Action action) {
    (void)placementId;
    RewardedVideo(std::move(action), nullptr, true);
}

void VyrelCallSDK::Coins(Action action) {
    // The coin offer after a wave goes quietly when there is no video.
    RewardedVideo(std::move(action), nullptr, false);
}

void VyrelCallSDK::NewComerGift(Action action) {
    RewardedVideo(std::move(action), nullptr, true);
}

void VyrelCallSDK::Video_LiangCao(Action action) {
    RewardedVideo(std::move(action), "视频粮草", true);
}

void VyrelCallSDK::Video_JingBing(Action action) {
    RewardedVideo(std::move(action), "视频精兵", true);
}

void VyrelCallSDK::OpenAds(const std::string& id) {
    // Only "1" opens an interstitial; the mask is told after the call and released by the group of
    // closing answers in SDKCallVyr.
    if (!StateIs(id, {"1"})) return;
    VyrCallSDK(id);
    MaskManager::ShowMask();
}

void VyrelCallSDK::FixedInterstitial(const char* logLine, const char* id) {
    engine::Log::Info(logLine);
    OpenAds(id);
}

void VyrelCallSDK::EnterNewComerGiftPanel() {
    FixedInterstitial("插屏进入新手礼包界面", ADsID::EnterNewComerPanel);
}

void VyrelCallSDK::GameSuccesed() {
    FixedInterstitial("插屏游戏失败", ADsID::GameSuccesed);
}

void VyrelCallSDK::FaileGame() {
    FixedInterstitial("插屏游戏失败", ADsID::FaileGame);
}

void VyrelCallSDK::LiangCao() {
    FixedInterstitial("插屏粮草", ADsID::LiangCao);
}

void VyrelCallSDK::JingBing() {
    FixedInterstitial("插屏精兵", ADsID::JingBing);
}

void VyrelCallSDK::Icon() {
    engine::Log::Info("Icon");
    if (StateIs(ADsID::Icon, {"1", "3"})) VyrCallSDK(ADsID::Icon);
}

void VyrelCallSDK::KaiPing() {
    // Runs on both start-up answers, before the start-up action; the stage is reported only if the
    // state lets the advertisement be requested.
    if (!StateIs("103", {"1", "3"})) return;
    VyrCallSDK("103");
    VyrCallSDKGameProgress(MessageID::Scene_Stage_KaiPing);
}

void VyrelCallSDK::PushGame() {
    if (!isADsOpen) return;
    engine::Log::Info("游戏暂停");
    if (StateIs(ADsID::Push, {"1", "3"})) VyrCallSDK(ADsID::Push);
}

void VyrelCallSDK::InformationBoard() {
    if (engine::PlayerPrefs::GetInt(START_ADS_TIME_KEY, 0) != 1) return;
    if (!StateIs(ADsID::InformationBoard, {"1", "3"})) return;
    VyrCallSDK(ADsID::InformationBoard);
}

void VyrelCallSDK::InitAndroid(Action action) {
    VyrCallSDK(ADsID::initAndroid);
    InitAndroidAction = std::move(action);
}

void VyrelCallSDK::ShowAgeDialog() {
    VyrCallSDK("904");
}

void VyrelCallSDK::HideAgeDialog() {
    VyrCallSDK("905");
}

void VyrelCallSDK::ShowMain() {
    VyrCallSDK(ADsID::MainIcon);
}

void VyrelCallSDK::ShowGame() {
    VyrCallSDK(ADsID::GameIcon);
}

void VyrelCallSDK::QuitGame() {
    // With advertisements on, quitting is left to the SDK; otherwise the engine is asked directly.
    if (isADsOpen) {
        VyrCallSDK(ADsID::QuitGame);
    } else {
        engine::Engine::Get().RequestQuit();
    }
}

void VyrelCallSDK::CloseBanner() {
    if (!isADsOpen) return;
    // OpenBanner sends no query while this is set, so clearing it lets the banner timer ask again.
    opened = false;
    engine::Log::Info("关闭  Banner");
    VyrCallSDK(ADsID::CloseBanner);
}

void VyrelCallSDK::BuyGems(const std::string& state, const std::string& id, Action action) {
    // Any state other than "0" ends the purchase before the action is stored or the SDK is called.
    if (state != "0") return;
    BuyAction = std::move(action);
    VyrCallSDK(id);
}

void VyrelCallSDK::VyrCallSDKAction(Action action, const std::string& id) {
    _closeUI = std::move(action);
    VyrCallSDK(id, {id});
}

std::vector<std::string> VyrelCallSDK::GetState(const std::string& id) {
    return VyrCallSDKReturnString(id);
}

void VyrelCallSDK::Loading(Action action) {
    // Stored first, since without an advertisement LoadSuccessed runs it right away.
    LoadingSuccess = std::move(action);
    if (!StateIs(ADsID::Loading, {"1", "3"})) {
        LoadSuccessed();
        return;
    }
    VyrCallSDK(ADsID::Loading);
    // The fallback when no answer 113 comes within 10 s. Whichever is first wins: the answer
    // cancels this call by its name, and this call clears isLoading, which makes a late answer
    // ignored. The name must match the one given to CancelInvoke.
    Invoke("LoadSuccessed", 10.0f, [this] { LoadSuccessed(); });
}

void VyrelCallSDK::LoadSuccessed() {
    isLoading = false;
    if (LoadingSuccess) LoadingSuccess();
}

void VyrelCallSDK::StartFifty() {
    if (startTime) return;
    fiftyTime += engine::Time::deltaTime();
    // The count goes on until it reaches waiteTime. Then one query goes out and startTime holds
    // the count until answer 106 clears it.
    if (waiteTime > fiftyTime) return;
    SendQueryStateID(ADsID::InsertAD_01, GetStateFunc::Bind(this, &VyrelCallSDK::Fifty));
    startTime = true;
    fiftyTime = 0.0f;
}

void VyrelCallSDK::Fifty(const Data& answer) {
    engine::Log::Info("50秒状态" + engine::Log::Excerpt(answer.state));
    if (!Available(answer.state)) return;
    // Read before anything is shown: an unreadable interval drops the whole answer and waiteTime
    // keeps its old value. An interval of "30" makes the next wait 30 s.
    std::optional<float> wait = Data::Seconds(answer.timeInterval);
    if (!wait) {
        engine::Log::Warning("SDK answer dropped, the 50-second interstitial's interval is not a number: " +
                             engine::Log::Excerpt(answer.timeInterval));
        return;
    }
    waiteTime = *wait;
    engine::Log::Info("50秒时间" + engine::Log::Excerpt(answer.timeInterval));
    VyrCallSDK(ADsID::InsertAD_01);
}

void VyrelCallSDK::CancelStart() {
    isTwo = false;
}

void VyrelCallSDK::TimeManager() {
    // Real time, so the banner timer also runs while a panel has frozen the game. With
    // lastInterval 100 and updateInterval 30, the first frame past 130 sends a query and moves
    // lastInterval to that frame's time.
    const float t = engine::Time::realtimeSinceStartup();
    if (t > lastInterval + updateInterval) {
        if (isBanner) return;
        // Moved even if the query then fails, so the next try waits a full interval instead of
        // coming in the next frame.
        lastInterval = t;
        // A query that could not go out gets no answer: waiting for one would stop the banner.
        isBanner = OpenBanner();
    } else {
        isBanner = false;
    }
}

bool VyrelCallSDK::OpenBanner() {
    if (!isADsOpen || opened) return false;
    return SendQueryStateID(ADsID::OpenBannerTop, GetStateFunc::Bind(this, &VyrelCallSDK::Banner));
}

void VyrelCallSDK::Banner(const Data& answer) {
    // Shown before the intervals are read: unlike in Fifty, a bad interval does not hold back the
    // advertisement.
    if (Available(answer.state)) VyrCallSDK(ADsID::OpenBannerTop);
    std::optional<float> interval = Data::Seconds(answer.timeInterval);
    std::optional<float> closed = Data::Seconds(answer.act);
    // Both are taken or neither, so the two intervals come from the same answer. With "30" and
    // "60" the next query is due after 30 s, and after 60 s once answer 150 has arrived.
    if (interval && closed) {
        updateTime = *interval;
        closedUpdateTime = *closed;
        updateInterval = updateTime;
    } else {
        engine::Log::Warning("SDK banner answer dropped, its intervals are not numbers: " +
                             engine::Log::Excerpt(answer.timeInterval) + ", " +
                             engine::Log::Excerpt(answer.act));
    }
    // Whatever the answer held or however late it came, the next query may go: a query left
    // outstanding would stop the banner for good.
    isBanner = false;
}

void VyrelCallSDK::StartAdsTime() {
    // Time is counted only while the stored key is 0 or missing.
    if (engine::PlayerPrefs::GetInt(START_ADS_TIME_KEY, 0) != 0) return;
    startAdsTime += engine::Time::deltaTime();
    if (startAdsTime < 120.0f) return;
    engine::PlayerPrefs::SetInt(START_ADS_TIME_KEY, 1);
    startAdsTime = 0.0f;
}

void VyrelCallSDK::Init() {
    engine::Log::Info("初始化完成");
}

void VyrelCallSDK::test() {
    engine::Log::Info(" 测试");
}

void VyrelCallSDK::InsertAD_01() {}

void VyrelCallSDK::StartAds() {}

void VyrelCallSDK::RunOnce(Action& action, const char* answer) {
    if (!action) {
        engine::Log::Info(std::string("SDK answer ") + answer + " ignored: no reward is waiting");
        return;
    }
    // Cleared before it runs: a repeated answer must not pay again, and the action may ask for the
    // next video.
    Action run = std::move(action);
    // Set explicitly rather than relying on what the move leaves behind.
    action = Action();
    // A bound action returns false once its object is gone, as with a panel destroyed during the
    // video; the reward is then dropped.
    if (!run()) engine::Log::Info(std::string("SDK answer ") + answer + ": the reward's object is gone");
}

void VyrelCallSDK::GrantGemPack(int pack, const std::string& answer) {
    // SDKCallVyr passes only 0 to 5, so the table must hold at least six packs.
    const int gems = ConfigPrefsController::iapReward[static_cast<size_t>(pack)];
    // Added in 64 bits, because a balance near the top of an int plus a pack would overflow before
    // ClampToInt could limit it.
    PlayerPrefsController::playerGems(
        ClampToInt(static_cast<std::int64_t>(PlayerPrefsController::playerGems()) + gems));
    // A paid purchase is on disk before anything else can go wrong.
    PlayerPrefsController::CheckpointSave();
    // The text after "|" follows no known order format, so nothing can tell a repeated purchase
    // from a new one: every grant is logged with its answer instead.
    engine::Log::Info("Gem pack " + std::to_string(pack) + " paid, " + std::to_string(gems) +
                      " gems, for the answer " + engine::Log::Excerpt(answer));
    // The gems are paid and saved either way; this only chooses between the buyer's own action and
    // a general notice.
    if (BuyAction) {
        BuyAction();
    } else {
        ShowNotice(PURCHASE_COMPLETE_NOTICE);
    }
}

void VyrelCallSDK::SDKCallVyr(const std::string& message) {
    // The SDK's text is logged cut and escaped: a message of any length or with line breaks must
    // stay one readable log line.
    engine::Log::Info("ABCDE  收到消息：" + engine::Log::Excerpt(message));
    if (message.empty()) return;
    // "801|x" gives "801" as its id. The split yields at least one part, so strs[0] exists; a
    // message that begins with "|" has an empty id and is refused below.
    std::vector<std::string> strs = Split(message, '|');
    engine::Log::Info("SDKCallVyr.strs[0]:" + engine::Log::Excerpt(strs[0]));
    std::optional<int> id = ParseAnswerId(strs[0]);
    if (!id) {
        engine::Log::Warning("SDK answer refused, its id is not a number: " + engine::Log::Excerpt(message));
        return;
    }
    switch (*id) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            // For these answers the id is itself the index of the gem pack.
            GrantGemPack(*id, message);
            break;
        case 801:
        case 802:
            // Both start-up answers take the same path; this flag is set before the action runs so
            // that the action can tell them apart.
            isInitSucced = *id == 801;
            KaiPing();
            // Not cleared, unlike the rewards in RunOnce: a repeated answer runs it again, so the
            // receiver must bear a repeat.
            if (InitAndroidAction) InitAndroidAction();
            break;
        case 50:
            RunOnce(UniversalAdsAction, "50");
            break;
        case 56:
            RunOnce(CoinsAction, "56");
            break;
        case 70:
            RunOnce(NewComerGiftAction, "70");
            break;
        case 71:
            RunOnce(Video_LiangCaoAction, "71");
            break;
        case 72:
            RunOnce(Video_JingBingAction, "72");
            break;
        case 106:
            // Lets StartFifty count towards its next query.
            startTime = false;
            engine::Log::Info("再次调用50s广告");
            break;
        case 113:
            // Once the 10 s fallback has run, isLoading is false and the loading action must not
            // run a second time.
            if (!isLoading) {
                engine::Log::Info("SDK answer 113 ignored: no loading advertisement is showing");
                break;
            }
            isLoading = false;
            engine::Log::Info("loading");
            engine::Time::SetTimeScale(1.0f);
            // Without this the fallback would run the same action again later.
            CancelInvoke("LoadSuccessed");
            if (LoadingSuccess) LoadingSuccess();
            break;
        case 150:
            // With 30 and 60 from Banner, the interval goes from 30 to 60 until the next readable
            // banner answer sets it back. Zero is not taken as an interval.
            if (closedUpdateTime != 0.0f) {
                updateInterval = closedUpdateTime;
                engine::Log::Info("关闭60秒bannner");
            }
            break;
        case 151:
            if (isBoardAds && engine::PlayerPrefs::GetInt(START_ADS_TIME_KEY, 0) == 1) InformationBoard();
            break;
        case 108:
        case 114:
        case 118:
        case 119:
        case 120:
        case 121:
        case 122:
        case 123:
        case 124:
        case 125:
        case 127:
        case 131:
            MaskManager::HideMask();
            break;
        default:
            break;
    }
}

void VyrelCallSDK::ThreadGetState(const std::string& json) {
    std::string error;
    std::optional<Data> answer = Data::Parse(json, &error);
    if (!answer) {
        engine::Log::Warning("SDK state answer dropped (" + engine::Log::Excerpt(error) +
                             "): " + engine::Log::Excerpt(json));
        // The id is looked for even in a text that did not parse, so that the right wait can be
        // ended.
        EndWaitsOfUnreadableAnswer(Data::IdOf(json));
        return;
    }
    dataMessage = *answer;
    // An answer that no query is waiting for, such as a repeat, is logged and dropped.
    auto pending = listEvent.find(answer->id);
    if (pending == listEvent.end()) {
        engine::Log::Error("异步查询状态 出错");
        return;
    }
    RunStateCallback(pending, dataMessage);
}

void VyrelCallSDK::RunStateCallback(std::map<std::string, GetStateFunc>::iterator pending,
                                    const Data& answer) {
    // Taken out first: the callback may send the next query for the same id. The entry's room is kept
    // for that next query.
    auto node = listEvent.extract(pending);
    GetStateFunc callback = std::move(node.mapped());
    // Emptied so that the spare entry does not hold on to anything from the finished callback.
    node.mapped() = GetStateFunc();
    // Put back before the callback runs, so a query sent from inside it can already reuse the
    // entry.
    SpareStateQuery() = std::move(node);
    if (!callback(answer))
        engine::Log::Info("SDK state answer " + engine::Log::Excerpt(answer.id) + ": its object is gone");
}

void VyrelCallSDK::EndWaitsOfUnreadableAnswer(const std::string& id) {
    // An answer the bridge cannot read still means the SDK has answered. A query left waiting would
    // never be asked again (the banner's timer sends no query while one is outstanding), so the
    // wait ends with an empty record: nothing is available and no interval changes. An answer that
    // names a waiting id ends that wait; one that names none may belong to any of them.
    auto named = id.empty() ? listEvent.end() : listEvent.find(id);
    if (named != listEvent.end()) {
        RunStateCallback(named, Data{id, {}, {}, {}, {}});
        return;
    }
    // The ids are copied first, because each callback may add or remove entries while listEvent
    // would be walked.
    std::vector<std::string> waiting;
    for (const auto& [queried, callback] : listEvent) waiting.push_back(queried);
    for (const std::string& queried : waiting) {
        // Looked up again, since an earlier callback in this loop may have ended this wait.
        auto pending = listEvent.find(queried);
        if (pending != listEvent.end()) RunStateCallback(pending, Data{queried, {}, {}, {}, {}});
    }
}

void VyrelCallSDK::GetCompanyName(const std::string& name) {
    companyName = name;
}

void VyrelCallSDK::Start() {
    // With the key at 1, Update may run the banner timer and answer 151 may open the information
    // board.
    engine::PlayerPrefs::SetInt(START_ADS_TIME_KEY, 1);
}

void VyrelCallSDK::Update() {
#if CASTRA_DEV_TOOLS
    DeveloperKeysBeforeTimers();
#endif
    // The banner timer needs both conditions, while StartAdsTime below checks the key itself.
    if (index == 0 && engine::PlayerPrefs::GetInt(START_ADS_TIME_KEY, 0) == 1) TimeManager();
    StartAdsTime();
#if CASTRA_DEV_TOOLS
    DeveloperKeysAfterTimers();
#endif
}

// The method names must match the texts the SDK sends; false tells the sender that the name is not
// handled here.
bool VyrelCallSDK::OnMessage(const std::string& method, const std::string& argument) {
    if (method == "SDKCallVyr") {
        SDKCallVyr(argument);
        return true;
    }
    if (method == "ThreadGetState") {
        ThreadGetState(argument);
        return true;
    }
    if (method == "GetCompanyName") {
        GetCompanyName(argument);
        return true;
    }
    return false;
}

void VyrelCallSDK::ResetStatics() {
    // The next call looks the Java class up again, and callbacks still waiting are dropped without
    // being run.
    VyrPlugin = false;
    listEvent.clear();
    SpareStateQuery() = {};
#if CASTRA_DEV_TOOLS
    statesPassWithoutSdk = false;
#endif
}

}  // namespace game
