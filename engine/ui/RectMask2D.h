#pragma once
// Clips the branch below its object to its rectangle, for drawing and for the pointer (a scroll view's
// viewport carries one, so that rows scrolled out of view neither show nor take taps).
#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Component {
  public:
    bool enabled = true;
};

}  // namespace engine
