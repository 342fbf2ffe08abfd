/*
 * Draws triangles, text and clipped regions through an SDL renderer, turning coordinates that grow
 * upwards into SDL's, which grow downwards. Images and rendered text runs are kept as SDL textures
 * between frames, stamped with the frame they were last drawn in. EndFrame advances that count and
 * frees stale textures. SetSize has to come before drawing, since each flip measures from the
 * stored height.
 */
#include "engine/app/SdlGraphics.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/text/Fonts.h"
#include "engine/text/KeptTextLayout.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

Uint8 ColourByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

constexpr uint64_t kTextureKeepFrames = 300;  // a texture not drawn for this long is freed

// Over the cap, entries go in map order, not by age, until the size is back at the cap.
template <class Map>
void Evict(Map& map, uint64_t frame, size_t cap) {
    for (auto it = map.begin(); it != map.end();) {
        if (frame - it->second.lastUsed > kTextureKeepFrames || map.size() > cap) {
            SDL_DestroyTexture(it->second.texture);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

SdlGraphics::SdlGraphics(SDL_Renderer* renderer) : renderer_(renderer) {
    // Geometry without a texture blends by the renderer's mode; textured drawing uses the mode set
    // on each texture.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlGraphics::~SdlGraphics() {
    ReleaseAll();
}

// Must run while the renderer is alive, because destroying a renderer frees its textures too.
// SdlBackend::Close therefore resets the graphics first.
void SdlGraphics::ReleaseAll() {
    for (auto& [id, c] : textures_) SDL_DestroyTexture(c.texture);
    for (auto& [key, c] : runs_) SDL_DestroyTexture(c.texture);
    textures_.clear();
    runs_.clear();
}

void SdlGraphics::SetSize(int w, int h) {
    w_ = std::max(1, w);
    h_ = std::max(1, h);
}

void SdlGraphics::Clear(Color c) {
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ColourByte(c.r), ColourByte(c.g), ColourByte(c.b), ColourByte(c.a));
    SDL_RenderClear(renderer_);
}

// Pixels are sent once per id: later changes under an id already held are not picked up.
SDL_Texture* SdlGraphics::Upload(const Texture& t) {
    auto it = textures_.find(t.id());
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
    if (!tex) {
        Log::Error(std::string("A texture could not be uploaded: ") + SDL_GetError());
        // The failure is kept as a null entry, so a texture drawn every frame logs one error and
        // is not retried each time.
        textures_[t.id()] = {nullptr, t.width(), t.height(), frame_};
        return nullptr;
    }
    SDL_UpdateTexture(tex, nullptr, t.pixels().data(), t.width() * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    textures_[t.id()] = {tex, t.width(), t.height(), frame_};
    return tex;
}

void SdlGraphics::DrawGeometry(const Texture* texture, const Vertex* v, int n, const int* indices, int ni) {
    if (n <= 0 || ni <= 0) return;
    SDL_Texture* tex = texture ? Upload(*texture) : nullptr;
    // A failed upload draws nothing; going on with a null texture would fill the shape with plain
    // vertex colours.
    if (texture && !tex) return;
    scratch_.resize(n);
    float h = static_cast<float>(h_);
    for (int i = 0; i < n; ++i) {
        // With a height of 720, y = 700 becomes 20.
        scratch_[i].position = {v[i].position.x, h - v[i].position.y};
        scratch_[i].color = {ColourByte(v[i].color.r), ColourByte(v[i].color.g), ColourByte(v[i].color.b), ColourByte(v[i].color.a)};
        scratch_[i].tex_coord = {v[i].uv.x, v[i].uv.y};
    }
    SDL_RenderGeometry(renderer_, tex, scratch_.data(), n, indices, ni);
}

const SdlGraphics::Cached* SdlGraphics::RunTexture(const SizedFont* font, std::string_view text) {
    if (auto it = runs_.find(TextRunKey{font, text}); it != runs_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    Run run;
    run.kept = TextRunKey::Keep(text);
    run.lastUsed = frame_;
    // Rendered in white so that one texture serves every colour: DrawRuns multiplies the wanted
    // colour in.
    SDL_Surface* s =
        TTF_RenderUTF8_Blended(Fonts::Use(font), run.kept->c_str(), SDL_Color{255, 255, 255, 255});
    if (s) {
        run.texture = SDL_CreateTextureFromSurface(renderer_, s);
        run.w = s->w;
        run.h = s->h;
        SDL_FreeSurface(s);
        if (run.texture) SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
    }
    // Made from the run's kept text, not the caller's, and before the move below empties the run.
    const TextRunKey key{font, *run.kept};
    const Run& slot = runs_.emplace(key, std::move(run)).first->second;
    return slot.texture ? &slot : nullptr;
}

void SdlGraphics::DrawRuns(const std::vector<DrawnRun>& runs, Color color) {
    Uint8 r = ColourByte(color.r), g = ColourByte(color.g), b = ColourByte(color.b), a = ColourByte(color.a);
    for (const DrawnRun& run : runs) {
        const Cached* c = RunTexture(run.font, run.text);
        if (!c) continue;
        // Whole-pixel positions at the texture's own size keep glyphs sharp under linear
        // filtering.
        SDL_FRect dst{std::round(run.x), std::round(h_ - run.top), static_cast<float>(c->w),
                      static_cast<float>(c->h)};
        SDL_SetTextureColorMod(c->texture, r, g, b);
        SDL_SetTextureAlphaMod(c->texture, a);
        SDL_RenderCopyF(renderer_, c->texture, nullptr, &dst);
    }
}

void SdlGraphics::DrawText(std::string_view utf8, const TextStyle& style, const Rect& box) {
    DrawRuns(TextLayout::Plan(utf8, style, box), style.color);
}

void SdlGraphics::DrawKeptText(KeptTextLayout& kept, std::string_view utf8, const TextStyle& style,
                               const Rect& box) {
    // As Plan: nothing for an empty or transparent text (the kept runs are laid out in white).
    if (utf8.empty() || style.color.a <= 0) return;
    kept.Update(utf8, style, box);
    DrawRuns(kept.runs(), style.color);
}

// Stores the overlap with the enclosing clip, so the top of the stack alone is enough. Inside a
// parent spanning x 0 to 100, a rect at 80 of width 50 is cut to width 20; disjoint rects get size
// 0.
void SdlGraphics::PushClip(const Rect& rect) {
    Rect r = rect;
    if (!clips_.empty()) {
        const Rect& p = clips_.back();
        float x0 = std::max(r.x, p.x), y0 = std::max(r.y, p.y);
        float x1 = std::min(r.x + r.width, p.x + p.width), y1 = std::min(r.y + r.height, p.y + p.height);
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(r);
    ApplyClip();
}

void SdlGraphics::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void SdlGraphics::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& r = clips_.back();
    // Edges round outwards so partly covered pixels stay drawable: at height 720, y = 100.5 with
    // height 50 gives rows 569 to 620.
    int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.x + r.width));
    int top = static_cast<int>(std::floor(h_ - (r.y + r.height))),
        bottom = static_cast<int>(std::ceil(h_ - r.y));
    SDL_Rect rect{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    if (rect.w == 0 || rect.h == 0)
        rect = {-2, -2, 1, 1};  // nothing may draw; SDL reads an empty rect as none
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlGraphics::EndFrame() {
    // Present returns early for an unchanged frame, so a still picture does not age the textures.
    ++frame_;
    // Sweeping every 120 frames spares walking both maps each time; an unused texture thus goes
    // 301 to 420 frames after its last use.
    if (frame_ % 120 == 0) {
        Evict(textures_, frame_, 4096);
        Evict(runs_, frame_, 4096);
    }
}

}  // namespace engine
