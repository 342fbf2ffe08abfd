#pragma once
// The other phone platform's games-service configuration; nothing reads it.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class ZandoltEngineGameCenterConfiguration : public engine::Component {
  public:
    bool enableGameCenter = true;
    bool debugGameCenter = false;
    std::vector<std::string> leaderboardID;
    std::vector<std::string> achievementsID;
};

}  // namespace game
