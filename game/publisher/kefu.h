#pragma once

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {
// The customer-service line: the publisher's number while the service state ("100") is "2" or "3",
// a single space otherwise.
class kefu : public engine::Behaviour {
  public:
    static constexpr const char* PREFIX = "客服电话：";
    engine::Ref<engine::Text> _text;

    void Awake() override;
    void Start() override;
};
}  // namespace game
