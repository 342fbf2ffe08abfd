#include "engine/app/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// Writes the bytes to the file, replacing it; the reason of a failure, empty when every byte is on
// its way to the disk.
std::string WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string why = n < 0 ? std::strerror(errno) : "nothing more could be written";
            ::close(fd);
            return why;
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) return std::strerror(errno);
    return {};
}

}  // namespace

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
    // Encoded in memory and written with every step checked: SDL's file writer would not notice a
    // full disk, and a picture that never reached it would be reported saved.
    std::vector<uint8_t> png;
    SDL_RWops* out = SDL_AllocRW();
    if (!out) {
        SDL_FreeSurface(s);
        Log::Error(std::string("Screenshot: ") + SDL_GetError());
        return false;
    }
    out->hidden.unknown.data1 = &png;
    out->write = [](SDL_RWops* rw, const void* bytes, size_t size, size_t count) -> size_t {
        auto* buffer = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
        const auto* first = static_cast<const uint8_t*>(bytes);
        buffer->insert(buffer->end(), first, first + size * count);
        return count;
    };
    out->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    int rc = IMG_SavePNG_RW(s, out, 1);
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Error("Screenshot not written to " + pngPath + ": " + IMG_GetError());
        return false;
    }
    if (std::string why = WriteWhole(pngPath, png); !why.empty()) {
        Log::Error("Screenshot not written to " + pngPath + ": " + why);
        return false;
    }
    Log::Info("Screenshot saved: " + pngPath);
    return true;
}

}  // namespace engine
