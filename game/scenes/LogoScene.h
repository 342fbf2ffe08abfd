#pragma once

namespace game {

// The logo scene, build index 1: the maker's logo with its chime, over the background load of
// "SplashScene".
inline constexpr const char* kLogoSceneName = "LogoScene";
void RegisterLogoScene();
void BuildLogoScene();

}  // namespace game
