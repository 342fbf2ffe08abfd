#include "game/publisher/VyrelCallSDK.h"

#include <charconv>
#include <optional>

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

constexpr const char* kNull = "strNull";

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

// A whole decimal number that fits an int, and nothing else.
std::optional<int> ParseDecimal(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The two text arguments of an id call: both given, the first only, or none.
std::pair<std::string, std::string> Arguments(const std::vector<std::string>& args) {
    if (args.size() == 1) return {args[0], kNull};
    if (args.size() == 2) return {args[0], args[1]};
    return {kNull, kNull};
}

}  // namespace

bool VyrelCallSDK::FindPlugin() {
    if (!VyrPlugin) VyrPlugin = engine::JavaBridge::FindClass(SDK_JAVA_CLASS);
    if (!VyrPlugin) engine::Log::Info(std::string("not find java class") + SDK_JAVA_CLASS);
    return VyrPlugin;
}

void VyrelCallSDK::VyrCallSDK(const std::string& id, const std::vector<std::string>& args) {
    engine::Log::Info(id + "         检查");
    std::string listed = id + ":";
    for (const std::string& a : args) listed += a + ",";
    engine::Log::Info(listed);
    if (!FindPlugin()) return;
    auto [first, second] = Arguments(args);
    engine::JavaBridge::CallStatic(SDK_JAVA_CLASS, "VyrCallIOS", {id, first, second});
}

std::vector<std::string> VyrelCallSDK::VyrCallSDKReturnString(const std::string& id,
                                                              const std::vector<std::string>& args) {
    engine::Log::Info("abc + 查询 " + id);
    std::optional<std::string> answer;
    if (FindPlugin()) {
        auto [first, second] = Arguments(args);
        answer = engine::JavaBridge::CallStatic(SDK_JAVA_CLASS, "VyrCallIOSBackString", {id, first, second});
    }
    if (!answer) {
        // Every state check passes where the SDK cannot be asked.
        engine::Log::Info("not find func");
        return {"1"};
    }
    return Split(*answer, ',');
}

void VyrelCallSDK::VyrCallSDKGameProgress(const std::string& name, const std::string& first,
                                          const std::string& second, const std::string& third,
                                          const std::string& fourth) {
    if (!FindPlugin()) return;
    engine::JavaBridge::CallStatic(SDK_JAVA_CLASS, "getGameProgress", {name, first, second, third, fourth});
}

bool VyrelCallSDK::StateIs(const std::string& id, std::initializer_list<const char*> accepted) {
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

void VyrelCallSDK::UniversalAds(const std::string& placementId, Action action) {
    (void)placementId;
    if (!StateIs(ADsID::Coins, {"1"})) {
        ShowNotice(NO_ADS_NOTICE);
        return;
    }
    UniversalAdsAction = std::move(action);
    VyrCallSDK(ADsID::Coins);
}

void VyrelCallSDK::OpenAds(const std::string& id) {
    if (!StateIs(id, {"1"})) return;
    VyrCallSDK(id);
    MaskManager::ShowMask();
}

void VyrelCallSDK::GameSuccesed() {
    engine::Log::Info("插屏游戏失败");
    OpenAds(ADsID::GameSuccesed);
}

void VyrelCallSDK::FaileGame() {
    engine::Log::Info("插屏游戏失败");
    OpenAds(ADsID::FaileGame);
}

void VyrelCallSDK::KaiPing() {
    if (!StateIs("103", {"1", "3"})) return;
    VyrCallSDK("103");
    VyrCallSDKGameProgress(MessageID::Scene_Stage_KaiPing);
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

void VyrelCallSDK::Init() {
    engine::Log::Info("初始化完成");
}

void VyrelCallSDK::RunOnce(Action& action, const char* answer) {
    if (!action) {
        engine::Log::Info(std::string("SDK answer ") + answer + " ignored: no reward is waiting");
        return;
    }
    // Cleared before it runs: a repeated answer must not pay again, and the action may ask for the
    // next video.
    Action run = std::move(action);
    action = Action();
    if (!run()) engine::Log::Info(std::string("SDK answer ") + answer + ": the reward's object is gone");
}

void VyrelCallSDK::GrantGemPack(int pack) {
    const int gems = ConfigPrefsController::iapReward[static_cast<size_t>(pack)];
    PlayerPrefsController::playerGems(
        ClampToInt(static_cast<std::int64_t>(PlayerPrefsController::playerGems()) + gems));
    // A paid purchase is on disk before anything else can go wrong.
    PlayerPrefsController::CheckpointSave();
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
    std::vector<std::string> strs = Split(message, '|');
    engine::Log::Info("SDKCallVyr.strs[0]:" + engine::Log::Excerpt(strs[0]));
    std::optional<int> id = ParseDecimal(strs[0]);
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
            GrantGemPack(*id);
            break;
        case 801:
        case 802:
            isInitSucced = *id == 801;
            KaiPing();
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
            startTime = false;
            engine::Log::Info("再次调用50s广告");
            break;
        case 113:
            engine::Log::Info("loading");
            engine::Time::SetTimeScale(1.0f);
            CancelInvoke("LoadSuccessed");
            if (LoadingSuccess) LoadingSuccess();
            break;
        case 150:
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

void VyrelCallSDK::GetCompanyName(const std::string& name) {
    companyName = name;
}

void VyrelCallSDK::Start() {
    engine::PlayerPrefs::SetInt(START_ADS_TIME_KEY, 1);
}

bool VyrelCallSDK::OnMessage(const std::string& method, const std::string& argument) {
    if (method == "SDKCallVyr") {
        SDKCallVyr(argument);
        return true;
    }
    if (method == "GetCompanyName") {
        GetCompanyName(argument);
        return true;
    }
    return false;
}

void VyrelCallSDK::ResetStatics() {
    VyrPlugin = false;
}

}  // namespace game
