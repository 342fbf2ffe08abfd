#pragma once
// Clips the branch below its object to its rectangle, for drawing and for the pointer (a scroll view's
// viewport carries one, so that rows scrolled out of view neither show nor take taps). A disabled
// mask clips nothing.
#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Behaviour {
  public:
    void Awake() override;
};

}  // namespace engine
