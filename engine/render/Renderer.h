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

// The renderers the render system's walk knows by their class, so that it calls them without a
// virtual call; every other one is Other.
enum class RendererKind : uint8_t { Sprite, Shape, Other };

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
    // walk goes in this order so that the draw list's keys arrive nearly sorted. Only a hint.
    uint32_t drawRank_ = UINT32_MAX;
    using EnabledList = ComponentList<Renderer, &Renderer::slot_>;
    static EnabledList& List();
};

}  // namespace engine
