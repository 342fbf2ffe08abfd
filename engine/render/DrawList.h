#pragma once
// One camera's drawing for a frame: items of screen-space triangles, each with a texture, a sorting
// order and a distance. Submit draws them in ascending order, then back to front, and merges
// neighbours that share a texture into one DrawGeometry call.
// For a surface that takes no vertices (headless) the list only counts: an item keeps its texture and
// whether anything of it is left after the near plane's cut, so the calls are the same ones, made
// without vertices, and nothing is projected or stored.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Graphics.h"

namespace engine {

struct CameraView;

// A vertex in the camera's view space (x right, y up, z forward).
struct ViewVertex {
    Vector3 position;
    Color color;
    Vector2 uv;
};

class DrawList {
  public:
    // The sort key of the items opened next (the render system sets it per renderer), and the source
    // they are told by in Submit's drawn order.
    void SetSortKey(int sortingOrder, float distance, uint64_t tieBreak, uint32_t source = 0);
    // Whether the geometry is built (true) or only counted; set before the first item of a frame.
    void SetBuildsGeometry(bool builds);
    bool buildsGeometry() const { return builds_; }
    // Opens an item; texture null draws solid colour. The list keeps the texture's address alone: the
    // renderers that add items hold their textures for the frame's drawing, which ends with Submit.
    void Begin(const std::shared_ptr<Texture>& texture);
    void End();
    // Screen-space geometry of the open item; indices are relative to the item's first vertex. Counting,
    // AddVertex still returns the index the vertex would have.
    int AddVertex(Vector2 screen, Color color, Vector2 uv);
    void AddTriangle(int a, int b, int c);
    // Counting: the open item leaves something after the near plane's cut (a renderer that has found a
    // piece in front says so at once instead of adding it).
    void CountPiece();
    // Counting: an item of one piece with the current sort key, as Begin, CountPiece and End make it,
    // in one step (the render system's walk adds one for each sprite or shape in view).
    void AddCountedPiece(const Texture* texture) {
        // An open item is ended and room made out of line, which then adds the piece: the adding
        // itself is a few stores, with no call to come back from.
        if (open_ || items_.size() == items_.capacity()) [[unlikely]] {
            AddCountedPieceOutOfLine(texture);
            return;
        }
        const uint32_t firstVertex = countedVertices_, firstIndex = countedIndices_;
        items_.push_back({texture, sortingOrder_, distance_, tieBreak_, source_, firstVertex, 3, firstIndex, 3});
        countedVertices_ += 3;
        countedIndices_ += 3;
    }
    // A convex polygon in view space: cut at the near plane, projected, split into a fan.
    void AddPolygon(const CameraView& view, const ViewVertex* vertices, int count);
    // A parallelogram origin + s·edgeS + t·edgeT (s, t in 0..1, view space) whose texture coordinates
    // uv0 + s·uvS + t·uvT may run past the texture's edges (a scrolling offset): it is cut where they
    // cross a whole number so each piece maps inside the texture.
    void AddTiledQuad(const CameraView& view, Vector3 origin, Vector3 edgeS, Vector3 edgeT, Color color,
                      Vector2 uv0, Vector2 uvS, Vector2 uvT);

    // Draws everything and empties the list; returns the number of DrawGeometry calls. With
    // drawnSources, that is filled with the items' sources in the order they were drawn. Items added
    // in their drawing order are not sorted again.
    int Submit(Graphics& g, std::vector<uint32_t>* drawnSources = nullptr);
    void Clear();
    size_t itemCount() const { return items_.size(); }
    // Of the items last submitted, those that came before the one added before them.
    size_t lastDescents() const { return lastDescents_; }

  private:
    // AddCountedPiece once the open item is ended and room made for one more (the list's room doubled
    // when full).
    [[gnu::noinline]] void AddCountedPieceOutOfLine(const Texture* texture);
    uint32_t VertexEnd() const { return builds_ ? static_cast<uint32_t>(vertices_.size()) : countedVertices_; }
    uint32_t IndexEnd() const { return builds_ ? static_cast<uint32_t>(indices_.size()) : countedIndices_; }

    // Projects a polygon wholly in front of the near plane and adds it as a fan.
    void Emit(const CameraView& view, const ViewVertex* polygon, int count);

    struct Item {
        const Texture* texture;
        int sortingOrder;
        float distance;
        uint64_t tieBreak;
        uint32_t source;
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    std::vector<Item> items_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    // Puts the items' indices in sorted_ in drawing order. The sort's room is kept between frames.
    void SortItems();
    // SortItems' two ways over packed_: putting each in place, false (and packed_ partly sorted) once
    // that has moved items more than kMovesPerItem places each on average; and byte by byte.
    bool PutInPlace(size_t n);
    // counted: radixCounts_ already hold the counts of the keys' bytes.
    void SortByBytes(size_t n, int indexBits, int keyBits, bool counted);
    static constexpr size_t kMovesPerItem = 16;
    // More than one item in this many come before the one added before them: sorted byte by byte.
    static constexpr size_t kDescentsForBytes = 8;
    std::vector<uint64_t> packed_, packedScratch_;  // each item's key above its index
    uint32_t radixCounts_[8][256];                  // SortByBytes': how many keys hold each value of a byte
    std::vector<uint32_t> sorted_;
    std::vector<Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    bool open_ = false;
    bool builds_ = true;
    uint32_t countedVertices_ = 0, countedIndices_ = 0;  // counting: what the items would hold
    int sortingOrder_ = 0;
    float distance_ = 0;
    uint64_t tieBreak_ = 0;
    uint32_t source_ = 0;
    size_t lastDescents_ = 0;
};

}  // namespace engine
