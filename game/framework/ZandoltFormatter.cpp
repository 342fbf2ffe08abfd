#include "game/framework/ZandoltFormatter.h"

#include "engine/text/Format.h"

namespace game {

std::string ZandoltFormatter::FormatNumber(float value, std::string_view endFormat) {
    std::string pattern = "###,###,";
    pattern += endFormat;
    return engine::FormatNumber(value, pattern);
}

}  // namespace game
