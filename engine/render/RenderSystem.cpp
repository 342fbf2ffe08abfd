#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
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

// The room left for rounding when a renderer's sphere is taken as wholly beyond the near plane, for each
// unit of the sums that place and view its corners.
constexpr float kNearSlack = 1e-3f;

// Whether two views hold the same bits in every field that drawing reads.
bool SameView(const CameraView& a, const CameraView& b) {
    const auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return same(a.position, b.position) && same(a.right, b.right) && same(a.up, b.up) &&
           same(a.forward, b.forward) && a.orthographic == b.orthographic && same(a.tanHalfFov, b.tanHalfFov) &&
           same(a.orthographicSize, b.orthographicSize) && same(a.aspect, b.aspect) &&
           same(a.nearClip, b.nearClip) && same(a.farClip, b.farClip) && same(a.width, b.width) &&
           same(a.height, b.height) && a.cullingMask == b.cullingMask;
}
}  // namespace

RenderSystem& RenderSystem::Get() {
    static std::shared_ptr<RenderSystem> system = std::make_shared<RenderSystem>();
    // The engine never lets a system go, so one look is enough: every renderer enabled asks for the
    // system, and a look goes through the engine's systems by their types.
    static const bool registered = [] {
        Engine& e = Engine::Get();
        if (!e.FindSystem<RenderSystem>()) e.AddSystem(system);
        return true;
    }();
    (void)registered;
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
    // Those the first camera drew by their place, then the rest (not drawn, new, or a place another one
    // has taken) in the order they came. Taken straight from the enabled list: one pass less over the
    // renderers, spread over the heap.
    // Grown as a vector grows by itself (assign would take just the room asked for, each time the
    // count of renderers reaches a new high).
    const size_t count = Renderer::enabledCount();
    if (ranked_.capacity() < count) ranked_.reserve(std::max(count, 2 * ranked_.capacity()));
    ranked_.assign(count, nullptr);
    unranked_.clear();
    const uint64_t first = lastTicket_, places = std::min<uint64_t>(lastTickets_, count);
    Renderer::ForEachEnabled([&](Renderer& r) {
        const uint64_t place = r.drawTicket_ - first;  // an older ticket wraps round past any place
        if (place < places && !ranked_[place])
            ranked_[place] = &r;
        else
            unranked_.push_back(&r);
    });
    renderers.clear();
    for (Renderer* r : ranked_)
        if (r) renderers.push_back(r);
    renderers.insert(renderers.end(), unranked_.begin(), unranked_.end());
}

