#pragma once
// A strip of quads through points, facing the camera, with a width in world units and a colour per
// point: what line and trail renderers draw. The part behind the near plane is cut away.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct CameraView;
class DrawList;

struct StripPoint {
    Vector3 world;
    float width;
    Color color;
};

class LineStrip {
  public:
    // Appends the strip to the open item of out.
    static void Emit(const CameraView& view, const std::vector<StripPoint>& points, DrawList& out);
    // The centre and radius of a sphere around the points (widths included); false when empty.
    static bool Bounds(const std::vector<StripPoint>& points, Vector3& center, float& radius);
};

}  // namespace engine
