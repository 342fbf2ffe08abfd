#pragma once
// The curve a path tween follows from its start point, walked at constant speed (by length):
// - Linear: straight segments through the way-points.
// - CatmullRom: a smooth curve through the way-points (uniform Catmull-Rom; the end points stand in
//   for the missing neighbours at both ends).
// - CubicBezier: Bézier segments; the points come in threes: first control point, second control
//   point, end of the segment. Each segment starts where the previous one ended.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathType { Linear, CatmullRom, CubicBezier };

class TweenPath {
  public:
    TweenPath() = default;
    TweenPath(PathType type, Vector3 start, const std::vector<Vector3>& points);
    // Whether `points` make a path of this type (at least one point; threes for Bézier).
    static bool Valid(PathType type, size_t pointCount);

    // The point at `fraction` (0..1, clamped) of the path's length.
    Vector3 Evaluate(float fraction) const;
    float length() const { return length_; }

  private:
    // The point at parameter u: segment floor(u), at u's fraction within it.
    Vector3 At(float u) const;
    int segmentCount() const;

    PathType type_ = PathType::Linear;
    std::vector<Vector3> nodes_;    // the start, then the given points
    std::vector<float> params_;     // curve parameters of the samples
    std::vector<float> distances_;  // length along the path to each sample
    float length_ = 0.0f;
};

}  // namespace engine
