#include "engine/ui/TextMeasurer.h"

#include "engine/ui/FallbackTextMeasurer.h"

namespace engine {
namespace {

std::shared_ptr<const TextMeasurer>& Slot() {
    static std::shared_ptr<const TextMeasurer> current;
    return current;
}

}  // namespace

const TextMeasurer& TextMeasurer::Current() {
    static const FallbackTextMeasurer fallback;
    auto& s = Slot();
    return s ? *s : static_cast<const TextMeasurer&>(fallback);
}

void TextMeasurer::SetCurrent(std::shared_ptr<const TextMeasurer> measurer) {
    Slot() = std::move(measurer);
}

}  // namespace engine
