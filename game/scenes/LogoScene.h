#pragma once

namespace game {

// The logo scene, build index 1: it leads on to "SplashScene".
inline constexpr const char* kLogoSceneName = "LogoScene";
void RegisterLogoScene();

}  // namespace game
