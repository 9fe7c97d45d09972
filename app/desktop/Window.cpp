// Opens SDL's video, a GL 3.3 core context (4x multisampling on a GPU that
// offers it; a software rasteriser would pay four times for every pixel) and
// loads GL through libepoxy on first use.
#include "app/desktop/Window.h"

#include <cstdlib>
#include <string>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/UsableCores.h"

namespace app {

namespace {

// Mesa's CPU drivers: they draw every sample of a multisampled pixel on the CPU.
bool SoftwareRenderer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string renderer = name ? name : "";
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast"})
    if (renderer.find(cpu) != std::string::npos) return true;
  return false;
}

SDL_Window* Create(const WindowSettings& s, int samples) {
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  return SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.size.x, s.size.y,
                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
  // Mesa's CPU rasteriser starts a thread per core of the machine; on a machine shared through
  // an affinity mask that oversubscribes the cores this process may use. A set value stands.
  if (!std::getenv("LP_NUM_THREADS")) setenv("LP_NUM_THREADS", std::to_string(engine::UsableCores()).c_str(), 0);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  // With no reachable display server SDL falls back to drawing nowhere; that is a headless run.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    error = "no display server answered";
    SDL_Quit();
    return nullptr;
  }
  // Pads and rumble are welcome but not needed to play.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  std::unique_ptr<Window> w(new Window());
  w->window_ = Create(settings, 4);
  if (w->window_) {
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_ && SDL_GL_MakeCurrent(w->window_, w->context_) == 0 && SoftwareRenderer()) {
      SDL_GL_DeleteContext(w->context_);
      w->context_ = nullptr;
    }
    if (!w->context_) {
      SDL_DestroyWindow(w->window_);
      w->window_ = nullptr;
    }
  }
  if (!w->window_) {
    w->window_ = Create(settings, 0);
    if (!w->window_) {
      error = std::string("window: ") + SDL_GetError();
      SDL_Quit();
      return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
  }
  if (!w->context_) {
    error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window and SDL
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  SDL_GL_SetSwapInterval(0);  // frame pacing is ours, not the display's
  w->software_ = SoftwareRenderer();
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return nullptr;
  }
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

glm::ivec2 Window::PixelSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void Window::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace app
