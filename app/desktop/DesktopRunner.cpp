// Runs the game in its window. A script plays on fixed 1/60 s frames of game
// time (as headless, so it replays the same) while drawing each frame; free
// play runs on the real clock.
#include "app/desktop/DesktopRunner.h"

#include "engine/services/FramePacing.h"
#include "engine/services/TextEscape.h"

#include <cfloat>
#include <chrono>
#include <iostream>
#include <thread>

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "app/Autoplay.h"
#include "app/SaveCommands.h"
#include "app/ScriptPlayer.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/OpenALBackend.h"
#include "app/desktop/Renderer.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/UILayer.h"
#include "app/desktop/UIPainter.h"
#include "app/desktop/input/SdlKeys.h"
#include "app/desktop/inspector/Inspector.h"
#include "app/desktop/inspector/InspectorCommand.h"
#include "app/desktop/Window.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/services/Log.h"

namespace app {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

double SecondsNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// While the inspector is open, the pointer over its windows and typing into its fields are its
// own. Key releases always reach the game, so nothing held stays pressed; F1 still closes it.
bool InspectorTakes(const SDL_Event& e) {
  const ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return io.WantCaptureMouse;
    case SDL_KEYDOWN: return io.WantTextInput && e.key.keysym.scancode != SDL_SCANCODE_F1;
    case SDL_TEXTINPUT: return io.WantTextInput;
    default: return false;
  }
}

}  // namespace

DesktopRunner::DesktopRunner(engine::Engine& engine, Window& window) : engine_(engine), window_(window) {}

DesktopRunner::~DesktopRunner() {
  engine_.onRender = nullptr;
  uiLayer_.reset();
  painter_.reset();
  if (imgui_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  renderer_.reset();
}

bool DesktopRunner::Init(std::string& error) {
  renderer_ = std::make_unique<Renderer>();
  if (!renderer_->Init(error)) {
    error = "renderer: " + error;
    return false;
  }
  engine_.log().Info(std::string("window: SDL ") + SDL_GetCurrentVideoDriver() + ", OpenGL " +
                     reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                     reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the player's files
  imgui_ = ImGui_ImplSDL2_InitForOpenGL(window_.sdl(), window_.glContext()) && ImGui_ImplOpenGL3_Init("#version 330");
  if (!imgui_) {
    error = "ImGui backends could not start";
    return false;
  }
  painter_ = std::make_unique<UIPainter>();
  if (!painter_->Init(engine_)) engine_.log().Warning("ui: the font could not be loaded; text uses ImGui's own");
  // Raw images showing a camera's picture (the rear view) read the renderer's targets.
  painter_->SetRenderTextureLookup([this](const std::string& name) { return renderer_->RenderTextureFor(name); });
  uiLayer_ = std::make_unique<UILayer>();
  std::string layerError;
  if (!uiLayer_->Init(layerError)) {
    engine_.log().Warning("ui: drawn straight to the window each frame (" + layerError + ")");
    uiLayer_.reset();
  }
  input_ = std::make_unique<DesktopInput>(engine_);
  inspector_ = std::make_unique<Inspector>();

  std::string soundError;
  if (auto backend = CreateOpenALBackend(soundError))
    engine_.audio().SetBackend(std::move(backend));
  else
    engine_.log().Warning("sound: no OpenAL device (" + soundError + "); playing silently");

  engine_.onRender = [this] {
    Draw();
    EndDraw();
  };
  lastFrame_ = SecondsNow();
  return true;
}

void DesktopRunner::PollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      closed_ = true;
      continue;
    }
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
      window_.ToggleFullscreen();
      continue;
    }
    if (input_->inspectorVisible() && InspectorTakes(event)) continue;
    input_->Handle(event);
  }
}

