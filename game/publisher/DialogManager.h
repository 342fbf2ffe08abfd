#pragma once
// The edition's toast: a short text shown for 2 s of game time. The first copy registers itself and
// survives scene changes; its waking also starts the publisher bridge's banner timer.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

namespace game {

class DialogManager : public engine::Behaviour {
  public:
    static inline engine::Ref<DialogManager> _Instance;

    // The toast panel, shown and hidden, and its text.
    engine::Ref<engine::GameObject> dialog;
    engine::Ref<engine::Text> infoText;

    // Shows the text and hides the toast 2 s later; a hide asked for earlier is called off.
    void ShowDialog(const std::string& info);
    void DelayHide();

    void Awake() override;
    void Start() override;

    // The toast's object: an overlay canvas above the game with the hidden panel and its text.
    static engine::GameObject* Create();
    static void ResetStatics();
};

}  // namespace game
