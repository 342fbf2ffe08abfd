#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

std::shared_ptr<UiSystem> UiSystem::Install() {
    Engine& e = Engine::Get();
    if (auto s = e.FindSystem<UiSystem>()) return s;
    auto s = std::make_shared<UiSystem>();
    e.AddSystem(s);
    return s;
}

void UiSystem::Draw(Graphics& graphics) {
    // Scratch room only: emptied by every drawing, it holds nothing from one frame to the next.
    static UiDrawList::Room room;
    static std::vector<Canvas*> keptCanvases;
    UiDrawList list(graphics, room);
    // The kept room is taken for the walk, so a drawing inside it (none today) would take its own.
    std::vector<Canvas*> canvases;
    canvases.swap(keptCanvases);
    Canvas::ActiveRootCanvases(canvases);
    for (Canvas* canvas : canvases) {
        CanvasWalker::Walk(
            *canvas,
            [&](const CanvasWalker::Node& n) {
                if (!n.graphics) return;
                for (auto& ref : *n.graphics) {
                    Graphic* g = ref.get();
                    if (g && g->isActiveAndEnabled() && !g->destroyRequested()) g->Populate(n, list);
                }
                if (n.hasMask) {
                    Rect r = n.quadValid ? n.quad.Bounds() : Rect{};
                    list.PushClip(list.clipped() ? Intersect(list.clip(), r) : r);
                }
            },
            [&](const CanvasWalker::Node& n) {
                if (n.hasMask) list.PopClip();
            });
    }
    list.Flush();
    canvases.clear();  // only the room is kept, no canvas
    keptCanvases.swap(canvases);
}

void UiSystem::OnFrameBegin() {
    EventSystem::Process();
}

void UiSystem::OnRender() {
    if (autoDraw_) Draw(Graphics::Current());
}

void UiSystem::OnReset() {
    EventSystem::Reset();
}

}  // namespace engine
