#pragma once

#include <string>
#include <vector>

#include "engine/resources/Resources.h"

namespace game {
// The changelog of one version for the what's-new window.
class ChangelogData : public engine::Asset {
  public:
    // The translation terms of the changelog's lines, in display order.
    std::vector<std::string> whatsNewKeys;
};
}  // namespace game
