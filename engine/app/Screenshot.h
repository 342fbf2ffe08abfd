#pragma once
// Writes a frame (RGBA rows from the top) as a PNG file, making its folder when needed.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

bool SavePng(const std::vector<uint8_t>& rgba, int width, int height, const std::string& pngPath);

}  // namespace engine
