#include "engine/app/FrameGate.h"

#include <algorithm>
#include <cmath>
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

// More boxes than this are drawn as the one box around them: each box replays the whole frame.
constexpr size_t kMaxBoxes = 4;

using Box = RasterGraphics::Box;

Box Union(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool Touch(const Box& a, const Box& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Adds a box to a list of boxes that do not touch, joining those it touches, and everything into one
// box once they are too many.
void Gather(std::vector<Box>& boxes, Box b) {
    if (b.empty()) return;
    for (size_t i = 0; i < boxes.size();) {
        if (Touch(boxes[i], b)) {
            b = Union(b, boxes[i]);
            boxes.erase(boxes.begin() + static_cast<ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    boxes.push_back(b);
    if (boxes.size() > kMaxBoxes) {
        Box all = boxes.front();
        for (const Box& x : boxes) all = Union(all, x);
        boxes.assign(1, all);
    }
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

bool FrameGate::SameCommand(const Recording& ra, const Command& a, const Recording& rb, const Command& b) {
    if (a.kind != b.kind || a.textureId != b.textureId || a.count != b.count || a.indexCount != b.indexCount ||
        !SameBytes(a.color, b.color) || !SameBytes(a.rect, b.rect))
        return false;
    if (a.kind == Kind::Text)
        return std::string_view(ra.text).substr(a.first, a.count) ==
                   std::string_view(rb.text).substr(b.first, b.count) &&
               SameStyle(ra.styles[a.firstIndex], rb.styles[b.firstIndex]);
    return (a.count == 0 || std::memcmp(&ra.vertices[a.first], &rb.vertices[b.first], a.count * sizeof(Vertex)) == 0) &&
           (a.indexCount == 0 ||
            std::memcmp(&ra.indices[a.firstIndex], &rb.indices[b.firstIndex], a.indexCount * sizeof(int)) == 0);
}

bool FrameGate::AddBounds(const Recording& r, const Command& c, std::vector<Box>& boxes) {
    const int h = r.height;
    if (c.kind == Kind::Text) {
        const Box b = raster_->TextBounds(std::string_view(r.text).substr(c.first, c.count), r.styles[c.firstIndex],
                                          c.rect);
        // A pixel of margin: a glyph's image is placed at its rounded pen.
        Gather(boxes, {b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1});
        return true;
    }
    if (c.kind != Kind::Geometry) return false;
    if (c.count == 0 || c.indexCount == 0) return true;  // draws nothing
    float x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (uint32_t i = 0; i < c.count; ++i) {
        const Vector2 p = r.vertices[c.first + i].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Rows from the top, with a pixel to spare on each side for the rounding of the edges.
    const auto clamp = [](double v) { return static_cast<int>(std::clamp(v, -1e6, 1e6)); };
    Gather(boxes, {clamp(std::floor(x0)) - 1, clamp(std::floor(h - y1)) - 1, clamp(std::ceil(x1)) + 2,
                   clamp(std::ceil(h - y0)) + 2});
    return true;
}

bool FrameGate::ChangedBoxes(std::vector<Box>& boxes) {
    boxes.clear();
    const Recording &a = last_, &b = current_;
    if (a.width != b.width || a.height != b.height || a.fontGeneration != b.fontGeneration) return false;
    const size_t n = a.commands.size(), m = b.commands.size();
    // The commands alike at the start and at the end; those between changed, or were added or removed.
    size_t head = 0;
    while (head < n && head < m && SameCommand(a, a.commands[head], b, b.commands[head])) ++head;
    size_t tail = 0;
    while (tail < n - head && tail < m - head &&
           SameCommand(a, a.commands[n - 1 - tail], b, b.commands[m - 1 - tail]))
        ++tail;
    // Between them, as many on each side: the commands that stand at the same place and are alike
    // paint the same pixels in both frames, over the same clips.
    // Once the boxes cover too much for a drawing per box, the frame is drawn whole: the rest is not
    // measured (a battle's world changes first, before the texts, whose bounds cost a layout).
    const bool paired = n == m;
    const Box whole{0, 0, b.width, b.height};
    for (size_t i = head; i < n - tail; ++i) {
        if (paired && SameCommand(a, a.commands[i], b, b.commands[i])) continue;
        if (!AddBounds(a, a.commands[i], boxes)) return false;
        if (paired && !AddBounds(b, b.commands[i], boxes)) return false;
        if (!SmallEnough(boxes, whole)) return false;
    }
    if (!paired)
        for (size_t i = head; i < m - tail; ++i)
            if (!AddBounds(b, b.commands[i], boxes) || !SmallEnough(boxes, whole)) return false;
    for (Box& x : boxes)
        x = {std::max(x.x0, 0), std::max(x.y0, 0), std::min(x.x1, b.width), std::min(x.y1, b.height)};
    std::erase_if(boxes, [](const Box& x) { return x.empty(); });
    return true;
}

bool FrameGate::SmallEnough(const std::vector<Box>& boxes, const Box& whole) {
    // Each box replays the whole frame under its scissor: once the changes cover much of the screen
    // (a battle in full swing), one whole drawing costs less than a drawing per box.
    long long area = 0;
    for (const Box& b : boxes) area += static_cast<long long>(b.x1 - b.x0) * (b.y1 - b.y0);
    const long long all = static_cast<long long>(whole.x1 - whole.x0) * (whole.y1 - whole.y0);
    return area * 5 < all * 2;
}

void FrameGate::AddRegion(const Box& box) {
    pixelsDrawn_ += static_cast<long long>(box.x1 - box.x0) * (box.y1 - box.y0);
    Gather(unpresentedRegion_, box);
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
        const Box whole{0, 0, current_.width, current_.height};
        if (raster_ && lastWhole_ && !invalid_ && startsClean && ChangedBoxes(changed_)) {
            for (const Box& box : changed_) {
                raster_->SetScissor(box);
                Replay(current_);
                AddRegion(box);
            }
            raster_->ResetScissor();
        } else {
            if (raster_) raster_->ResetScissor();
            Replay(current_);
            AddRegion(whole);
        }
        ++framesDrawn_;
        unpresented_ = true;
        lastWhole_ = startsClean;
    }
    invalid_ = false;
    std::swap(current_, last_);
    current_.Reset();
    return draw;
}

}  // namespace engine
