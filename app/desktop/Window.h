// The game's desktop window: SDL2 with an OpenGL 3.3 core context, resizable,
// high-DPI aware, fullscreen on request, vertical sync off.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace app {

struct WindowSettings {
  std::string title = "busride";
  glm::ivec2 size{1280, 720};  // in screen points; the drawable may have more pixels on high-DPI screens
};

class Window {
 public:
  // Opens the window and makes its GL context current; null with the reason in error.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  void* glContext() const { return context_; }
  // The drawable size in pixels (what GL renders into).
  glm::ivec2 PixelSize() const;
  // Switches between a window and desktop fullscreen.
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  // Shows the frame just drawn.
  void Swap();
  // True on a CPU rasteriser (Mesa's llvmpipe and kin).
  bool software() const { return software_; }
  // The graphics level a first start picks on this GPU: low on a CPU rasteriser, high else.
  int RecommendedGraphicsLevel() const { return software_ ? 0 : 2; }

 private:
  Window() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  bool software_ = false;
};

}  // namespace app
