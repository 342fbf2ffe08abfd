#pragma once
// Touches, pointer and keys, gathered once per frame. The window backend and tests feed events in;
// game code reads the state of the current frame. Positions are pixels from the bottom-left.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    float deltaTime = 0;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

class Input {
  public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();

    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // The mouse is touch 0 while its button is held.
    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta();
    // Text typed this frame (UTF-8), for input fields.
    static const std::string& inputString();

    // Event sources: the window backend and tests. Events apply at the next frame's start.
    static void PushKey(KeyCode key, bool down);
    static void PushTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void PushMouseMove(Vector2 position);
    static void PushScroll(Vector2 delta);
    static void PushText(const std::string& utf8);
    // A press and release at one point over two frames (finger 0).
    static void InjectTap(Vector2 position);

    // Engine plumbing.
    static void BeginFrame();
    static void EndFrame();
    static void Reset();
};

}  // namespace engine
