#pragma once
// What the interface knows of one pointer (a finger; the mouse is finger 0) while it is pressed,
// moved, dragged and released, handed to every pointer handler.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic;

// One element hit by a ray through the interface.
struct RaycastResult {
    Ref<GameObject> gameObject;  // the hit graphic's object
    Ref<Graphic> graphic;
    int sortingOrder = 0;  // of its canvas
    int depth = 0;         // drawing order over all canvases; higher is in front
    Vector2 screenPosition;
    explicit operator bool() const { return static_cast<bool>(gameObject); }
};

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // pixels from the bottom-left
    Vector2 delta;          // since the last frame
    Vector2 pressPosition;  // where the press began
    Vector2 scrollDelta;    // mouse wheel, for scroll events
    int clickCount = 0;
    double clickTime = 0;  // real time of the last press
    bool dragging = false;
    bool eligibleForClick = false;
    // A drag handler may turn this off in OnInitializePotentialDrag to start dragging at once.
    bool useDragThreshold = true;

    RaycastResult pointerCurrentRaycast;  // the front element under the pointer now
    RaycastResult pointerPressRaycast;    // ... when the press began
    Ref<GameObject> pointerEnter;         // the element the pointer is over
    Ref<GameObject> pointerPress;         // the element that took the press (gets up and click)
    Ref<GameObject> rawPointerPress;      // the element hit by the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;  // the element that gets the drag events
    std::vector<Ref<GameObject>> hovered;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
