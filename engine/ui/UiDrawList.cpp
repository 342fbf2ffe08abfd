#include "engine/ui/UiDrawList.h"

namespace engine {

void UiDrawList::AddGeometry(const Texture* texture, const Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void UiDrawList::AddFan(const Texture* texture, const Vertex* vertices, int vertexCount) {
    if (vertexCount < 3) return;
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (int i = 1; i + 1 < vertexCount; ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
}

void UiDrawList::AddText(std::string_view utf8, const TextStyle& style, const Rect& box) {
    Flush();
    g_.DrawText(utf8, style, box);
    ++drawCalls_;
}

void UiDrawList::PushClip(const Rect& rect) {
    Flush();
    clips_.push_back(rect);
    g_.PushClip(rect);
}

void UiDrawList::PopClip() {
    if (clips_.empty()) return;
    Flush();
    clips_.pop_back();
    g_.PopClip();
}

void UiDrawList::Flush() {
    if (!indices_.empty()) {
        g_.DrawGeometry(texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                        static_cast<int>(indices_.size()));
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
