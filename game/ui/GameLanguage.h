#pragma once

#include <string>

#include "engine/resources/Resources.h"

namespace game {
// One language the game offers.
class GameLanguage : public engine::Asset {
  public:
    // The language's name as the language window shows it.
    std::string flagLabel;
    // The translation tables' language code, also the stored choice ("zh-CN", "en").
    std::string languageKey;
    // The phone language this entry stands for, as the device reports it ("zh-CN", "en", "fr").
    std::string systemLanguage;
    // The font of the entry's label in the language window.
    std::string languageWindowFont;

    GameLanguage() = default;
    GameLanguage(std::string label, std::string key, std::string system, std::string font)
        : flagLabel(std::move(label)),
          languageKey(std::move(key)),
          systemLanguage(std::move(system)),
          languageWindowFont(std::move(font)) {}
};
}  // namespace game
