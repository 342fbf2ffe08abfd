#pragma once

namespace game {

// The publisher's start-up scene, build index 0: the SDK's initialisation behind the healthy-play
// notice.
inline constexpr const char* kInitSceneName = "InitScene";
void RegisterInitScene();
void BuildInitScene();

}  // namespace game
