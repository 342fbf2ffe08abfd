// Texture::Load: pictures from the assets folder through SDL_image, which needs no window.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "engine/platform/AssetFile.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"

namespace engine {

// Shares one texture among all users of a path while any of them holds it. A failed load returns
// null and is not remembered, so the next call tries the file again.
std::shared_ptr<Texture> Texture::Load(const std::string& assetPath) {
    namespace fs = std::filesystem;
    // Weak entries let a texture go with its last user; the expired entry stays until the next
    // successful load overwrites it.
    static std::unordered_map<std::string, std::weak_ptr<Texture>> loaded;
    if (auto it = loaded.find(assetPath); it != loaded.end())
        if (auto t = it->second.lock()) return t;

    std::string found = AssetFile::Find(assetPath, "Texture", {".png"});
    if (found.empty()) return nullptr;
    fs::path file(found);
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) {
        Log::Error("Texture: " + file.string() + " cannot be read: " + IMG_GetError());
        return nullptr;
    }
    // This format fixes the byte order in memory as R, G, B, A on any machine, four bytes a pixel.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        Log::Error("Texture: " + file.string() + " cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t> px(static_cast<size_t>(s->w) * s->h * 4);
    SDL_LockSurface(s);
    // Copied row by row, since pitch may exceed w * 4 with padding that px does not have.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&px[static_cast<size_t>(y) * s->w * 4],
                    static_cast<const uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
    SDL_UnlockSurface(s);
    auto t = FromPixels(s->w, s->h, std::move(px));
    SDL_FreeSurface(s);
    loaded[assetPath] = t;
    return t;
}

}  // namespace engine
