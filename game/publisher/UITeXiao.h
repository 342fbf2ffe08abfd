#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class Image;
class Texture;
}  // namespace engine

namespace game {
// A flip-book: shows its frames in turn on its own image, each for `timer` seconds of real time, for as
// long as its object is enabled. Without frames it does nothing.
class UITeXiao : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> image;
    float timer = 0.05f;
    std::vector<std::shared_ptr<engine::Texture>> sprites;
    // The frame on show.
    int frame() const { return frame_; }

    void Start() override;

  private:
    engine::Routine Play();
    int frame_ = -1;
};
}  // namespace game
