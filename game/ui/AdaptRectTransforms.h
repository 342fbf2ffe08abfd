#pragma once
// Moves a few rectangles by one offset on a notched phone; elsewhere nothing moves.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace game {

class AdaptRectTransforms : public engine::Behaviour {
  public:
    engine::Vector2 anchoredPosition;  // the offset added
    std::vector<engine::Ref<engine::RectTransform>> objectsTransform;

    void Start() override;
};

}  // namespace game
