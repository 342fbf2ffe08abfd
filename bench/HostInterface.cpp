#include "HostInterface.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/FallbackTextMeasurer.h"
#include "engine/ui/FontTextMeasurer.h"
#include "engine/ui/UiSystem.h"

namespace benchsupport {

HostInterface::HostInterface(bool measureWithFonts) {
    if (auto ui = engine::Engine::Get().FindSystem<engine::UiSystem>()) {
        wasInstalled_ = true;
        autoDrew_ = ui->autoDraw();
    }
    // Only the fallback is replaced (and put back): a measurer set by someone else is theirs.
    if (measureWithFonts && dynamic_cast<const engine::FallbackTextMeasurer*>(&engine::TextMeasurer::Current())) {
        measurerSet_ = true;
        engine::TextMeasurer::SetCurrent(std::make_shared<engine::FontTextMeasurer>());
    }
    engine::UiSystem::Install()->SetAutoDraw(false);
    overlay_ = engine::RenderSystem::Get().AddOverlay(100, [](engine::Graphics& g) { engine::UiSystem::Draw(g); });
}

HostInterface::~HostInterface() {
    engine::RenderSystem::Get().RemoveOverlay(overlay_);
    // Never installed before: drawing nothing by itself is what the missing system drew.
    engine::UiSystem::Install()->SetAutoDraw(wasInstalled_ && autoDrew_);
    if (measurerSet_) engine::TextMeasurer::SetCurrent(nullptr);
}

}  // namespace benchsupport
