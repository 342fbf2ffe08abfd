#include "engine/ui/CanvasWalker.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool QuadOf(const Canvas& canvas, const Affine3& world, const Rect& r, ScreenQuad& q) {
    const Vector2 corners[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i)
        if (!canvas.WorldToScreen(world.MultiplyPoint(corners[i]), q.p[i])) return false;
    return true;
}

struct Walker {
    Canvas& canvas;
    const CanvasWalker::Visit& before;
    const CanvasWalker::Visit& after;
    std::vector<ScreenQuad> masks;

    void Visit(Transform& t, const Affine3& parentWorld, const CanvasWalker::Node& parent, bool root) {
        GameObject& go = t.gameObject();
        if (!go.activeInHierarchy() || go.destroyRequested()) return;
        CanvasWalker::Node n = parent;
        n.object = &go;
        n.canvas = &canvas;
        n.rect = go.GetComponent<RectTransform>();
        if (n.rect) n.rect->Sync();
        n.world = root ? Affine3::World(t) : parentWorld * Affine3::Local(t);
        if (root) n.mirrored = false;
        Vector3 s = t.localScale();
        if ((s.x < 0) != (s.y < 0)) n.mirrored = !n.mirrored;
        if (auto* g = go.GetComponent<CanvasGroup>()) {
            n.alpha = g->ignoreParentGroups ? g->alpha : n.alpha * g->alpha;
            n.blocksRaycasts =
                g->ignoreParentGroups ? g->blocksRaycasts : n.blocksRaycasts && g->blocksRaycasts;
        }
        n.masks = &masks;
        before(n);
        size_t maskCount = masks.size();
        CanvasWalker::Node inherited = n;
        if (auto* m = go.GetComponent<RectMask2D>(); m && m->enabled && n.rect) {
            ScreenQuad q;
            if (!n.RectQuad(q)) q = ScreenQuad{};  // unseen: clips everything away
            masks.push_back(q);
            inherited.clip = inherited.clipped ? Intersect(inherited.clip, q.Bounds()) : q.Bounds();
            inherited.clipped = true;
        }
        // Nothing the walk calls adds, removes or re-orders objects.
        for (Transform* c : t.children()) Visit(*c, n.world, inherited, false);
        masks.resize(maskCount);
        if (after) after(n);
    }
};

}  // namespace

bool CanvasWalker::Node::ToScreen(Vector2 local, Vector2& screen) const {
    return canvas->WorldToScreen(world.MultiplyPoint(local), screen);
}

bool CanvasWalker::Node::RectQuad(ScreenQuad& quad) const {
    return rect && QuadOf(*canvas, world, rect->rect(), quad);
}

bool CanvasWalker::Node::InsideMasks(Vector2 p) const {
    if (!masks) return true;
    for (auto& q : *masks)
        if (!q.Contains(p)) return false;
    return true;
}

bool CanvasWalker::Node::FacesAway() const {
    ScreenQuad q;
    if (!RectQuad(q)) return true;
    float a = q.SignedArea2();
    return mirrored ? a > 0 : a < 0;
}

void CanvasWalker::Walk(Canvas& canvas, const Visit& before, const Visit& after) {
    Walker w{canvas, before, after, {}};
    Node root;
    w.Visit(canvas.transform(), Affine3{}, root, true);
}

bool CanvasWalker::ScreenQuadOf(const RectTransform& rect, ScreenQuad& quad) {
    Canvas* top = nullptr;
    for (Transform* t = &rect.transform(); t; t = t->parent()) {
        if (auto* r = t->gameObject().GetComponent<RectTransform>()) r->Sync();
        if (auto* c = t->gameObject().GetComponent<Canvas>()) top = c;
    }
    if (!top) return false;
    return QuadOf(*top, Affine3::World(rect.transform()), rect.rect(), quad);
}

}  // namespace engine
