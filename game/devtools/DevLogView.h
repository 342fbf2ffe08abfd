#pragma once
// Shows the newest lines of the log on its text, so a self-test scene shows its results on screen
// and not only in the log file.
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class DevLogView : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> text;
    // Lines kept on screen.
    int maxLines = 22;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    std::deque<std::string> lines_;
    int listener_ = -1;
    bool changed_ = false;
};

}  // namespace game
