#pragma once
// The publisher's SDK as a desktop build has it: the same Java class name and functions, reached
// through the engine's Java bridge. It logs every call, reports every id as available ("1"), answers
// the start-up initialisation with success ("801") and a rewarded video ("50") with its reward once
// a short simulated video has played (real time). Advertisements themselves show nothing.
namespace game {

class DesktopVyrPlugin {
  public:
    // Seconds of the simulated rewarded video, and of the SDK's start-up.
    static constexpr float kVideoSeconds = 1.5f;
    static constexpr float kStartUpSeconds = 0.2f;
    // Seconds of the simulated interstitial of the win window.
    static constexpr float kInterstitialSeconds = 1.0f;

    // Registers the class with the Java bridge (again after an engine reset).
    static void Register();
};

}  // namespace game
