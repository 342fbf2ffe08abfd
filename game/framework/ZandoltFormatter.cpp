/*
 * Appends the caller's last group to a thousands pattern, so "##0" makes "###,###,##0".
 */
#include "game/framework/ZandoltFormatter.h"

#include "engine/text/Format.h"

namespace game {

std::string ZandoltFormatter::FormatNumber(float value, const std::string& endFormat) {
    return engine::FormatNumber(value, "###,###," + endFormat);
}

}  // namespace game
