#pragma once
// A list of steps that prepares a store build, kept as a data asset for the build machine. Nothing
// reads it while the game runs; only the version split serves the running game too.
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

namespace game {

class AbstractBuildTaskList : public engine::Asset {
  public:
    std::string taskListName = "AbstractBuildTaskList";

    virtual void Init() = 0;

    // The application's version split at each full stop: "1.4.2" gives "1", "4" and "2". Empty parts
    // stay, so a malformed version shows as it is instead of shifting the numbers.
    static std::vector<std::string> GetVersionNumbers();
};

}  // namespace game
