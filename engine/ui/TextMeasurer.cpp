/*
 * Keeps the measurer in use in one static slot and counts its replacements, so that code holding
 * measured text can compare generations and measure again.
 */
#include "engine/ui/TextMeasurer.h"

#include "engine/ui/FallbackTextMeasurer.h"

namespace engine {
namespace {

std::shared_ptr<const TextMeasurer>& Slot() {
    static std::shared_ptr<const TextMeasurer> current;
    return current;
}

unsigned g_measurerGeneration = 1;

}  // namespace

const TextMeasurer& TextMeasurer::Current() {
    static const FallbackTextMeasurer fallback;
    auto& s = Slot();
    return s ? *s : static_cast<const TextMeasurer&>(fallback);
}

void TextMeasurer::SetCurrent(std::shared_ptr<const TextMeasurer> measurer) {
    Slot() = std::move(measurer);
    // Counts on every call, even when null or the same measurer is set again.
    ++g_measurerGeneration;
}

unsigned TextMeasurer::generation() {
    return g_measurerGeneration;
}

}  // namespace engine
