#pragma once
// Smooth gradient noise.
namespace engine {

class Noise {
  public:
    // 2D improved Perlin noise rescaled to about [0, 1]; 0.5 on every whole-number point. The same
    // point always gives the same value. Infinite or NaN coordinates give 0.5.
    static float PerlinNoise(float x, float y);
};

}  // namespace engine
