#pragma once
// The frame clock as game code reads it.

#include <cstdint>

namespace engine {

class Time {
  public:
    // Scaled seconds of this frame (the fixed step inside FixedUpdate).
    static float deltaTime();
    static float unscaledDeltaTime();
    // Game time since start (follows the time scale) and real time since start.
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static uint64_t frameCount();
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
};

class Application {
  public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static void Quit();
    static bool isQuitting();
    static bool isFocused();
    // What the platform reports; the host and tests call these.
    static void SendFocus(bool hasFocus);
    static void SendPause(bool paused);
    static bool screenNeverSleeps();
    static void SetScreenNeverSleeps(bool value);
};

}  // namespace engine
