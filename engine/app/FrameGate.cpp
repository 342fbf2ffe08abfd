#include "engine/app/FrameGate.h"

#include <cstring>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/text/Fonts.h"

namespace engine {
namespace {

// Compared as bytes: a frame whose floats differ only in their bits (a -0 for a 0) is drawn again,
// which costs a frame and never shows a stale picture.
static_assert(std::is_trivially_copyable_v<Vertex> && sizeof(Vertex) == 8 * sizeof(float));
static_assert(std::is_trivially_copyable_v<Rect> && sizeof(Rect) == 4 * sizeof(float));

template <class T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <class T>
bool SameArray(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.font == b.font && a.size == b.size && SameBytes(a.color, b.color) && a.alignment == b.alignment &&
           a.wrap == b.wrap && SameBytes(a.lineSpacing, b.lineSpacing) && a.bold == b.bold;
}

// Ends the active gate's frame once the world and the interface (both drawn in the render phase at
// order 1000) are in it, before the frame's end destroys anything whose texture it holds.
class FrameGateSystem : public EngineSystem {
  public:
    void OnRender() override {
        if (auto gate = active.lock()) gate->EndFrame();
    }
    int order() const override { return 1001; }
    std::weak_ptr<FrameGate> active;
};

std::shared_ptr<FrameGateSystem>& System() {
    static std::shared_ptr<FrameGateSystem> system = std::make_shared<FrameGateSystem>();
    return system;
}

}  // namespace

void FrameGate::Activate(const std::shared_ptr<FrameGate>& gate) {
    auto& system = System();
    if (gate) {
        Engine& engine = Engine::Get();
        if (!engine.FindSystem<FrameGateSystem>()) engine.AddSystem(system);
        Graphics::SetCurrent(gate.get());
        gate->Invalidate();
    } else if (auto old = system->active.lock(); old && &Graphics::Current() == old.get()) {
        Graphics::SetCurrent(nullptr);
    }
    system->active = gate;
}

void FrameGate::Recording::Reset() {
    commands.clear();
    vertices.clear();
    indices.clear();
    text.clear();
    styleCount = 0;
}

void FrameGate::Clear(Color color) {
    current_.commands.push_back({Kind::Clear, 0, nullptr, 0, 0, 0, 0, color, {}});
}

void FrameGate::DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount) {
    Recording& r = current_;
    Command c{Kind::Geometry, texture ? texture->id() : 0, texture, 0, 0, 0, 0, {}, {}};
    if (vertices && vertexCount > 0) {
        c.first = static_cast<uint32_t>(r.vertices.size());
        c.count = static_cast<uint32_t>(vertexCount);
        r.vertices.insert(r.vertices.end(), vertices, vertices + vertexCount);
    }
    if (indices && indexCount > 0) {
        c.firstIndex = static_cast<uint32_t>(r.indices.size());
        c.indexCount = static_cast<uint32_t>(indexCount);
        r.indices.insert(r.indices.end(), indices, indices + indexCount);
    }
    r.commands.push_back(c);
}

void FrameGate::DrawText(std::string_view utf8, const TextStyle& style, const Rect& box) {
    Recording& r = current_;
    if (r.styleCount == r.styles.size()) r.styles.emplace_back();
    r.styles[r.styleCount] = style;
    r.commands.push_back({Kind::Text, 0, nullptr, static_cast<uint32_t>(r.text.size()),
                          static_cast<uint32_t>(utf8.size()), r.styleCount, 0, {}, box});
    r.text.append(utf8);
    ++r.styleCount;
}

void FrameGate::DrawKeptText(KeptTextLayout& kept, std::string_view utf8, const TextStyle& style,
                             const Rect& box) {
    DrawText(utf8, style, box);
    current_.commands.back().kept = &kept;
}

void FrameGate::PushClip(const Rect& rect) {
    current_.commands.push_back({Kind::PushClip, 0, nullptr, 0, 0, 0, 0, {}, rect});
}

void FrameGate::PopClip() {
    current_.commands.push_back({Kind::PopClip, 0, nullptr, 0, 0, 0, 0, {}, {}});
}

bool FrameGate::Same(const Recording& a, const Recording& b) {
    if (a.commands.size() != b.commands.size() || a.width != b.width || a.height != b.height ||
        a.fontGeneration != b.fontGeneration || a.styleCount != b.styleCount || a.text != b.text ||
        !SameArray(a.vertices, b.vertices) || !SameArray(a.indices, b.indices))
        return false;
    for (size_t i = 0; i < a.commands.size(); ++i) {
        const Command& x = a.commands[i];
        const Command& y = b.commands[i];
        if (x.kind != y.kind || x.textureId != y.textureId || x.first != y.first || x.count != y.count ||
            x.firstIndex != y.firstIndex || x.indexCount != y.indexCount || !SameBytes(x.color, y.color) ||
            !SameBytes(x.rect, y.rect))
            return false;
    }
    for (uint32_t i = 0; i < a.styleCount; ++i)
        if (!SameStyle(a.styles[i], b.styles[i])) return false;
    return true;
}

void FrameGate::Replay(const Recording& r) {
    Graphics& g = *target_;
    for (const Command& c : r.commands) {
        switch (c.kind) {
            case Kind::Clear:
                g.Clear(c.color);
                break;
            case Kind::Geometry:
                g.DrawGeometry(c.texture, c.count ? &r.vertices[c.first] : nullptr, static_cast<int>(c.count),
                               c.indexCount ? &r.indices[c.firstIndex] : nullptr, static_cast<int>(c.indexCount));
                break;
            case Kind::Text:
                if (c.kept)
                    g.DrawKeptText(*c.kept, std::string_view(r.text).substr(c.first, c.count), r.styles[c.firstIndex],
                                   c.rect);
                else
                    g.DrawText(std::string_view(r.text).substr(c.first, c.count), r.styles[c.firstIndex], c.rect);
                break;
            case Kind::PushClip:
                g.PushClip(c.rect);
                break;
            case Kind::PopClip:
                g.PopClip();
                break;
        }
    }
}

bool FrameGate::EndFrame() {
    current_.width = target_->width();
    current_.height = target_->height();
    // Which file a font name opens can change (a language's fonts registered): the same texts may
    // then look different.
    current_.fontGeneration = Fonts::generation();
    // A frame that does not begin with a clear draws over the last one, so it is never the same.
    const bool startsClean = !current_.commands.empty() && current_.commands.front().kind == Kind::Clear;
    const bool draw = invalid_ || !startsClean || !Same(current_, last_);
    if (draw) {
        Replay(current_);
        ++framesDrawn_;
        unpresented_ = true;
    }
    invalid_ = false;
    std::swap(current_, last_);
    current_.Reset();
    return draw;
}

}  // namespace engine
