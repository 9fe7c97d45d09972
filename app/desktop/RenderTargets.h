// Off-screen pictures that cameras with a target texture render into (the
// rear view), found by name by whoever shows them (the UI painter). Row 0 of
// each colour texture is the bottom of the picture, as GL keeps it: draw it
// with v flipped (uv (0,1) at the top left).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

namespace app {

class RenderTargets {
 public:
  RenderTargets() = default;
  ~RenderTargets();
  RenderTargets(const RenderTargets&) = delete;
  RenderTargets& operator=(const RenderTargets&) = delete;

  // Binds the framebuffer of a named target for drawing, making or resizing it first.
  // Returns false (and binds nothing) when GL cannot make it.
  bool Bind(const std::string& name, glm::ivec2 size);
  // The colour texture of a named target, or 0 when nothing has rendered into it.
  GLuint ColorTexture(std::string_view name) const;
  // The framebuffer of a named target, or 0.
  GLuint Framebuffer(std::string_view name) const;
  // Frees every target (needs the GL context still current).
  void Release();

 private:
  struct Target {
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    glm::ivec2 size{0};
  };
  static void Free(Target& t);

  std::map<std::string, Target, std::less<>> targets_;
};

}  // namespace app
