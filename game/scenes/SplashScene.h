#pragma once

namespace game {

// The engine host's start-up scene: the engine object with its service components and
// configurations, the loading screen (top bar, loading bar with its percentage, start button) and
// the publisher edition's persistent toast, mask and advertising queue. The start button lets the
// first game scene, "MainScene", activate.
inline constexpr const char* kSplashSceneName = "SplashScene";
void RegisterSplashScene();
class ZandoltEngine;
// The engine object with its service components and configurations, without a loading screen.
ZandoltEngine& BuildEngineHost();
void BuildSplashScene();

}  // namespace game