bool DesktopRunner::Frame() {
  if (closed_) {
    // A script goes on to its end without a window to draw in.
    engine_.onRender = nullptr;
    engine_.Step(kFrameSeconds);
    return false;
  }
  const double now = SecondsNow();
  if (frameStart_ > 0) inspector_->RecordFrame(static_cast<float>((now - frameStart_) * 1000.0));
  frameStart_ = now;
  PollEvents();
  input_->BeginFrame();
  const glm::ivec2 pixels = window_.PixelSize();
  engine_.input().SetScreenSize(glm::vec2(pixels));
  if (engine_.virtualClock())
    engine_.Step(kFrameSeconds);
  else
    engine_.Tick();  // draws through onRender, between the late hooks and the end of the frame
  Pace();
  return !closed_;
}

void DesktopRunner::Draw() {
  const glm::ivec2 pixels = window_.PixelSize();
  if (renderer_->drawsToWindow()) ShowDrawnFrame();
  renderer_->Render(engine_, pixels);

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The UI works in drawable pixels everywhere (the engine's screen size is the same), so
  // ImGui's display and mouse are moved from window points to pixels.
  ImGuiIO& io = ImGui::GetIO();
  const ImVec2 scale = io.DisplayFramebufferScale;  // drawable pixels per window point
  io.DisplaySize = ImVec2(static_cast<float>(pixels.x), static_cast<float>(pixels.y));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  if (io.MousePos.x > -FLT_MAX) io.MousePos = ImVec2(io.MousePos.x * scale.x, io.MousePos.y * scale.y);
  ImGui::NewFrame();
  if (input_->inspectorVisible()) inspector_->DrawWorldOverlay(engine_, glm::vec2(pixels));
  painter_->Paint(engine_, glm::vec2(pixels));
  if (const auto focus = input_->FocusRect()) painter_->PaintFocus(*focus, glm::vec2(pixels));
  if (input_->helpVisible()) painter_->PaintHelp(glm::vec2(pixels));
  if (input_->inspectorVisible()) inspector_->DrawWindows(engine_, renderer_->stats(), glm::vec2(pixels));
  ImGui::Render();
  // The last frame goes to the window only now, after this frame's game work, 3D and UI
  // painting: a software rasteriser draws on its own threads while this one works out the
  // next frame. Nothing before this point writes to the window.
  ShowDrawnFrame();
  ImDrawData* data = ImGui::GetDrawData();
  ImDrawList* screens = ImGui::GetBackgroundDrawList();
  const bool layered =
      uiLayer_ && uiLayer_->Update(*screens, pixels, [this](ImTextureID id) {
        return painter_->TextureStamp(static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(id)));
      });
  static const std::vector<PixelRect> kNothing;
  renderer_->Present(layered ? uiLayer_->texture() : 0, layered ? uiLayer_->covered() : kNothing, pixels);
  glViewport(0, 0, pixels.x, pixels.y);
  if (!layered) {
    ImGui_ImplOpenGL3_RenderDrawData(data);
    return;
  }
  // The inspector, the help and the focus ring change often and cover little: drawn straight.
  std::vector<ImDrawList*> rest;
  for (int i = 0; i < data->CmdListsCount; ++i)
    if (data->CmdLists[i] != screens) rest.push_back(data->CmdLists[i]);
  if (rest.empty()) return;
  ImDrawData top = *data;
  top.CmdLists = rest.data();
  top.CmdListsCount = static_cast<int>(rest.size());
  top.TotalVtxCount = top.TotalIdxCount = 0;
  for (const ImDrawList* list : rest) {
    top.TotalVtxCount += list->VtxBuffer.Size;
    top.TotalIdxCount += list->IdxBuffer.Size;
  }
  ImGui_ImplOpenGL3_RenderDrawData(&top);
}

void DesktopRunner::EndDraw() {
  glFlush();  // the rasteriser starts on it now, not when the frame is shown
  framePending_ = true;
}

void DesktopRunner::ShowDrawnFrame() {
  if (!framePending_) return;
  framePending_ = false;
  window_.Swap();
}

Inspector& DesktopRunner::inspector() { return *inspector_; }
void DesktopRunner::SetInspectorVisible(bool visible) { input_->SetInspectorVisible(visible); }

