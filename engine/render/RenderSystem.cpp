#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/ViewCuller.h"

namespace engine {
namespace {
// Asks for the first lines of an object ahead of its use.
void Prefetch(const void* p, int lines) {
    const char* c = static_cast<const char*>(p);
    for (int i = 0; i < lines; ++i) __builtin_prefetch(c + 64 * i);
}

// Calls f with the renderer as its own class when the walk knows it (the calls through it are then
// direct ones, made inline), as a Renderer otherwise.
template <class F>
decltype(auto) AsItsKind(const Renderer& r, F&& f) {
    switch (r.kind()) {
        case RendererKind::Sprite: return f(static_cast<const SpriteRenderer&>(r));
        case RendererKind::Shape: return f(static_cast<const ShapeRenderer&>(r));
        case RendererKind::Other: break;
    }
    return f(r);
}
}  // namespace

RenderSystem& RenderSystem::Get() {
    static std::shared_ptr<RenderSystem> system = std::make_shared<RenderSystem>();
    Engine& e = Engine::Get();
    if (!e.FindSystem<RenderSystem>()) e.AddSystem(system);
    return *system;
}

int RenderSystem::AddOverlay(int order, std::function<void(Graphics&)> draw) {
    int id = nextOverlayId_++;
    overlays_.push_back({id, order, std::make_shared<const std::function<void(Graphics&)>>(std::move(draw))});
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    overlays_.erase(
        std::remove_if(overlays_.begin(), overlays_.end(), [&](const Overlay& o) { return o.id == id; }),
        overlays_.end());
}

void RenderSystem::OnRender() {
    Render(Graphics::Current());
}

void RenderSystem::InLastDrawingOrder(std::vector<Renderer*>& renderers) {
    // Those the first camera drew by their rank, then the rest (not drawn, new, or a rank another one
    // has taken) in the order they came.
    ranked_.assign(renderers.size(), nullptr);
    unranked_.clear();
    for (Renderer* r : renderers) {
        const uint32_t rank = r->drawRank_;
        if (rank < ranked_.size() && !ranked_[rank])
            ranked_[rank] = r;
        else
            unranked_.push_back(r);
    }
    renderers.clear();
    for (Renderer* r : ranked_)
        if (r) renderers.push_back(r);
    renderers.insert(renderers.end(), unranked_.begin(), unranked_.end());
}

void RenderSystem::Render(Graphics& g) {
    stats_ = {};
    if (drawsWorld_) Camera::AllCameras(cameras_);
    const std::vector<Camera*>& cameras = cameras_;
    // The first camera clears the screen; a later one that clears paints its background over what the
    // earlier ones drew.
    bool firstClears = !cameras.empty() && cameras.front()->clearFlags == CameraClearFlags::SolidColor;
    g.Clear(firstClears ? cameras.front()->backgroundColor : Color::black());
    list_.SetBuildsGeometry(g.takesVertices());
    list_.Clear();  // nothing left over from a frame whose drawing was cut short
    // This frame's renderers, gathered once for every camera: a renderer's drawing enables, disables
    // and destroys nothing, and the list is emptied before the frame's drawing ends.
    static std::vector<Renderer*> renderers;
    renderers.clear();
    if (!cameras.empty()) Renderer::ForEachEnabled([](Renderer& r) { renderers.push_back(&r); });
    const size_t count = renderers.size();
    InLastDrawingOrder(renderers);
    for (Camera* cam : cameras) {
        if (cam != cameras.front() && cam->clearFlags == CameraClearFlags::SolidColor)
            g.FillRect({0, 0, static_cast<float>(g.width()), static_cast<float>(g.height())},
                       cam->backgroundColor.WithAlpha(1));
        CameraView view = cam->View();
        const ViewCuller culler(view);
        const auto mask = static_cast<unsigned>(view.cullingMask);
        ++stats_.cameras;
        for (size_t i = 0; i < count; ++i) {
            // The walk goes from each renderer to its object and on to its transform, objects spread
            // over the heap: ask for the ones a few renderers ahead while this one is drawn.
            // A renderer's placement lies at the end of the object: all of it is asked for.
            if (i + 8 < count) Prefetch(renderers[i + 8], 4);
            if (i + 4 < count) Prefetch(&renderers[i + 4]->gameObject(), 3);
            if (i + 2 < count) Prefetch(&renderers[i + 2]->gameObject().transform(), 2);
            Renderer& r = *renderers[i];
            int layer = r.gameObject().layer();
            if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) continue;
            Vector3 c;
            float radius = 0;
            if (!AsItsKind(r, [&](const auto& k) { return k.WorldBounds(c, radius); })) continue;
            Vector3 vc = view.ToView(c);
            if (!culler.SphereVisible(vc, radius)) continue;
            list_.SetSortKey(r.sortingOrder, view.orthographic ? vc.z : vc.magnitude(), r.instanceId(),
                             static_cast<uint32_t>(i));
            SafeCall([&] { AsItsKind(r, [&](const auto& k) { k.Render(view, list_); }); });
            list_.End();
            ++stats_.renderersDrawn;
        }
        if (cam != cameras.front()) {
            stats_.drawCalls += list_.Submit(g);
            continue;
        }
        stats_.drawCalls += list_.Submit(g, &drawnSources_);
        for (Renderer* r : renderers) r->drawRank_ = UINT32_MAX;
        uint32_t rank = 0;
        for (uint32_t source : drawnSources_)
            if (renderers[source]->drawRank_ == UINT32_MAX) renderers[source]->drawRank_ = rank++;
    }
    renderers.clear();
    ranked_.clear();
    unranked_.clear();
    cameras_.clear();  // a camera may be gone by the next frame

    for (size_t i = 0; i < overlays_.size(); ++i) {
        const auto draw = overlays_[i].draw;  // an overlay may add or remove overlays
        SafeCall([&] { (*draw)(g); });
    }
}

}  // namespace engine
