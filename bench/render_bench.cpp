// Frames per second and draw calls of the ride scene in a real window at
// 1280 x 720, as a player drives off from the first stop, at each graphics level, among 40 traffic cars. Run it under a
// display, e.g. `xvfb-run -a -s "-screen 0 1280x720x24" build/bench/render_bench`;
// without one it says so and exits 77. With LP_NUM_THREADS unset it runs itself
// twice, with Mesa's software rasteriser on 2 threads and on 1. Options: level names
// (`Low Medium High`, all by default) and `--size WxH` for another window size.
#include <spawn.h>
#include <time.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "app/desktop/DesktopRunner.h"
#include "app/desktop/Renderer.h"
#include "app/desktop/Window.h"
#include "content/GameAssets.h"
#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/driving/ControllManager.h"
#include "game/ride/RouteSelectionView.h"

extern char** environ;

namespace {

double CpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

int RunWithThreads(const char* threads, char** args) {
  setenv("LP_NUM_THREADS", threads, 1);
  pid_t pid = 0;
  if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, args, environ) != 0) return 1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("LP_NUM_THREADS")) {
    const int two = RunWithThreads("2", argv);
    if (two != 0) return two;
    return RunWithThreads("1", argv);
  }
  static const char* const kLevelNames[] = {"Low", "Medium", "High"};
  app::WindowSettings settings;
  std::vector<int> levels;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--size" && i + 1 < argc) {
      std::sscanf(argv[++i], "%dx%d", &settings.size.x, &settings.size.y);
      continue;
    }
    for (int level = 0; level < engine::GraphicsQuality::kLevels; ++level)
      if (arg == kLevelNames[level]) levels.push_back(level);
  }
  if (levels.empty())
    for (int level = 0; level < engine::GraphicsQuality::kLevels; ++level) levels.push_back(level);
  std::string why;
  auto window = app::Window::Open(settings, why);
  if (!window) {
    std::fprintf(stderr, "render_bench: no window (%s)\n", why.c_str());
    return 77;
  }
  engine::Engine engine;  // a virtual clock: the same frames every run, timed in real time below
  engine.log().SetConsole(false);
  auto assets = content::MakeGameAssets();
  assets->trafficCars = 40;  // the city's intended traffic, some of it in view
  content::RegisterContent(engine, *assets);
  engine.scenes().LoadSceneNow("UI_Scene");
  app::DesktopRunner runner(engine, *window);
  if (!runner.Init(why)) {
    std::fprintf(stderr, "render_bench: %s\n", why.c_str());
    return 1;
  }
  for (int i = 0; i < 10; ++i) runner.Frame();
  engine.scenes().LoadSceneNow("GamePlay");
  for (int i = 0; i < 10; ++i) runner.Frame();
  for (engine::SceneObject* o : engine.world().Objects())
    if (auto* route = o->GetComponent<game::RouteSelectionView>()) route->AcceptRoute();
  for (engine::SceneObject* o : engine.world().Objects())
    if (auto* hub = o->GetComponent<game::ControllManager>()) hub->EngineStart();
  for (int i = 0; i < 130; ++i) runner.Frame();  // the engine starts, shaders and buffers settle

  // Each graphics level in turn, low to high. Wall time, the game thread's own share of it, and
  // the work of every thread (the rasteriser's included), which a busy machine disturbs less.
  for (int level : levels) {
    if (runner.closed()) break;
    engine.graphics().SetLevel(level);
    for (int i = 0; i < 30; ++i) runner.Frame();  // the level's targets and chunks settle
    std::vector<double> ms, cpu, all;
    int drawCalls = 0;
    long triangles = 0;
    int shadowRedraws = 0;
    for (int i = 0; i < 300 && !runner.closed(); ++i) {
      const double cpu0 = CpuMs(CLOCK_THREAD_CPUTIME_ID), all0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
      const auto t0 = std::chrono::steady_clock::now();
      runner.Frame();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      cpu.push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - cpu0);
      all.push_back(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - all0);
      const app::RenderStats& stats = runner.renderer().stats();
      drawCalls = std::max(drawCalls, stats.drawCalls);
      triangles = std::max(triangles, stats.triangles);
      shadowRedraws += stats.staticShadowsRedrawn ? 1 : 0;
    }
    if (ms.empty()) break;
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    std::sort(all.begin(), all.end());
    const double median = ms[ms.size() / 2], p99 = ms[ms.size() * 99 / 100];
    const glm::ivec2 scene = runner.renderer().stats().scenePixels, screen = window->PixelSize();
    std::printf("%s: ride scene %dx%d with 40 cars (3D at %dx%d) on %s, LP_NUM_THREADS=%s: median %.2f ms (%.1f fps), p99 %.2f ms "
                "(%.2f x median), draw calls %d, triangles %ld, still shadows redrawn %d of %zu frames; game thread "
                "busy %.2f ms, all threads %.2f ms of CPU a frame (medians)\n",
                kLevelNames[level], screen.x, screen.y, scene.x, scene.y, reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                std::getenv("LP_NUM_THREADS"), median, 1000.0 / median, p99, p99 / median, drawCalls, triangles,
                shadowRedraws, ms.size(), cpu[cpu.size() / 2], all[all.size() / 2]);
    std::fflush(stdout);
  }
  return 0;
}
