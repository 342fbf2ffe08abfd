#pragma once
#include <memory>
#include <string>

#include "engine/resources/Resources.h"

namespace game {

// A data asset with the text key it is registered under.
struct KeyedDataAsset {
    std::string key;
    std::shared_ptr<engine::Asset> dataAsset;
};

}  // namespace game
