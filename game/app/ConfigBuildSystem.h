#pragma once
// How the application is built for the stores: identifiers, the version code and where the debug
// and release step lists live. The build machine reads it; the running game never does.
#include <cstdint>
#include <string>

#include "engine/resources/Resources.h"

namespace game {

struct ConfigBuildSystem : public engine::Asset {
    std::string defaultBuildName = "Castra";
    std::string googleApplicationIdentifier = "com.castra.game";
    std::string amazonApplicationIdentifier = "com.castra.game.amazon";
    bool androidBuildAPKByFilter = false;
    std::int32_t bundleVersionCode = 1;
    std::string debugTasksPath = "BuildTasks/Debug";
    std::string releaseTasksPath = "BuildTasks/Release";
};

}  // namespace game
