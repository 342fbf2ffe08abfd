// Texture::Load: pictures from the assets folder through SDL_image, which needs no window.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/Graphics.h"

namespace engine {

std::shared_ptr<Texture> Texture::Load(const std::string& assetPath) {
    namespace fs = std::filesystem;
    static std::unordered_map<std::string, std::weak_ptr<Texture>> loaded;
    if (auto it = loaded.find(assetPath); it != loaded.end())
        if (auto t = it->second.lock()) return t;

    fs::path rel(assetPath);
    bool escapes = assetPath.empty() || rel.is_absolute();
    for (const auto& part : rel)
        if (part == "..") escapes = true;
    if (escapes) {
        Log::Error("Texture: refused the path \"" + assetPath + "\" (it must stay inside the assets folder)");
        return nullptr;
    }
    fs::path file = fs::path(Paths::AssetsDirectory()) / rel;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) && !rel.has_extension()) file += ".png";
    if (!fs::is_regular_file(file, ec)) {
        Log::Error("Texture: no picture at " + file.string());
        return nullptr;
    }
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) {
        Log::Error("Texture: " + file.string() + " cannot be read: " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        Log::Error("Texture: " + file.string() + " cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t> px(static_cast<size_t>(s->w) * s->h * 4);
    SDL_LockSurface(s);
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
