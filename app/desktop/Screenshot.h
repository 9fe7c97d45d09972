// PNG screenshots of the window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace app {

// Writes RGB pixels stored bottom row first (as GL reads them) as a PNG, top row first.
bool WritePng(const std::filesystem::path& file, glm::ivec2 size, const std::vector<std::uint8_t>& bottomUpRgb,
              std::string& error);
// Reads the current draw framebuffer (size in pixels) and writes it as a PNG.
bool SaveFramebufferPng(const std::filesystem::path& file, glm::ivec2 size, std::string& error);

}  // namespace app
