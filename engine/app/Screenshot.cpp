#include "engine/app/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/platform/Log.h"

namespace engine {

bool SavePng(const std::vector<uint8_t>& rgba, int w, int h, const std::string& pngPath) {
    if (pngPath.empty() || w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) return false;
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(pngPath).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // SDL only reads the pixels here.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("Screenshot: ") + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(s, pngPath.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Error("Screenshot not written to " + pngPath + ": " + IMG_GetError());
        return false;
    }
    Log::Info("Screenshot saved: " + pngPath);
    return true;
}

}  // namespace engine
