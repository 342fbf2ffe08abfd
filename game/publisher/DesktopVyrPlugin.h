#pragma once
// The publisher's SDK as a desktop build has it: the same Java class name and functions, reached
// through the engine's Java bridge, answering as a phone's SDK would so that every advertised reward
// and callback can be exercised.
//
// - State questions answer from a table: "1" for the ids the game asks, "0" for any other.
// - "800" reports the company name, then answers "801|0", "802|0" or nothing.
// - "50" pays ("50|0") after the video's length, is closed early (no answer), or is answered twice.
// - An interstitial is closed with its own id ("108|0"); "106" and "113" are echoed.
// - Banners ("104") are counted; the player closing one ("150|0") is sent on demand.
// - "getAndRe" is answered through ThreadGetState: the id's state, "timeInterval" "30", "act" "60"
//   (for "104", the banner's intervals of the settings).
// - "904" and "905" show and hide the age dialog's flag.
// Every call is logged and kept in a call list.
//
// Delays run on real time in an interactive run, and as frames at 30 per second when frame-stepped
// (tests and CI), so that a slow machine sees the same answers on the same frames.
#include <map>
#include <string>
#include <vector>

namespace game {

class DesktopVyrPlugin {
  public:
    enum class StartUpAnswer { Succeeded, Failed, Silent };
    enum class VideoAnswer { Paid, Aborted, Twice };

    struct Settings {
        StartUpAnswer startUp = StartUpAnswer::Succeeded;
        VideoAnswer video = VideoAnswer::Paid;
        float videoSeconds = 1.5f;
        float startUpSeconds = 0.2f;
        // How long an interstitial stays before its close answer.
        float interstitialSeconds = 0.5f;
        std::string companyName = "Castra Desktop";
        // The intervals of the banner's state answer.
        std::string bannerInterval = "30";
        std::string bannerAct = "60";
        // Real time (interactive) or frames (frame-stepped).
        bool interactive = false;
    };

    // Kept as before for callers that wait for a video or the start-up.
    static constexpr float kVideoSeconds = 1.5f;
    static constexpr float kStartUpSeconds = 0.2f;

    // Registers the class with the Java bridge with the default settings and the default state
    // table (again after an engine reset).
    static void Register();
    static Settings& settings();

    // The state table: SetState replaces one id's state text (parts after "," allowed).
    static void SetState(const std::string& id, const std::string& state);
    static std::string StateOf(const std::string& id);
    // The calls made to the SDK, as "function(arg, arg, ...)", oldest first: at least the latest
    // kCallsKept, never more than twice that.
    static constexpr std::size_t kCallsKept = 512;
    static const std::vector<std::string>& calls();
    // The JSON text "getAndRe" answers through ThreadGetState, as the SDK writes it; valid until the
    // next answer. A text that is not UTF-8 throws, as the JSON writer does.
    static const std::string& StateAnswer(const std::string& id, const std::string& state,
                                          const std::string& interval, const std::string& act);
    // Hands the bridge a text through one of its entry points, as the SDK would.
    static void SendRaw(const std::string& entry, const std::string& text);
    // The player closes the banner on screen.
    static void CloseBannerByPlayer();
    static int bannersShown();
    static bool ageDialogShown();
    // Answers still waiting for their delay.
    static size_t pendingAnswers();

    static void ResetStatics();
};

}  // namespace game
