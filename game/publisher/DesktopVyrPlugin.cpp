#include "game/publisher/DesktopVyrPlugin.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "game/publisher/DesktopVyrPluginControls.h"
#include "game/publisher/VyrelCallSDK.h"

namespace game {

namespace {

constexpr const char* kBridgeObject = "VyrelCallSDK";

// The ids the game asks the state of, each available.
constexpr const char* kAskedIds[] = {"50",  "100", "103", "104", "105", "106", "108",
                                     "113", "114", "118", "119", "120", "121", "122",
                                     "123", "124", "125", "127", "131", "132", "200"};
// Interstitials that the SDK closes with their own id.
constexpr const char* kInterstitials[] = {"108", "114", "118", "119", "120", "121",
                                          "122", "123", "124", "125", "127", "131"};

struct Pending {
    double remaining = 0.0;  // seconds, or frames when frame-stepped
    std::string entry;
    std::string text;
};

// Room for the text of a typical call ("VyrCallIOS(104, strNull, strNull)"), made once for every
// entry of the call list.
constexpr std::size_t kCallRoom = 63;
constexpr const char* kLogPrefix = "VyrPlugin (desktop) ";

struct State {
    DesktopVyrPlugin::Settings settings;
    std::map<std::string, std::string> states;
    std::vector<std::string> calls;
    // Texts of calls let go, with their room: the next calls are written into them. The list and these
    // are made whole at the first registration, so a call logged in a frame takes nothing from the heap.
    std::vector<std::string> spareCalls;
    std::string logLine;
    // The state answer being written.
    std::string answer;
    std::vector<Pending> pending;
    int bannersShown = 0;
    bool ageDialogShown = false;
};

State& S() {
    static State s;
    return s;
}

void MakeCallRoom() {
    State& s = S();
    if (s.calls.capacity() >= DesktopVyrPlugin::kCallsKept * 2) return;
    s.calls.reserve(DesktopVyrPlugin::kCallsKept * 2);
    s.spareCalls.reserve(DesktopVyrPlugin::kCallsKept * 2);
    for (std::size_t i = s.calls.size() + s.spareCalls.size(); i < DesktopVyrPlugin::kCallsKept * 2; ++i) {
        s.spareCalls.emplace_back();
        s.spareCalls.back().reserve(kCallRoom);
    }
}

// The call list forgets its entries, keeping their room.
void ForgetCalls(std::size_t count) {
    State& s = S();
    for (std::size_t i = 0; i < count; ++i) s.spareCalls.push_back(std::move(s.calls[i]));
    s.calls.erase(s.calls.begin(), s.calls.begin() + static_cast<std::ptrdiff_t>(count));
}

void DefaultStates() {
    S().states.clear();
    // Built from a char: g++ 12 warns wrongly on assigning the literal here.
    for (const char* id : kAskedIds) S().states.insert_or_assign(id, std::string(1, '1'));
}

void LogCall(const char* function, const std::vector<std::string>& args) {
    State& s = S();
    std::string& line = s.logLine;
    line.assign(kLogPrefix).append(function).append("(");
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) line.append(", ");
        line.append(args[i]);
    }
    line.append(")");
    const std::string_view call = std::string_view(line).substr(std::string_view(kLogPrefix).size());
    // The latest calls only: a run of hours calls the SDK a few times a wave, and keeping every one
    // grew the process without end. The oldest half goes once the list is full.
    if (s.calls.size() >= DesktopVyrPlugin::kCallsKept * 2) ForgetCalls(DesktopVyrPlugin::kCallsKept);
    if (s.spareCalls.empty()) {
        s.calls.emplace_back(call);
    } else {
        s.calls.push_back(std::move(s.spareCalls.back()));
        s.spareCalls.pop_back();
        s.calls.back().assign(call);
    }
    engine::Log::Info(line);
}

// Writes a text as the JSON document writer would, when it is plain (printable ASCII without quotes
// or backslashes); false for any other, which is left to the writer.
bool AppendPlainJsonText(std::string& out, std::string_view text) {
    for (char c : text)
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
    out.append("\"").append(text).append("\"");
    return true;
}

void AnswerLater(float seconds, std::string entry, std::string text) {
    const double delay = S().settings.interactive ? seconds : std::ceil(seconds * 30.0f);
    S().pending.push_back(Pending{delay, std::move(entry), std::move(text)});
}

// Counts the answers down each frame and hands over the due ones, in the order they were made.
class AnswerClock : public engine::EngineSystem {
  public:
    void OnUpdate() override {
#if CASTRA_DEV_TOOLS
        if (S().settings.interactive) DesktopVyrPluginControls::Ensure();
#endif
        if (S().pending.empty()) return;
        const double step = S().settings.interactive ? engine::Engine::Get().unscaledDeltaTime() : 1.0;
        std::vector<Pending> due;
        for (Pending& p : S().pending) p.remaining -= step;
        std::erase_if(S().pending, [&due](Pending& p) {
            if (p.remaining > 1e-6) return false;
            due.push_back(std::move(p));
            return true;
        });
        for (Pending& p : due) engine::JavaBridge::SendMessage(kBridgeObject, p.entry, p.text);
    }
    void OnReset() override {
        S().pending.clear();
    }
};

bool IsInterstitial(const std::string& id) {
    for (const char* i : kInterstitials)
        if (id == i) return true;
    return false;
}

