/*
 * Turns a colour into text for the self-test's log, each of its four channels with three decimals.
 */
#include "game/devtools/InjectorTestValues.h"

#include "engine/text/Format.h"

namespace game {

std::string ColorText(const engine::Color& color) {
    auto part = [](float v) { return engine::FormatNumber(v, "0.000"); };
    return "RGBA(" + part(color.r) + ", " + part(color.g) + ", " + part(color.b) + ", " + part(color.a) + ")";
}

}  // namespace game
