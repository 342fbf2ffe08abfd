#pragma once
// The texts of the share sheet (the platform configuration object carries it).
#include <string>

#include "engine/core/Component.h"

namespace game {

class ZandoltEngineShareConfiguration : public engine::Component {
  public:
    std::string titleShare = "This is the share title";
    std::string bodyShare = "This is the share body";
};

}  // namespace game
