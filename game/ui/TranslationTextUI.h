#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {
// Translates a fixed label when it is created: the label shows textPrevious, the text of textLabel
// in the current language and textPost, and takes the interface font.
class TranslationTextUI : public engine::Behaviour {
  public:
    bool translateText = true;
    std::string textPrevious;
    // The translation term.
    std::string textLabel;
    std::string textPost;
    bool translateFont = true;

    void Awake() override;
    engine::Text* label() const { return label_.get(); }

  private:
    engine::Ref<engine::Text> label_;
};
}  // namespace game
