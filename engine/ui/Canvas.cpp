#include "engine/ui/Canvas.h"

#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Enabled canvases, in the order they were enabled (the tie-break between equal sorting orders).
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> r;
    return r;
}

}  // namespace

void Canvas::Awake() {
    RectTransform::Of(gameObject());
    Refresh();
}

void Canvas::OnEnable() {
    auto& r = Registry();
    std::erase_if(r, [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
    r.emplace_back(this);
    Refresh();
}

void Canvas::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

void Canvas::SetRenderMode(RenderMode mode) {
    bool wasDriven = mode_ != RenderMode::WorldSpace && isRootCanvas();
    mode_ = mode;
    if (wasDriven && mode == RenderMode::WorldSpace) {
        // The screen placement was ours, not the owner's: start from the parent's pose.
        transform().SetLocalScale({1, 1, 1});
        RectTransform::Of(gameObject()).SetAnchoredPosition({0, 0});
    }
    Refresh();
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (p->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Refresh() {
    dirty_ = true;
    Graphics& g = Graphics::Current();
    UpdateScreen(g.width(), g.height());
}

void Canvas::UpdateScreen(int width, int height) {
    if (!dirty_ && width == laidOutWidth_ && height == laidOutHeight_) return;
    dirty_ = false;
    laidOutWidth_ = width;
    laidOutHeight_ = height;
    if (mode_ == RenderMode::WorldSpace || !isRootCanvas()) {
        scaleFactor_ = 1.0f;
        return;
    }
    auto* scaler = gameObject().GetComponent<CanvasScaler>();
    float s = scaler ? scaler->ComputeScaleFactor(float(width), float(height)) : 1.0f;
    scaleFactor_ = s;
    // The root rectangle covers the screen: centred on it, one canvas unit = s pixels.
    RectTransform& rt = RectTransform::Of(gameObject());
    Transform& t = transform();
    t.SetLocalRotation(Quaternion::identity());
    t.SetLocalScale({s, s, s});
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchoredPosition({width * 0.5f, height * 0.5f});
    rt.SetSizeDelta({width / s, height / s});
}

Canvas::Projector Canvas::ThroughCamera(Ref<Camera> camera) {
    return [camera](Vector3 world, Vector2& screen) {
        if (!camera) return false;
        const Vector3 p = camera->WorldToScreenPoint(world);
        if (p.z <= 0.0f) return false;  // behind the camera
        screen = {p.x, p.y};
        return true;
    };
}

bool Canvas::WorldToScreen(Vector3 world, Vector2& screen) const {
    if (mode_ != RenderMode::WorldSpace) {
        screen = {world.x, world.y};
        return true;
    }
    if (projector_) return projector_(world, screen);
    // Without a projector of its own, a world-space canvas is seen through the main camera.
    Camera* cam = Camera::main();
    if (!cam) return false;
    Vector3 p = cam->WorldToScreenPoint(world);
    if (p.z <= 0.0f) return false;  // behind the camera
    screen = {p.x, p.y};
    return true;
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
    std::vector<Canvas*> out;
    ActiveRootCanvases(out);
    return out;
}

void Canvas::ActiveRootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    Graphics& g = Graphics::Current();
    auto& r = Registry();
    std::erase_if(r, [](const Ref<Canvas>& c) { return !c; });
    for (auto& ref : r) {
        Canvas* c = ref.get();
        if (c->isActiveAndEnabled() && !c->destroyRequested() && c->isRootCanvas()) {
            c->UpdateScreen(g.width(), g.height());
            out.push_back(c);
        }
    }
    auto rank = [](const Canvas* c) {
        switch (c->mode_) {
            case RenderMode::WorldSpace:
                return 0;
            case RenderMode::ScreenSpaceCamera:
                return 1;
            case RenderMode::ScreenSpaceOverlay:
                return 2;
        }
        return 2;
    };
    // A stable insertion sort: a screen has a handful of canvases, and std::stable_sort would take a
    // buffer from the heap every frame.
    auto before = [&](const Canvas* a, const Canvas* b) {
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        return a->sortingOrder_ < b->sortingOrder_;
    };
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

}  // namespace engine
