#pragma once
// The engine's shared random number generator (xorshift128+). Seeded from the system at start;
// InitState makes every following draw repeatable.
#include "engine/core/Math.h"

namespace engine {

class Random {
  public:
    static void InitState(int seed);
    // A float in [0, 1).
    static float Value();
    // A float between min and max, both included.
    static float Range(float min, float max);
    // An int in [min, maxExclusive); min itself when min >= maxExclusive.
    static int Range(int min, int maxExclusive);
    // A point inside or on the circle of radius 1 around the origin, uniformly spread.
    static Vector2 InsideUnitCircle();
};

}  // namespace engine
