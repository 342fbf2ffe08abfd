#pragma once
// Numbers for the interface, grouped by thousands.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class ZandoltFormatter : public engine::Behaviour {
  public:
    // The value rounded to a whole number (halves away from zero) and grouped by thousands, with the
    // pattern "###,###," followed by endFormat: "###" writes nothing for 0, "##0" writes "0".
    static std::string FormatNumber(float value, std::string_view endFormat);
};

}  // namespace game
