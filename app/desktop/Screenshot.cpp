// Reads the frame back from GL and writes it with stb_image_write, rows
// flipped because GL's first row is the bottom one.
#include "app/desktop/Screenshot.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <stb_image_write.h>

namespace app {

bool WritePng(const std::filesystem::path& file, glm::ivec2 size, const std::vector<std::uint8_t>& bottomUpRgb,
              std::string& error) {
  if (size.x <= 0 || size.y <= 0) {
    error = "the window has no pixels";
    return false;
  }
  // Rows are packed with no padding, three bytes a pixel, so a picture 5 pixels wide has a stride
  // of 15.
  const size_t stride = static_cast<size_t>(size.x) * 3;
  if (bottomUpRgb.size() < stride * static_cast<size_t>(size.y)) {
    error = "fewer pixels than the picture's size";
    return false;
  }
  std::vector<std::uint8_t> topDown(stride * static_cast<size_t>(size.y));
  for (int y = 0; y < size.y; ++y) {
    // Output row y comes from input row height - 1 - y: of three rows, output row 0 copies input
    // row 2.
    const auto from = bottomUpRgb.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(size.y - 1 - y) * stride);
    std::copy_n(from, stride, topDown.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride));
  }
  if (!stbi_write_png(file.string().c_str(), size.x, size.y, 3, topDown.data(), static_cast<int>(stride))) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

bool SaveFramebufferPng(const std::filesystem::path& file, glm::ivec2 size, std::string& error) {
  // Negative sizes count as zero, since casting them straight to size_t would ask for an enormous
  // buffer; WritePng then reports the error.
  std::vector<std::uint8_t> pixels(static_cast<size_t>(std::max(size.x, 0)) * static_cast<size_t>(std::max(size.y, 0)) *
                                   3);
  // GL pads packed rows to four bytes by default. A 5-pixel row would then take 16 bytes instead
  // of 15, slanting the picture and overrunning the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  return WritePng(file, size, pixels, error);
}

}  // namespace app
