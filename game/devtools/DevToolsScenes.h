#pragma once
// The framework's self-test and example scenes, opened by the developer start option
// "--scene NAME". Developer builds only.
#include <string>
#include <vector>

namespace game {

inline constexpr const char* kInjectorTestScene = "InjectorTest";
inline constexpr const char* kSignalsTestScene = "SignalsTest";
inline constexpr const char* kNodeTestScene = "NodeTest";
inline constexpr const char* kPoolTestScene = "PoolTest";
inline constexpr const char* kServicesExampleScene = "ServicesExample";
inline constexpr const char* kLogoExampleScene = "LogoExample";

const std::vector<std::string>& DevToolsSceneNames();
// The names in one line, comma-separated, for the help and the refusal of an unknown name.
std::string DevToolsSceneList();
void RegisterDevToolsScenes();
// Makes the named test scene the only one of the build list, so the host opens it first. An unknown
// name is refused with a log line listing the scenes there are, and the game starts as usual.
bool OpenDevToolsScene(const std::string& name);

}  // namespace game
