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
    // Room for the triangles and clips of a frame, kept by whoever draws every frame so that a frame
    // like the last one allocates nothing. A list given room that another list is using takes its own.
    struct Room {
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::vector<Rect> clips;
        bool inUse = false;
    };

    explicit UiDrawList(Graphics& graphics) : g_(graphics), room_(own_) { room_.inUse = true; }
    UiDrawList(Graphics& graphics, Room& room) : g_(graphics), room_(room.inUse ? own_ : room) {
        room_.inUse = true;
        room_.vertices.clear();
        room_.indices.clear();
        room_.clips.clear();
    }
    ~UiDrawList() {
        Flush();
        room_.clips.clear();
        room_.inUse = false;
    }
    UiDrawList(const UiDrawList&) = delete;
    UiDrawList& operator=(const UiDrawList&) = delete;

    // Triangles with indices into `vertices`.
    void AddGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount);
    // A convex polygon as a fan around its first vertex.
    void AddFan(const Texture* texture, const Vertex* vertices, int vertexCount);
    void AddText(std::string_view utf8, const TextStyle& style, const Rect& box);
    // A text whose layout the caller keeps (see Graphics::DrawKeptText).
    void AddText(KeptTextLayout& kept, std::string_view utf8, const TextStyle& style, const Rect& box);
    void PushClip(const Rect& rect);
    void PopClip();
    void Flush();

    // The clip in force (screen pixels), for culling; `clipped` is false when none is.
    bool clipped() const { return !room_.clips.empty(); }
    const Rect& clip() const { return room_.clips.back(); }
    int drawCalls() const { return drawCalls_; }

  private:
    Graphics& g_;
    Room own_;
    Room& room_;
    const Texture* texture_ = nullptr;
    int drawCalls_ = 0;
};

}  // namespace engine
