#pragma once
// The dependency the injector self-test waits for: it registers itself at its start and, every
// frame, fresh values of the game time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class InjectorDependency1 : public engine::Behaviour {
  public:
    static constexpr const char* TEST_ARRAY_KEY = "TestArray";
    static constexpr const char* TEST_ARRAY_LIVE_KEY = "TestArrayLive";

    float piTest = 3.14f;
    engine::Color colorTest = engine::Color::red();

    void Start() override;
    void Update() override;
};

}  // namespace game
