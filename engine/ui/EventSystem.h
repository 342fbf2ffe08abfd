#pragma once
// Pointer events on interface elements. Once per frame, before the behaviours' Update, every touch
// (the mouse is touch 0) is cast through the canvases and turned into events: enter and exit, down,
// up, click (press and release on the same element), drag (begun past a small threshold), drop and,
// for the mouse wheel, scroll. Elements that do not take drag or scroll pass them up to the nearest
// parent that does, so a button inside a scroll view still lets the list be dragged.
//
// The world behind the interface asks IsPointerOverGameObject before it takes a tap: a press on an
// element must not reach it.
//
// The phone's back key is the Escape key: Input::GetKeyDown(KeyCode::Escape).
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem {
  public:
    // Every element with a ray-cast target under the screen point, front first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // Whether the pointer is over an element this frame (also in the frame it is released); -1 asks
    // for any pointer: the mouse or any touch.
    static bool IsPointerOverGameObject(int pointerId = -1);

    // The selected element (the last one pressed that can be selected, such as an input field).
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* object);

    // Pixels a press must move before it becomes a drag.
    static float pixelDragThreshold();
    static void SetPixelDragThreshold(float pixels);
    // Elements turned to face away from the viewer do not take the pointer (on by default).
    static bool ignoreReversedGraphics();
    static void SetIgnoreReversedGraphics(bool ignore);

    // Turns this frame's touches into events (the interface system calls it once per frame).
    static void Process();
    // Forgets every pointer and the selection.
    static void Reset();

    // Dispatch: the first object from `object` up its parents with an enabled handler of type H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* object) {
        for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return &t->gameObject();
        return nullptr;
    }
    // Calls `call(handler)` on each enabled handler of type H on the object; true when there was one.
    template <class H, class F>
    static bool Execute(GameObject* object, F&& call) {
        if (!object || !object->activeInHierarchy()) return false;
        std::vector<Ref<Component>> targets;
        for (auto& c : object->components())
            if (dynamic_cast<H*>(c.get()) && ShouldSend(c.get())) targets.emplace_back(c.get());
        for (auto& r : targets) {
            Component* c = r.get();
            if (!c || !ShouldSend(c)) continue;
            H* h = dynamic_cast<H*>(c);
            SafeCall([&] { call(*h); });
        }
        return !targets.empty();
    }
    // Execute on the nearest handler from `object` up; returns the object that took it (null when
    // none did, or when its handler destroyed it).
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* object, F&& call) {
        GameObject* target = GetEventHandler<H>(object);
        if (!target) return nullptr;
        Ref<GameObject> keep(target);
        Execute<H>(target, call);
        return keep.get();
    }

  private:
    static bool ShouldSend(Component* c);
    template <class H>
    static bool CanHandle(GameObject& g) {
        if (!g.activeInHierarchy()) return false;
        for (auto& c : g.components())
            if (dynamic_cast<H*>(c.get()) && ShouldSend(c.get())) return true;
        return false;
    }
};

}  // namespace engine
