#pragma once
// The store purchase component's configuration (the platform configuration object carries it).
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class ZandoltEngineIAPConfiguration : public engine::Component {
  public:
    bool enableIAP = true;
    bool debugIAP = false;
    // The store's public key; not read.
    std::string pubKeyGooglePlay;
    // Product ids and store ids of the gem packs and of the offers.
    std::vector<std::string> nameIAP;
    std::vector<std::string> skuIAP;
    std::vector<std::string> offerName;
    std::vector<std::string> offerSku;
};

}  // namespace game