void DesktopRunner::Pace() {
  // A script replays on game time; only free play is held to about 60 frames a second.
  if (engine_.virtualClock()) {
    lastFrame_ = SecondsNow();
    return;
  }
  // The game may pace itself (vertical sync off, no cap of ours); else hold to its cap.
  const engine::FramePacing& pacing = engine_.framePacing();
  SDL_GL_SetSwapInterval(pacing.vSyncCount > 0 ? 1 : 0);
  if (pacing.targetFrameRate > 0 && pacing.targetFrameRate < 1000) {
    const double spare = 1.0 / pacing.targetFrameRate - (SecondsNow() - lastFrame_);
    if (spare > 0) std::this_thread::sleep_for(std::chrono::duration<double>(spare));
  }
  lastFrame_ = SecondsNow();
}

bool DesktopRunner::Screenshot(const std::filesystem::path& file, std::string& error) {
  if (closed_) {
    error = "the window is closed";
    return false;
  }
  Draw();
  const bool ok = SaveFramebufferPng(file, window_.PixelSize(), error);
  EndDraw();
  return ok;
}

namespace {

// `keyboard NAME down|up`: the key as the keyboard sends it, through the shortcuts and the menu
// highlight (the plain `key` reaches the game's input only, as on a headless run).
void AddKeyboardCommand(ScriptPlayer& player, DesktopRunner& runner) {
  player.AddCommand("keyboard", [&runner](const std::vector<std::string>& words, std::string& message) {
    const auto key = words.size() == 2 ? engine::KeyFromName(words[0]) : std::nullopt;
    const auto code = key ? ScancodeFromKey(*key) : std::nullopt;
    if (!code || (words[1] != "down" && words[1] != "up")) {
      message = "usage: keyboard NAME down|up (NAME: Return, Tab, Up, W, Space, 4, ...)";
      return ScriptResult::BadScript;
    }
    SDL_Event e{};
    e.type = words[1] == "down" ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = *code;
    runner.input().Handle(e);
    runner.Frame();
    return ScriptResult::Pass;
  });
}

}  // namespace

int RunDesktop(engine::Engine& engine, Window& window, const DesktopRunOptions& options, std::ostream& out) {
  DesktopRunner runner(engine, window);
  std::string error;
  if (!runner.Init(error)) {
    std::cerr << engine::EscapeControls("busride: cannot draw in the window: " + error) << "\n";
    return 2;
  }
  if (options.script) {
    ScriptContext context;
    context.runFrame = [&runner] { runner.Frame(); };
    // `fastforward`: the game's frame alone, neither drawn nor swapped (the swap alone costs
    // milliseconds on software GL); window events wait for the next drawn frame.
    context.runFrameUndrawn = [&engine] {
      auto draw = std::exchange(engine.onRender, nullptr);
      engine.Step(kFrameSeconds);
      engine.onRender = std::move(draw);
    };
    context.frameSeconds = kFrameSeconds;
    context.saveFile = options.saveFile;
    context.screenshot = [&runner, &engine](const std::string& file) {
      std::string why;
      if (runner.Screenshot(file, why)) return true;
      engine.log().Error("screenshot: " + why);
      return false;
    };
    ScriptPlayer player(engine, context, out);
    AddAutopilotCommand(player, engine);
    AddSaveCommands(player, engine);
    AddInspectorCommand(player, engine, runner.inspector(), [&runner](bool on) { runner.SetInspectorVisible(on); });
    AddKeyboardCommand(player, runner);
    return static_cast<int>(player.RunFile(*options.script));
  }
  if (options.autoplay) return options.autoplay([&runner] { return runner.Frame(); });
  for (long i = 0; options.frames < 0 || i < options.frames; ++i)
    if (!runner.Frame()) break;
  if (options.screenshot) {
    if (!runner.Screenshot(*options.screenshot, error)) {
      std::cerr << engine::EscapeControls("busride: screenshot: " + error) << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace app
