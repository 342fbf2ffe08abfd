#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

class ZandoltFormatter : public engine::Behaviour {
  public:
    // The value rounded to a whole number and grouped by thousands, with `endFormat` as the last
    // group's pattern: "###" leaves 0 empty, "##0" writes "0".
    static std::string FormatNumber(float value, const std::string& endFormat);
};

}  // namespace game
