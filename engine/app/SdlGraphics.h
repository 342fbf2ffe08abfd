#pragma once
// The drawing surface over SDL2's renderer: triangles with SDL_RenderGeometry, textures uploaded on
// first use and kept by id, clip rectangles, and text through the text module with a cache of drawn
// runs. Engine coordinates are pixels from the bottom-left; SDL's run from the top-left.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/app/TextRunKey.h"
#include "engine/render/Graphics.h"
#include "engine/text/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlGraphics : public Graphics {
  public:
    explicit SdlGraphics(SDL_Renderer* renderer);
    ~SdlGraphics() override;
    SdlGraphics(const SdlGraphics&) = delete;
    SdlGraphics& operator=(const SdlGraphics&) = delete;

    void SetSize(int w, int h);
    int width() const override { return w_; }
    int height() const override { return h_; }
    void Clear(Color color) override;
    void DrawGeometry(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    void DrawText(std::string_view utf8, const TextStyle& style, const Rect& box) override;
    void DrawKeptText(KeptTextLayout& kept, std::string_view utf8, const TextStyle& style,
                      const Rect& box) override;
    void PushClip(const Rect& rect) override;
    void PopClip() override;

    // Called once a frame: ages the caches and frees what has not been drawn for a while.
    void EndFrame();
    // Frees every uploaded texture (before the renderer goes).
    void ReleaseAll();
    size_t cachedTextures() const { return textures_.size(); }
    size_t cachedTextRuns() const { return runs_.size(); }

  private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    struct Run : Cached {
        std::unique_ptr<std::string> kept;  // the text the key views, at a fixed place
    };
    SDL_Texture* Upload(const Texture& t);
    const Cached* RunTexture(const SizedFont* font, std::string_view text);
    void DrawRuns(const std::vector<DrawnRun>& runs, Color color);
    void ApplyClip();

    SDL_Renderer* renderer_;
    int w_ = 1, h_ = 1;
    uint64_t frame_ = 0;
    std::unordered_map<uint64_t, Cached> textures_;
    std::unordered_map<TextRunKey, Run, TextRunKeyHash> runs_;  // rendered runs by font and text
    std::vector<Rect> clips_;
    std::vector<SDL_Vertex> scratch_;
};

}  // namespace engine
