/*
 * Appends shapes to the room's vertex and index arrays and sends both as one draw when the texture
 * changes or something else must be drawn in between. Text goes straight to the surface after such
 * a flush. Clips are pushed both to the room, where culling reads them, and to the surface, so the
 * two stacks must move together.
 */
#include "engine/ui/UiDrawList.h"

namespace engine {

void UiDrawList::AddGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    // Indices arrive counted from this shape's first vertex: with 4 vertices pending, its index 2
    // becomes 6.
    int base = static_cast<int>(room_.vertices.size());
    room_.vertices.insert(room_.vertices.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) room_.indices.push_back(base + indices[i]);
}

void UiDrawList::AddFan(const Texture* texture, const Vertex* vertices, int vertexCount) {
    if (vertexCount < 3) return;
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    int base = static_cast<int>(room_.vertices.size());
    room_.vertices.insert(room_.vertices.end(), vertices, vertices + vertexCount);
    // 5 vertices give 3 triangles: (0,1,2), (0,2,3) and (0,3,4).
    for (int i = 1; i + 1 < vertexCount; ++i) {
        room_.indices.push_back(base);
        room_.indices.push_back(base + i);
        room_.indices.push_back(base + i + 1);
    }
}

void UiDrawList::AddText(std::string_view utf8, const TextStyle& style, const Rect& box) {
    Flush();
    g_.DrawText(utf8, style, box);
    ++drawCalls_;
}

void UiDrawList::AddText(KeptTextLayout& kept, std::string_view utf8, const TextStyle& style, const Rect& box) {
    Flush();
    g_.DrawKeptText(kept, utf8, style, box);
    ++drawCalls_;
}

void UiDrawList::PushClip(const Rect& rect) {
    // Pending triangles belong to the old clip, so they are drawn before it changes.
    Flush();
    room_.clips.push_back(rect);
    g_.PushClip(rect);
}

void UiDrawList::PopClip() {
    // A pop without a push of this list does nothing, so it takes no clip off the surface.
    if (room_.clips.empty()) return;
    Flush();
    room_.clips.pop_back();
    g_.PopClip();
}

void UiDrawList::Flush() {
    if (!room_.indices.empty()) {
        g_.DrawGeometry(texture_, room_.vertices.data(), static_cast<int>(room_.vertices.size()), room_.indices.data(),
                        static_cast<int>(room_.indices.size()));
        ++drawCalls_;
    }
    // Clearing keeps the capacity for the next batch. The texture stays set, so more geometry with
    // it just starts a new batch.
    room_.vertices.clear();
    room_.indices.clear();
}

}  // namespace engine
