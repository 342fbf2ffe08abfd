#pragma once
// The base of everything a camera draws: sprites, shapes, lines, trails, particles. An enabled
// renderer on an active object is drawn by every camera whose culling mask holds its layer, in
// ascending sorting order, then back to front by the distance of its centre. There is no depth
// buffer: large flat things that others stand on (ground, water) take a lower sorting order.
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ComponentList.h"
#include "engine/core/Math.h"

namespace engine {

struct CameraView;
class DrawList;
class Transform;

// The renderers the render system's walk knows by their class, so that it calls them without a
// virtual call; every other one is Other.
enum class RendererKind : uint8_t { Sprite, Shape, Line, Other };

class Renderer : public Behaviour {
  public:
    int sortingOrder = 0;

    RendererKind kind() const { return kind_; }

    // A sphere around what is drawn, in world space; false when there is nothing to draw.
    virtual bool WorldBounds(Vector3& center, float& radius) const = 0;
    // Adds the drawing for one camera.
    virtual void Render(const CameraView& view, DrawList& out) const = 0;

    void OnEnable() final;
    void OnDisable() final;

    // Every enabled renderer on an active object.
    template <class F>
    static void ForEachEnabled(F&& f) {
        List().ForEach(f);
    }
    static size_t enabledCount();

  protected:
    Renderer() = default;
    explicit Renderer(RendererKind kind) : kind_(kind) {}
    // The object's transform, taken once: an object keeps its transform for life.
    const Transform& OwnTransform() const {
        if (!transform_) transform_ = &transform();
        return *transform_;
    }
    // A renderer whose placement in the world is worked out and kept (sprites, shapes, lines) bumps this
    // whenever it works it out anew: what the render system keeps of it for a view holds while both
    // the view and this number are unchanged.
    mutable uint32_t placeSerial_ = 0;
    // Whether two values hold the same bits: a cache keyed on a renderer's fields takes -0 for another
    // value than 0, and a NaN for the same as itself.
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }

  private:
    friend class RenderSystem;
    RendererKind kind_ = RendererKind::Other;
    int slot_ = -1;
    // Where the first camera drew it in the last frame that drew it, the render system's to keep: the
    // walk goes in this order so that the draw list's keys arrive nearly sorted. Only a hint. A ticket:
    // the frame's first number plus the place, every frame's numbers above the last's, so a renderer
    // not drawn keeps an old one and none need be cleared.
    uint64_t drawTicket_ = 0;
    mutable const Transform* transform_ = nullptr;
    // The object's layer as last read, while no object's layer has changed since (the walk then leaves
    // the object itself untouched).
    uint64_t layerReadAt_ = ~uint64_t{0};
    int layer_ = 0;
    // The first camera's look at a placed renderer (sprites, shapes, lines), kept while that view (its number
    // in the render system) and the placement (placeSerial_) are unchanged: most stand still.
    struct Seen {
        uint64_t view = 0;  // 0: nothing kept
        uint32_t placeSerial = 0;
        bool visible = false;
        int8_t inFront = -1;  // counting: whether a piece is in front of the near plane; -1 not yet known
        float distance = 0;
    };
    Seen seen_;
    using EnabledList = ComponentList<Renderer, &Renderer::slot_>;
    static EnabledList& List();
};

}  // namespace engine
