#pragma once
// The play-games service's configuration (the platform configuration object carries it).
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class ZandoltEngineGPGConfiguration : public engine::Component {
  public:
    bool enableGooglePlayGames = true;
    bool debugGooglePlayGames = false;
    bool debugGooglePlayGamesDLL = false;
    bool googlePlayGamesSilentLogIn = true;
    std::vector<std::string> leaderboardID;
    std::vector<std::string> achievementsID;
    bool enableCloudSaving = true;
};

}  // namespace game
