#pragma once
// Gathers the interface's triangles and sends them to the drawing surface, merging consecutive
// geometry of the same texture into one call. Text and clip changes flush what is pending, so the
// drawing order is kept exactly.
#include <string_view>
#include <vector>

#include "engine/render/Graphics.h"

namespace engine {

class UiDrawList {
  public:
    explicit UiDrawList(Graphics& graphics) : g_(graphics) {}
    ~UiDrawList() { Flush(); }
    UiDrawList(const UiDrawList&) = delete;
    UiDrawList& operator=(const UiDrawList&) = delete;

    // Triangles with indices into `vertices`.
    void AddGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount);
    // A convex polygon as a fan around its first vertex.
    void AddFan(const Texture* texture, const Vertex* vertices, int vertexCount);
    void AddText(std::string_view utf8, const TextStyle& style, const Rect& box);
    void PushClip(const Rect& rect);
    void PopClip();
    void Flush();

    // The clip in force (screen pixels), for culling; `clipped` is false when none is.
    bool clipped() const { return !clips_.empty(); }
    const Rect& clip() const { return clips_.back(); }
    int drawCalls() const { return drawCalls_; }

  private:
    Graphics& g_;
    const Texture* texture_ = nullptr;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Rect> clips_;
    int drawCalls_ = 0;
};

}  // namespace engine
