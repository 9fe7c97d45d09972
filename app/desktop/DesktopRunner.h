// The desktop frame loop: SDL events to the input, the engine's frame on the
// real clock, the 3D view of every camera, the UI painted with ImGui on top,
// then the swap, paced to about 60 frames a second.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class Window;
class Renderer;
class UILayer;
class DesktopInput;
class UIPainter;
class Inspector;

struct DesktopRunOptions {
  long frames = -1;  // quit after this many frames; negative runs until the window closes
  std::optional<std::filesystem::path> screenshot;  // written after the frames
  std::optional<std::filesystem::path> script;  // played instead of free play
  std::filesystem::path saveFile;  // printed by the script command `save`
  // The autopilot's rides, played on the window's frames instead of free play; returns the exit code.
  std::function<int(std::function<bool()> runFrame)> autoplay;
};

class DesktopRunner {
 public:
  DesktopRunner(engine::Engine& engine, Window& window);
  ~DesktopRunner();
  DesktopRunner(const DesktopRunner&) = delete;
  DesktopRunner& operator=(const DesktopRunner&) = delete;

  // Sets up the renderer, ImGui, the UI painter and the sound device; false with a reason.
  bool Init(std::string& error);
  // One frame: events, the engine's frame (which draws), swap, pacing. False once the window is closed.
  bool Frame();
  // Draws the current frame again without advancing the game and saves it as a PNG.
  bool Screenshot(const std::filesystem::path& file, std::string& error);
  // True once the player closed the window.
  bool closed() const { return closed_; }
  // The 3D renderer (its per-frame statistics, for benchmarks).
  const Renderer& renderer() const { return *renderer_; }
  // The developer inspector (F1), and opening or closing it as F1 does.
  Inspector& inspector();
  DesktopInput& input() { return *input_; }
  void SetInspectorVisible(bool visible);

 private:
  void PollEvents();
  void Draw();
  // Hands the drawn frame to the rasteriser; it is shown at the start of the next Draw.
  void EndDraw();
  void ShowDrawnFrame();
  void Pace();

  engine::Engine& engine_;
  Window& window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<DesktopInput> input_;
  std::unique_ptr<UIPainter> painter_;
  std::unique_ptr<UILayer> uiLayer_;  // the painted screens, drawn again only where they changed
  std::unique_ptr<Inspector> inspector_;
  bool imgui_ = false;
  bool framePending_ = false;  // drawn, not yet shown
  bool closed_ = false;
  double lastFrame_ = 0;
  double frameStart_ = 0;  // when the last frame began, for the inspector's frame graph
};

// Plays in the window: a script, a number of frames, or until the window closes. Returns the exit code.
int RunDesktop(engine::Engine& engine, Window& window, const DesktopRunOptions& options, std::ostream& out);

}  // namespace app
