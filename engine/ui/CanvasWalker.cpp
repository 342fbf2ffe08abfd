/*
 * Walks a canvas's tree depth first and hands the visitor a node for each active object, with its
 * world matrix, screen quad, alpha and masks. Children start from a copy of their parent's node,
 * so inherited values need no undoing; the mask stack is shared and is cut back after the
 * children. ScreenQuadOf finds the quad of a single rectangle without a walk.
 */
#include "engine/ui/CanvasWalker.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not overlap get a zero size, not a negative one: x 0..10 against 20..30
    // gives x 20, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Projects the corners in order round the rectangle, which the winding test in FacesAway relies
// on. One corner that cannot be projected fails the whole quad and may leave q partly written.
bool QuadOf(const Canvas& canvas, const Affine3& world, const Rect& r, ScreenQuad& q) {
    const Vector2 corners[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i)
        if (!canvas.WorldToScreen(world.MultiplyPoint(corners[i]), q.p[i])) return false;
    return true;
}

// The object's rectangle; usually the component right after the Transform, checked there first
// without a full cast.
RectTransform* RectOf(GameObject& go) {
    auto& cs = go.components();
    if (cs.size() > 1) {
        Component& second = *cs[1];
        // The exact type match makes the static_cast valid; anything else falls through to the
        // full lookup.
        if (typeid(second) == typeid(RectTransform) && !second.destroyRequested())
            return static_cast<RectTransform*>(&second);
    }
    return go.GetComponent<RectTransform>();
}

struct Walker {
    Canvas& canvas;
    const CanvasWalker::Visit& before;
    const CanvasWalker::Visit& after;
    std::vector<ScreenQuad> masks;

    void Visit(Transform& t, const CanvasWalker::Node& parent, bool root) {
        GameObject& go = t.gameObject();
        // Returning here skips the whole branch, with neither callback run for it.
        if (!go.activeInHierarchy() || go.destroyRequested()) return;
        CanvasWalker::Node n = parent;
        n.object = &go;
        n.canvas = &canvas;
        if (root) n.mirrored = false;
        Vector3 s = t.localScale();
        // Flipping one axis reverses the winding and flipping both restores it: (-1, 1) toggles
        // the flag, (-1, -1) does not.
        if ((s.x < 0) != (s.y < 0)) n.mirrored = !n.mirrored;
        n.rect = RectOf(go);
        n.graphics = nullptr;
        n.hasMask = false;
        n.quadValid = false;
        Vector2 ps;
        RectTransform* pr = nullptr;
        if (RectTransform* r = n.rect) {
            pr = root ? r->parentRect() : parent.rect;
            if (pr) ps = root ? pr->size() : Vector2{parent.localRect.width, parent.localRect.height};
            r->SyncTo(pr, ps);
        }
        // Only the root climbs the parent chain; each object below it costs one multiplication.
        n.world = root ? Affine3::World(t) : parent.world * Affine3::Local(t);
        if (RectTransform* r = n.rect) {
            Vector2 size = pr ? r->SizeIn(ps) : r->sizeDelta();
            // The pivot is the local origin: pivot (0.5, 0.5) and size 100 by 40 give x -50, y
            // -20.
            n.localRect = {-r->pivot().x * size.x, -r->pivot().y * size.y, size.x, size.y};
            n.quadValid = QuadOf(canvas, n.world, n.localRect, n.quad);
            n.graphics = &r->graphics();
            if (CanvasGroup* g = r->canvasGroup(); g && g->enabled()) {
                n.alpha = g->ignoreParentGroups ? g->alpha : n.alpha * g->alpha;
                n.blocksRaycasts =
                    g->ignoreParentGroups ? g->blocksRaycasts : n.blocksRaycasts && g->blocksRaycasts;
            }
            RectMask2D* m = r->mask();
            n.hasMask = m && m->enabled();
        }
        n.masks = &masks;
        before(n);
        // Taken before this object's own mask is pushed, so a mask clips its children but not
        // itself.
        size_t maskCount = masks.size();
        CanvasWalker::Node inherited = n;
        if (n.hasMask) {
            ScreenQuad q = n.quadValid ? n.quad : ScreenQuad{};  // unseen: clips everything away
            masks.push_back(q);
            inherited.clip = inherited.clipped ? Intersect(inherited.clip, q.Bounds()) : q.Bounds();
            inherited.clipped = true;
        }
        // Nothing the walk calls adds, removes or re-orders objects.
        for (Transform* c : t.children()) Visit(*c, inherited, false);
        // Drops this object's mask first, so both callbacks see the same stack.
        masks.resize(maskCount);
        if (after) after(n);
    }
};

}  // namespace

bool CanvasWalker::Node::ToScreen(Vector2 local, Vector2& screen) const {
    return canvas->WorldToScreen(world.MultiplyPoint(local), screen);
}

bool CanvasWalker::Node::InsideMasks(Vector2 p) const {
    if (!masks) return true;
    for (auto& q : *masks)
        if (!q.Contains(p)) return false;
    return true;
}

bool CanvasWalker::Node::FacesAway() const {
    if (!quadValid) return true;
    float a = quad.SignedArea2();
    // Mirroring swaps the sign that means the back; a zero area counts as facing front.
    return mirrored ? a > 0 : a < 0;
}

void CanvasWalker::Walk(Canvas& canvas, const Visit& before, const Visit& after) {
    Walker w{canvas, before, after, {}};
    Node root;
    w.Visit(canvas.transform(), root, true);
}

bool CanvasWalker::ScreenQuadOf(const RectTransform& rect, ScreenQuad& quad) {
    Canvas* top = nullptr;
    for (Transform* t = &rect.transform(); t; t = t->parent()) {
        if (auto* r = t->gameObject().GetComponent<RectTransform>()) r->Sync();
        // Overwritten on the way up, so the outermost canvas wins and its projection is used for
        // nested ones.
        if (auto* c = t->gameObject().GetComponent<Canvas>()) top = c;
    }
    if (!top) return false;
    return QuadOf(*top, Affine3::World(rect.transform()), rect.rect(), quad);
}

}  // namespace engine
