#pragma once
// Walks a canvas's tree in drawing order (parents before children, siblings first to last), with what
// drawing and pointer ray casts need to know of each active object: where its rectangle lands on the
// screen, the alpha of its canvas groups, whether the pointer may hit it, and the masks clipping it.
// A Node and the pointers in it are valid during the visit only.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Pool.h"
#include "engine/ui/Affine3.h"
#include "engine/ui/ScreenQuad.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
template <class T>
class Ref;

class CanvasWalker {
  public:
    struct Node {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;  // null for an object without a rectangle
        Canvas* canvas = nullptr;
        Rect localRect;          // the rectangle in its own space
        bool quadValid = false;  // the rectangle is seen, at `quad`
        ScreenQuad quad;
        bool hasMask = false;  // an enabled mask on this object clips its children
        const std::vector<Ref<Graphic>, pool::Allocator<Ref<Graphic>>>* graphics = nullptr;  // the object's graphics, or null
        Affine3 world;
        float alpha = 1.0f;          // product of the canvas groups above (and on) the object
        bool blocksRaycasts = true;  // no canvas group above lets the pointer through
        bool mirrored = false;       // an odd number of negative scales on the way down
        bool clipped = false;        // a mask above clips the object to `clip`
        Rect clip;                   // screen-space bounds of the masks above
        const std::vector<ScreenQuad>* masks = nullptr;  // the masks' own quads

        // A point of the object's local space (z 0) on the screen; false when it cannot be seen.
        bool ToScreen(Vector2 local, Vector2& screen) const;
        // The object's rectangle on the screen; false without a rectangle or when unseen.
        bool RectQuad(ScreenQuad& out) const {
            out = quad;
            return quadValid;
        }
        // Whether the point lies inside every mask above the object.
        bool InsideMasks(Vector2 screenPoint) const;
        // The rectangle faces away from the viewer (turned past 90 degrees about x or y).
        bool FacesAway() const;
    };
    using Visit = std::function<void(const Node&)>;

    // Calls `before` on each active object in drawing order and `after` once its children are done.
    static void Walk(Canvas& canvas, const Visit& before, const Visit& after = {});
    // The screen quad of any rectangle under a canvas (false when it is not under an active canvas).
    static bool ScreenQuadOf(const RectTransform& rect, ScreenQuad& quad);
};

}  // namespace engine
