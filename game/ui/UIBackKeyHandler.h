#pragma once

namespace game {
// What a window does on the back key (the Escape key). The window stack calls it on the top window
// only, and at most once per press: put it on a behaviour of the object the window puts on the stack.
class UIBackKeyHandler {
  public:
    virtual ~UIBackKeyHandler() = default;
    virtual void OnBackKey() = 0;
};
}  // namespace game
