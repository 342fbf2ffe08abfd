#pragma once
#include <string>
#include <utility>
#include <vector>

namespace game {

// An analytics event waiting for the analytics component: its name and its parameters by name, in
// the order they were given.
struct FlurryQueuedAnalitic {
    std::string eventName;
    std::vector<std::pair<std::string, std::string>> parameters;
};

}  // namespace game
