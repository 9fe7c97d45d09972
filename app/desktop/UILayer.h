// The painted UI kept in a picture of its own at the window's size. Each frame
// the painter's draw list is compared with the last one tile by tile, and only
// the tiles that show something else are cleared and drawn again; a still
// screen costs no UI drawing at all. The renderer then lays the picture over
// the 3D in the pass that scales the 3D up to the window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>
#include <imgui.h>

#include "app/desktop/ui/UIDamage.h"

namespace app {

class UILayer {
 public:
  UILayer() = default;
  ~UILayer();
  UILayer(const UILayer&) = delete;
  UILayer& operator=(const UILayer&) = delete;

  bool Init(std::string& error);
  // Brings the picture in line with this frame's list. `stamp` gives a texture's version:
  // one whose picture changes every frame (a camera's) gives a new one every frame.
  // False when GL could not make the picture (the caller then draws the list directly).
  bool Update(const ImDrawList& list, glm::ivec2 screen, const std::function<std::uint64_t(ImTextureID)>& stamp);
  // The picture: premultiplied colour, rows bottom up as the window's.
  GLuint texture() const { return color_; }
  // Where the picture is not clear, as of the last update.
  const std::vector<PixelRect>& covered() const { return damage_.covered(); }
  // Pixels drawn again by the last update.
  long redrawnPixels() const { return redrawn_; }

 private:
  struct Triangle {
    glm::vec2 low, high;  // bounds, cut to the command's clip
  };
  struct Draw {
    PixelRect scissor;
    ImTextureID texture;
    GLsizei first, count;  // in the index buffer
  };

  bool MakeTarget(glm::ivec2 size);
  void Redraw(const ImDrawList& list, const std::vector<PixelRect>& rects);
  void Release();

  UIDamage damage_;
  std::vector<Triangle> triangles_;  // every triangle of the list, command by command
  std::vector<std::uint32_t> indices_;
  std::vector<Draw> draws_;
  GLuint program_ = 0;
  GLint screenSize_ = -1, texture_ = -1;
  GLuint vao_ = 0, vertices_ = 0, indexBuffer_ = 0;
  GLuint framebuffer_ = 0, color_ = 0;
  glm::ivec2 size_{0};
  long redrawn_ = 0;
};

}  // namespace app
