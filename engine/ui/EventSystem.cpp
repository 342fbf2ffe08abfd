/*
 * Turns each frame's touches and mouse state into calls on the handler interfaces of interface
 * objects. Process casts every touch through the active canvases and stores the hit in that
 * pointer's PointerEventData, where the press, hover, drag and release steps compare it with what
 * earlier frames left. The mouse comes last, as pointer 0, and sends nothing while finger 0 is
 * among the touches. The steps share one static State and depend on their order: Press records the
 * targets that Drag and Release use, and Release clears them and sends the exits.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
namespace {

// An entry in pointers lasts between frames. The mouse shares entry 0 with finger 0, so a hover
// carries over into a press without a second enter event.
struct State {
    std::map<int, PointerEventData> pointers;
    std::map<int, bool> overThisFrame;
    Ref<GameObject> selected;
    bool selecting = false;
    float dragThreshold = 10.0f;
    bool ignoreReversed = true;
    Vector2 lastMouse;
    bool mouseSeen = false;
};

State& S() {
    static State s;
    return s;
}

RaycastResult FirstHit(Vector2 p) {
    auto hits = EventSystem::RaycastAll(p);
    return hits.empty() ? RaycastResult{} : hits.front();
}

// Tries each ancestor of a, nearest first, against b's whole chain, so the first match is the
// nearest shared one. An object counts as its own ancestor: if a is a parent of b, the answer is
// a.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t = &a->transform(); t; t = t->parent())
        for (Transform* u = &b->transform(); u; u = u->parent())
            if (t == u) return &t->gameObject();
    return nullptr;
}

// Handlers may destroy objects at once, so every object is held by a Ref and looked at again after
// each call into them.
void ExitAndEnter(PointerEventData& d, const Ref<GameObject>& enter) {
    // With nothing on one side there is no shared parent to stop at, so everything hovered is
    // left, including the parents of a hovered object that has since been destroyed. The loop runs
    // over a copy because the handlers are handed d itself.
    if (!enter || !d.pointerEnter) {
        auto hovered = d.hovered;
        for (auto& h : hovered)
            EventSystem::Execute<IPointerExitHandler>(h.get(),
                                                      [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        d.hovered.clear();
        if (!enter) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (d.pointerEnter == enter) return;
    GameObject* common = FindCommonRoot(d.pointerEnter.get(), enter.get());
    Ref<GameObject> commonRef(common);
    if (GameObject* old = d.pointerEnter.get()) {
        // Leaves the old chain from the inside out and stops below the shared parent. Going from
        // one button to another in the same panel sends an exit to the first button and none to
        // the panel.
        for (Transform* t = &old->transform(); t; t = t->parent()) {
            GameObject* g = &t->gameObject();
            if (commonRef && g == commonRef.get()) break;
            Ref<GameObject> keep(g);
            EventSystem::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
            std::erase_if(d.hovered, [&](const Ref<GameObject>& h) { return !h || h == keep; });
            if (!keep) break;  // destroyed by its own handler: its parents are unknown now
        }
    }
    if (!enter) return;  // gone while the old ones were left
    d.pointerEnter = enter;
    for (Transform* t = &enter->transform(); t && !(commonRef && &t->gameObject() == commonRef.get());
         t = t->parent()) {
        Ref<GameObject> keep(&t->gameObject());
        EventSystem::Execute<IPointerEnterHandler>(keep.get(),
                                                   [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
        d.hovered.push_back(keep);
        if (!keep) break;
    }
}

void DeselectIfSelectionChanged(GameObject* over) {
    // Pressing the selected object, or a child without a select handler of its own, finds the same
    // handler and keeps the selection. Another press clears it, one on empty space included; this
    // step selects nothing itself.
    GameObject* handler = EventSystem::GetEventHandler<ISelectHandler>(over);
    if (handler != EventSystem::currentSelectedGameObject()) EventSystem::SetSelectedGameObject(nullptr);
}

void Press(PointerEventData& d, const Ref<GameObject>& over) {
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    DeselectIfSelectionChanged(over.get());
    if (d.pointerEnter != over) ExitAndEnter(d, over);
    Ref<GameObject> pressed = EventSystem::ExecuteHierarchy<IPointerDownHandler>(
        over.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An element that takes clicks but not downs must still be recorded as pressed, or Release
    // could not match it for a click.
    if (!pressed) pressed = EventSystem::GetEventHandler<IPointerClickHandler>(over.get());
    double now = Engine::Get().realTime();
    if (pressed && d.lastPress == pressed && now - d.clickTime < 0.3)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    d.pointerDrag = EventSystem::GetEventHandler<IDragHandler>(over.get());
    if (d.pointerDrag)
        EventSystem::Execute<IInitializePotentialDragHandler>(
            d.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void Release(PointerEventData& d, const Ref<GameObject>& over) {
    EventSystem::Execute<IPointerUpHandler>(d.pointerPress.get(),
                                            [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickHandler = EventSystem::GetEventHandler<IPointerClickHandler>(over.get());
    // A click needs the release to find the click handler that was recorded at the press, and no
    // other object to have taken over with a drag. An object that takes both press and drag keeps
    // its click, and then no drop is sent.
    if (d.pointerPress && d.pointerPress.get() == clickHandler && d.eligibleForClick) {
        EventSystem::Execute<IPointerClickHandler>(clickHandler,
                                                   [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    } else if (d.pointerDrag && d.dragging) {
        EventSystem::ExecuteHierarchy<IDropHandler>(over.get(), [&](IDropHandler& h) { h.OnDrop(d); });
    }
    // The press fields are cleared after the up, click and drop calls, whose handlers are given d,
    // while dragging and pointerDrag stay set until the end-drag call has returned.
    d.eligibleForClick = false;
    d.lastPress = d.pointerPress;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (d.pointerDrag && d.dragging)
        EventSystem::Execute<IEndDragHandler>(d.pointerDrag.get(),
                                              [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag = nullptr;
    ExitAndEnter(d, nullptr);  // a lifted finger is over nothing
}

void Drag(PointerEventData& d) {
    if (!d.IsPointerMoving() || !d.pointerDrag) return;
    if (!d.dragging) {
        float t = S().dragThreshold;
        // Both sides are squared: with a threshold of 10, a move of (6, 8) gives 36 + 64 = 100 and
        // starts the drag. The distance is taken from the press position, so slow movement adds up
        // over frames.
        if (!d.useDragThreshold || (d.pressPosition - d.position).sqrMagnitude() >= t * t) {
            EventSystem::Execute<IBeginDragHandler>(d.pointerDrag.get(),
                                                    [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // Once something else drags, the pressed element lets go and will not be clicked.
    if (d.pointerPress != d.pointerDrag) {
        EventSystem::Execute<IPointerUpHandler>(d.pointerPress.get(),
                                                [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    EventSystem::Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void ProcessTouch(const Touch& t) {
    auto& s = S();
    bool pressed = t.phase == TouchPhase::Began;
    bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    auto [it, fresh] = s.pointers.try_emplace(t.fingerId);
    PointerEventData& d = it->second;
    d.pointerId = t.fingerId;
    d.delta = pressed || fresh ? Vector2{} : t.position - d.position;
    d.position = t.position;
    d.scrollDelta = {};
    d.pointerCurrentRaycast = FirstHit(t.position);
    Ref<GameObject> over = d.pointerCurrentRaycast.gameObject;
    // Noted before any handler runs and kept when the pointer is erased below, so
    // IsPointerOverGameObject still answers in the release frame.
    s.overThisFrame[t.fingerId] = static_cast<bool>(over);
    // A touch first seen after its press (it began before the interface ran) only hovers.
    if (pressed) Press(d, over);
    if (released) {
        Release(d, over);
        s.pointers.erase(t.fingerId);
        return;
    }
    ExitAndEnter(d, over);
    Drag(d);
}

void ProcessMouse(bool fingerZeroDown) {
    auto& s = S();
    Vector2 mouse = Input::mousePosition();
    Vector2 wheel = Input::mouseScrollDelta();
    bool moved = s.mouseSeen && mouse != s.lastMouse;
    // Recorded even while finger 0 is down, so that movement made during a press is not taken for
    // a mouse move in the frame after it.
    s.lastMouse = mouse;
    s.mouseSeen = true;
    if (fingerZeroDown) return;
    bool hovering = s.pointers.count(0) > 0;
    bool scrolled = wheel.sqrMagnitude() > 0.0f;
    // A mouse at rest does not create a pointer. Once pointer 0 exists it is cast again each
    // frame, because elements may move under a still mouse.
    if (!moved && !hovering && !scrolled) return;
    PointerEventData& d = s.pointers[0];
    d.pointerId = 0;
    d.delta = mouse - d.position;
    d.position = mouse;
    d.pointerCurrentRaycast = FirstHit(mouse);
    Ref<GameObject> over = d.pointerCurrentRaycast.gameObject;
    s.overThisFrame[0] = static_cast<bool>(over);
    ExitAndEnter(d, over);
    if (scrolled) {
        d.scrollDelta = wheel;
        GameObject* target = EventSystem::GetEventHandler<IScrollHandler>(over.get());
        EventSystem::ExecuteHierarchy<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(d); });
        d.scrollDelta = {};
    }
}

}  // namespace

bool EventSystem::ShouldSend(Component* c) {
    if (c->destroyRequested()) return false;
    if (auto* b = dynamic_cast<Behaviour*>(c)) return b->isActiveAndEnabled();
    return true;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) {
    std::vector<RaycastResult> out;
    int depth = 0;
    bool ignoreReversed = S().ignoreReversed;
    for (Canvas* canvas : Canvas::ActiveRootCanvases()) {
        int order = canvas->sortingOrder();
        CanvasWalker::Walk(*canvas, [&](const CanvasWalker::Node& n) {
            for (auto& c : n.object->components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (!g) continue;
                // Counts graphics that cannot be hit too and runs on across canvases, so depth
                // follows drawing order. If A, B and C are drawn in turn and B is no target, A
                // gets 1 and C gets 3.
                ++depth;
                if (!g->isActiveAndEnabled() || g->destroyRequested() || !g->raycastTarget() ||
                    !n.blocksRaycasts)
                    continue;
                ScreenQuad q;
                if (!n.RectQuad(q) || !q.Contains(p) || !n.InsideMasks(p)) continue;
                if (ignoreReversed && n.FacesAway()) continue;
                RaycastResult r;
                r.gameObject = n.object;
                r.graphic = g;
                r.sortingOrder = order;
                r.depth = depth;
                r.screenPosition = p;
                out.push_back(std::move(r));
            }
        });
    }
    // Hits were gathered in drawing order, and what is drawn last lies in front, where FirstHit
    // looks. This relies on ActiveRootCanvases listing the canvases from back to front.
    std::reverse(out.begin(), out.end());
    return out;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    auto& over = S().overThisFrame;
    if (pointerId >= 0) {
        auto it = over.find(pointerId);
        return it != over.end() && it->second;
    }
    return std::any_of(over.begin(), over.end(), [](auto& e) { return e.second; });
}

GameObject* EventSystem::currentSelectedGameObject() {
    return S().selected.get();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    auto& s = S();
    // The flag is up while the deselect and select handlers run, so a handler that selects
    // something else cannot nest a second change inside the first.
    if (s.selecting) {
        Log::Warning("Attempting to select an object while already selecting one");
        return;
    }
    if (s.selected.get() == object) return;
    s.selecting = true;
    Ref<GameObject> old = s.selected, next(object);
    // Stored before the calls, so a handler that asks for the selection already gets the new
    // object.
    s.selected = next;
    Execute<IDeselectHandler>(old.get(), [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(next.get(), [](ISelectHandler& h) { h.OnSelect(); });
    s.selecting = false;
}

float EventSystem::pixelDragThreshold() {
    return S().dragThreshold;
}
void EventSystem::SetPixelDragThreshold(float pixels) {
    // The threshold is compared squared, so -5 would act like 5 if it were not raised to 0 here.
    S().dragThreshold = std::max(0.0f, pixels);
}
bool EventSystem::ignoreReversedGraphics() {
    return S().ignoreReversed;
}
void EventSystem::SetIgnoreReversedGraphics(bool ignore) {
    S().ignoreReversed = ignore;
}

void EventSystem::Process() {
    auto& s = S();
    s.overThisFrame.clear();
    std::vector<Touch> touches = Input::touches();
    bool fingerZero = false;
    for (const Touch& t : touches) {
        ProcessTouch(t);
        if (t.fingerId == 0) fingerZero = true;
    }
    ProcessMouse(fingerZero);
}

void EventSystem::Reset() {
    // Sends no exit, up or deselect events, and puts the drag threshold and the reversed-graphics
    // setting back to their defaults.
    S() = State();
}

}  // namespace engine
