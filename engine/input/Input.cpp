/*
 * Turns pushed input events into the state that game code reads during one frame. The Push methods
 * and InjectTap only append to a queue; BeginFrame applies the queue in order to one shared state,
 * and EndFrame clears what lasts a single frame. The getters just read that state, so they answer
 * the same throughout the frame. Each frame needs BeginFrame, then the game code, then EndFrame.
 * No lock guards the state, so pushing and reading must stay on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct Event {
    enum Kind { Key, TouchEv, MouseMove, Scroll, Text } kind = Key;
    KeyCode key = KeyCode::None;
    bool down = false;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    // The new position for touches and mouse moves, but the delta for Scroll.
    Vector2 pos;
    std::string text;
    uint64_t notBefore = 0;  // frame number the event may apply in
};

struct State {
    std::array<bool, static_cast<size_t>(KeyCode::Count)> held{}, down{}, up{};
    std::vector<Touch> touches;
    std::vector<Event> queue;
    Vector2 mouse;
    Vector2 scroll;
    std::string text;
    bool mouseHeld = false, mouseDown = false, mouseUp = false;
};

State& S() {
    static State s;
    return s;
}

// There is no bounds check: the key must be below Count.
size_t K(KeyCode k) {
    return static_cast<size_t>(k);
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    return S().held[K(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return S().down[K(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return S().up[K(key)];
}
// Counts presses of this frame only, not held keys; a press of finger 0 counts too, through
// mouseDown.
bool Input::anyKeyDown() {
    auto& s = S();
    return std::any_of(s.down.begin(), s.down.end(), [](bool b) { return b; }) || s.mouseDown;
}
int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
// An index out of range gives a default Touch, which reads as finger 0 in phase Began, so check
// touchCount() first.
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[index];
}
// A reference to the live list: BeginFrame and EndFrame change it, so copy what must outlast the
// frame.
const std::vector<Touch>& Input::touches() {
    return S().touches;
}
Vector2 Input::mousePosition() {
    return S().mouse;
}
bool Input::GetMouseButton(int b) {
    return b == 0 && S().mouseHeld;
}
bool Input::GetMouseButtonDown(int b) {
    return b == 0 && S().mouseDown;
}
bool Input::GetMouseButtonUp(int b) {
    return b == 0 && S().mouseUp;
}
Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}
const std::string& Input::inputString() {
    return S().text;
}

void Input::PushKey(KeyCode key, bool down) {
    Event e;
    e.kind = Event::Key;
    e.key = key;
    e.down = down;
    S().queue.push_back(e);
}

void Input::PushTouch(int fingerId, TouchPhase phase, Vector2 position) {
    Event e;
    e.kind = Event::TouchEv;
    e.finger = fingerId;
    e.phase = phase;
    e.pos = position;
    S().queue.push_back(e);
}

void Input::PushMouseMove(Vector2 position) {
    Event e;
    e.kind = Event::MouseMove;
    e.pos = position;
    S().queue.push_back(e);
}

void Input::PushScroll(Vector2 delta) {
    Event e;
    e.kind = Event::Scroll;
    e.pos = delta;
    S().queue.push_back(e);
}

void Input::PushText(const std::string& utf8) {
    Event e;
    e.kind = Event::Text;
    e.text = utf8;
    S().queue.push_back(e);
}

// With frameCount at 10, the release gets notBefore 12: BeginFrame holds it back at 10 and 11 and
// applies it at 12.
void Input::InjectTap(Vector2 position) {
    PushTouch(0, TouchPhase::Began, position);
    Event e;
    e.kind = Event::TouchEv;
    e.finger = 0;
    e.phase = TouchPhase::Ended;
    e.pos = position;
    e.notBefore = Engine::Get().frameCount() + 2;  // the release lands one frame after the press
    S().queue.push_back(e);
}

void Input::BeginFrame() {
    auto& s = S();
    uint64_t frame = Engine::Get().frameCount();
    float dt = Engine::Get().unscaledDeltaTime();
    // Touches carried over from the last frame become stationary until an event moves them.
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.deltaTime += dt;
    }
    // Events held back keep their order and become the next queue, ahead of anything pushed later.
    std::vector<Event> later;
    for (auto& e : s.queue) {
        if (e.notBefore > frame) {
            later.push_back(e);
            continue;
        }
        switch (e.kind) {
            case Event::Key:
                // Only a change of state sets a flag, so a repeated down of a held key is no new
                // press. A press and release in one frame set both down and up and leave held
                // false.
                if (e.down && !s.held[K(e.key)]) s.down[K(e.key)] = true;
                if (!e.down && s.held[K(e.key)]) s.up[K(e.key)] = true;
                s.held[K(e.key)] = e.down;
                break;
            case Event::MouseMove:
                s.mouse = e.pos;
                break;
            case Event::Scroll:
                s.scroll += e.pos;
                break;
            case Event::Text:
                s.text += e.text;
                break;
            case Event::TouchEv: {
                auto it = std::find_if(s.touches.begin(), s.touches.end(),
                                       [&](const Touch& t) { return t.fingerId == e.finger; });
                if (e.phase == TouchPhase::Began) {
                    if (it != s.touches.end()) {
                        // A new press of a finger still listed: the old touch ends first.
                        later.push_back(e);
                        it->phase = TouchPhase::Ended;
                        break;
                    }
                    Touch t;
                    t.fingerId = e.finger;
                    t.position = e.pos;
                    t.phase = TouchPhase::Began;
                    t.deltaTime = dt;
                    s.touches.push_back(t);
                } else if (it != s.touches.end()) {
                    if (it->phase == TouchPhase::Began && e.phase != TouchPhase::Moved) {
                        // Began and ended in one frame: the end shows in the next frame.
                        later.push_back(e);
                        // Leaves the switch, so for finger 0 the mouse release waits along with
                        // the touch.
                        break;
                    }
                    // Sums the moves of the frame: from x 10 to 14 and then to 20 gives 4 + 6 =
                    // 10.
                    it->deltaPosition += e.pos - it->position;
                    it->position = e.pos;
                    if (e.phase == TouchPhase::Moved) {
                        // A touch that began this frame stays Began even if it moved, so the press
                        // is not lost to the reader.
                        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                    } else {
                        it->phase = e.phase;
                    }
                }
                if (e.finger == 0) {
                    s.mouse = e.pos;
                    if (e.phase == TouchPhase::Began) {
                        s.mouseDown = true;
                        s.mouseHeld = true;
                    } else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
                        s.mouseUp = true;
                        s.mouseHeld = false;
                    }
                }
                break;
            }
        }
    }
    s.queue.swap(later);
}

void Input::EndFrame() {
    auto& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.mouseDown = s.mouseUp = false;
    s.scroll = {};
    s.text.clear();
    // Ended and canceled touches stay listed until here, so game code sees their last phase for
    // one frame.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
}

// Also drops the queued events, including a tap's pending release.
void Input::Reset() {
    S() = State();
}

}  // namespace engine