void Fire(const std::string& id) {
    const DesktopVyrPlugin::Settings& set = S().settings;
    if (id == "800") {
        DesktopVyrPlugin::SendRaw("GetCompanyName", set.companyName);
        if (set.startUp == DesktopVyrPlugin::StartUpAnswer::Succeeded)
            AnswerLater(set.startUpSeconds, "SDKCallVyr", "801|0");
        if (set.startUp == DesktopVyrPlugin::StartUpAnswer::Failed)
            AnswerLater(set.startUpSeconds, "SDKCallVyr", "802|0");
    } else if (id == "50") {
        if (set.video == DesktopVyrPlugin::VideoAnswer::Aborted) {
            engine::Log::Info("VyrPlugin (desktop) the video was closed before its end");
            return;
        }
        AnswerLater(set.videoSeconds, "SDKCallVyr", "50|0");
        if (set.video == DesktopVyrPlugin::VideoAnswer::Twice)
            AnswerLater(set.videoSeconds, "SDKCallVyr", "50|0");
    } else if (IsInterstitial(id)) {
        AnswerLater(set.interstitialSeconds, "SDKCallVyr", id + "|0");
    } else if (id == "106" || id == "113") {
        AnswerLater(set.interstitialSeconds, "SDKCallVyr", id + "|0");
    } else if (id == "104") {
        ++S().bannersShown;
    } else if (id == "904") {
        S().ageDialogShown = true;
    } else if (id == "905") {
        S().ageDialogShown = false;
    }
}

std::string Arg(const std::vector<std::string>& args, size_t i) {
    return i < args.size() ? args[i] : std::string();
}

}  // namespace

void DesktopVyrPlugin::Register() {
    ResetStatics();
    MakeCallRoom();
    engine::Engine& engine = engine::Engine::Get();
    if (!engine.FindSystem<AnswerClock>()) engine.AddSystem(std::make_shared<AnswerClock>());
    engine::JavaClass plugin;
    plugin["VyrCallIOS"] = [](const std::vector<std::string>& args) -> std::optional<std::string> {
        LogCall("VyrCallIOS", args);
        Fire(Arg(args, 0));
        return std::nullopt;
    };
    plugin["VyrCallIOSBackString"] = [](const std::vector<std::string>& args) -> std::optional<std::string> {
        LogCall("VyrCallIOSBackString", args);
        return StateOf(Arg(args, 0));
    };
    plugin["getGameProgress"] = [](const std::vector<std::string>& args) -> std::optional<std::string> {
        LogCall("getGameProgress", args);
        return std::nullopt;
    };
    plugin["getGameProgressVQSDK"] = [](const std::vector<std::string>& args) -> std::optional<std::string> {
        LogCall("getGameProgressVQSDK", args);
        return std::nullopt;
    };
    plugin["getAndRe"] = [](const std::vector<std::string>& args) -> std::optional<std::string> {
        LogCall("getAndRe", args);
        const std::string id = Arg(args, 0);
        const bool banner = id == "104";
        static const std::string kInterval = "30", kAct = "60";
        SendRaw("ThreadGetState", DesktopVyrPlugin::StateAnswer(
                                      id, StateOf(id), banner ? S().settings.bannerInterval : kInterval,
                                      banner ? S().settings.bannerAct : kAct));
        return std::string();
    };
    engine::JavaBridge::RegisterClass(VyrelCallSDK::SDK_JAVA_CLASS, std::move(plugin));
}

// Its keys in the JSON writer's (sorted) order. Plain texts are written in place; with any other text
// the writer makes the whole answer, escaping it (or refusing one that is not UTF-8) as it always has.
const std::string& DesktopVyrPlugin::StateAnswer(const std::string& id, const std::string& state,
                                                 const std::string& interval, const std::string& act) {
    std::string& out = S().answer;
    out.assign("{\"act\":");
    bool plain = AppendPlainJsonText(out, act);
    out.append(",\"id\":");
    plain = plain && AppendPlainJsonText(out, id);
    out.append(",\"state\":");
    plain = plain && AppendPlainJsonText(out, state);
    out.append(",\"timeInterval\":");
    plain = plain && AppendPlainJsonText(out, interval);
    out.append(",\"totalClickTime\":\"0\"}");
    if (!plain) {
        nlohmann::json answer = {
            {"id", id}, {"state", state}, {"timeInterval", interval}, {"totalClickTime", "0"}, {"act", act}};
        out = answer.dump();
    }
    return out;
}

DesktopVyrPlugin::Settings& DesktopVyrPlugin::settings() {
    return S().settings;
}

void DesktopVyrPlugin::SetState(const std::string& id, const std::string& state) {
    S().states[id] = state;
}

std::string DesktopVyrPlugin::StateOf(const std::string& id) {
    auto it = S().states.find(id);
    return it == S().states.end() ? "0" : it->second;
}

const std::vector<std::string>& DesktopVyrPlugin::calls() {
    return S().calls;
}

void DesktopVyrPlugin::SendRaw(const std::string& entry, const std::string& text) {
    engine::JavaBridge::SendMessage(kBridgeObject, entry, text);
}

void DesktopVyrPlugin::CloseBannerByPlayer() {
    SendRaw("SDKCallVyr", "150|0");
}

int DesktopVyrPlugin::bannersShown() {
    return S().bannersShown;
}

bool DesktopVyrPlugin::ageDialogShown() {
    return S().ageDialogShown;
}

size_t DesktopVyrPlugin::pendingAnswers() {
    return S().pending.size();
}

void DesktopVyrPlugin::ResetStatics() {
    State& s = S();
    s.settings = Settings();
    DefaultStates();
    ForgetCalls(s.calls.size());
    s.pending.clear();
    s.bannersShown = 0;
    s.ageDialogShown = false;
}

}  // namespace game