void RenderSystem::RankDrawn(const std::vector<Renderer*>& renderers, bool countBreaks) {
    // A renderer of several items takes the place of its first.
    const uint64_t first = lastTicket_ + lastTickets_;  // above every ticket given before
    uint64_t next = first;
    if (!countBreaks) {
        for (uint32_t source : drawnSources_) {
            Renderer& r = *renderers[source];
            if (r.drawTicket_ < first) r.drawTicket_ = next++;
        }
    } else {
        uint64_t breaks = 0, previous = 0;
        for (uint32_t source : drawnSources_) {
            Renderer& r = *renderers[source];
            if (r.drawTicket_ >= first) continue;
            // Its place in the last frame's order; one not drawn then (an older ticket wraps round past
            // any place) breaks the order too, and those after it are held to the last one that was.
            const uint64_t place = r.drawTicket_ - lastTicket_;
            if (place >= lastTickets_) {
                ++breaks;
            } else {
                if (place < previous) ++breaks;
                previous = place;
            }
            r.drawTicket_ = next++;
        }
        lastBreaks_ = breaks;
    }
    lastTicket_ = first;
    lastTickets_ = next - first;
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
    const bool inEnabledOrder = lastBreaks_ * kBreaksForListOrder > lastTickets_;
    if (!cameras.empty()) {
        if (inEnabledOrder)
            Renderer::ForEachEnabled([&](Renderer& r) { renderers.push_back(&r); });
        else
            InLastDrawingOrder(renderers);
    }
    const size_t count = renderers.size();
    for (Camera* cam : cameras) {
        if (cam != cameras.front() && cam->clearFlags == CameraClearFlags::SolidColor)
            g.FillRect({0, 0, static_cast<float>(g.width()), static_cast<float>(g.height())},
                       cam->backgroundColor.WithAlpha(1));
        CameraView view = cam->View();
        const ViewCuller culler(view);
        const auto mask = static_cast<unsigned>(view.cullingMask);
        ++stats_.cameras;
        // The first camera's view is numbered anew whenever it changes: what a placed renderer keeps
        // of its look at it holds while the number and its placement are unchanged.
        uint64_t viewNumber = 0;
        if (cam == cameras.front()) {
            if (!keptView_ || !SameView(*keptView_, view)) {
                keptView_ = view;
                ++viewNumber_;
            }
            viewNumber = viewNumber_;
        }
        // A sprite or a shape: what it looks like from the view is taken from what it keeps, else
        // worked out (and kept for the first camera).
        // A later camera's look is worked out afresh for each renderer, every field of it.
        Renderer::Seen fresh;
        // A renderer's sphere holds all it draws: one wholly beyond the near plane draws a piece in front
        // of it, and a counted frame need not ask its corners. The room left for rounding grows with the
        // sizes of the sums that place and view the corners (a thousandth of them: far above a float's
        // error, far below the depths of a battle's figures).
        const float beyondNear =
            view.nearClip + kNearSlack * (1 + std::fabs(view.position.x) + std::fabs(view.position.y) +
                                          std::fabs(view.position.z));
        const auto drawPlaced = [&](const auto& k, Renderer& r, uint32_t source) {
            Vector3 c;
            float radius = 0;
            if (!k.WorldBounds(c, radius)) return;
            Renderer::Seen& seen = viewNumber ? r.seen_ : fresh;
            if (!viewNumber || seen.view != viewNumber || seen.placeSerial != r.placeSerial_) {
                const Vector3 vc = view.ToView(c);
                seen.view = viewNumber;
                seen.placeSerial = r.placeSerial_;
                seen.visible = culler.SphereVisible(vc, radius);
                seen.inFront = vc.z - radius > beyondNear + kNearSlack * (std::fabs(vc.x) + std::fabs(vc.y) +
                                                                          std::fabs(vc.z) + radius)
                                   ? 1
                                   : -1;
                seen.distance = view.orthographic ? vc.z : vc.magnitude();
            }
            if (!seen.visible) return;
            list_.SetSortKey(r.sortingOrder, seen.distance, r.instanceId(), source);
            if (list_.buildsGeometry()) {
                SafeCall([&] { k.Render(view, list_); });
                list_.End();
            } else {
                SafeCall([&] {
                    if (seen.inFront < 0) seen.inFront = k.PieceInFront(view) ? 1 : 0;
                });
                // Nothing in front of the near plane leaves no item (End would drop the empty one).
                if (seen.inFront > 0) list_.AddCountedPiece(k.drawnTexture().get());
            }
            ++stats_.renderersDrawn;
        };
        const uint64_t layerChanges = GameObject::anyLayerChangeCount();
        for (size_t i = 0; i < count; ++i) {
            // The walk goes from each renderer to its transform (and, for some, its object), objects
            // spread over the heap: ask for the ones a few renderers ahead while this one is drawn.
            // A renderer's placement lies at the end of the object: all of it is asked for. Each step
            // reads what the one before asked for: far enough apart that it has come (a renderer
            // takes less than the memory's answer to draw), the reads of the nearer steps wait for
            // nothing.
            if (i + 16 < count) Prefetch(renderers[i + 16], 5);
            if (i + 8 < count) {
                const Renderer* ahead = renderers[i + 8];
                if (ahead->layerReadAt_ != layerChanges) Prefetch(&ahead->gameObject(), 3);
                if (ahead->transform_) Prefetch(ahead->transform_, 3);
            }
            if (i + 4 < count)
                if (const Transform* t = renderers[i + 4]->transform_)
                    if (const Transform* up = t->parent()) Prefetch(up, 3);
            Renderer& r = *renderers[i];
            if (r.layerReadAt_ != layerChanges) {
                r.layer_ = r.gameObject().layer();
                r.layerReadAt_ = layerChanges;
            }
            const int layer = r.layer_;
            if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) continue;
            const auto source = static_cast<uint32_t>(i);
            switch (r.kind()) {
                case RendererKind::Sprite:
                    drawPlaced(static_cast<const SpriteRenderer&>(r), r, source);
                    continue;
                case RendererKind::Shape:
                    drawPlaced(static_cast<const ShapeRenderer&>(r), r, source);
                    continue;
                case RendererKind::Line:
                    drawPlaced(static_cast<const LineRenderer&>(r), r, source);
                    continue;
                case RendererKind::Other:
                    break;
            }
            Vector3 c;
            float radius = 0;
            if (!r.WorldBounds(c, radius)) continue;
            Vector3 vc = view.ToView(c);
            if (!culler.SphereVisible(vc, radius)) continue;
            list_.SetSortKey(r.sortingOrder, view.orthographic ? vc.z : vc.magnitude(), r.instanceId(), source);
            SafeCall([&] { r.Render(view, list_); });
            list_.End();
            ++stats_.renderersDrawn;
        }
        if (cam != cameras.front()) {
            stats_.drawCalls += list_.Submit(g);
            continue;
        }
        // Walked in the enabled order, the drawing order is looked at one frame in kEnabledWalksRanked:
        // the tickets of the frame last looked at stay good for a walk by them.
        if (inEnabledOrder && ++enabledWalks_ % kEnabledWalksRanked != 0) {
            stats_.drawCalls += list_.Submit(g);
            continue;
        }
        stats_.drawCalls += list_.Submit(g, &drawnSources_);
        if (!inEnabledOrder) lastBreaks_ = list_.lastDescents();
        RankDrawn(renderers, inEnabledOrder);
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
