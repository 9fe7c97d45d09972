// Memory of a long headless run: resident size after 10 autopilot rides and after 50
// more. Goal: no growth a ride (a run of hundreds of rides stays within 1.1 x its size
// at ride 10).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "app/Autoplay.h"
#include "content/GameAssets.h"
#include "engine/core/Engine.h"
#include "engine/services/Log.h"

namespace {

// Resident set size of this process in MB, from /proc.
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void BM_RideMemory(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("busride-bench-" + std::to_string(std::random_device{}()));
  const int later = static_cast<int>(state.range(0));
  for (auto _ : state) {
    engine::EngineConfig config;
    config.dataFolder = dir;
    config.seed = 3;
    engine::Engine e(config);
    e.log().SetConsole(false);
    auto assets = content::MakeGameAssets();
    content::RegisterContent(e, *assets);
    e.scenes().LoadSceneNow("UI_Scene");
    std::ostringstream out;
    app::Autoplay first(e, [&e] { e.Step(1.0 / 60.0); return true; }, out);
    first.Run(10);
    const double atTen = ResidentMegabytes();
    app::Autoplay more(e, [&e] { e.Step(1.0 / 60.0); return true; }, out);
    const app::AutoplaySummary sum = more.Run(later);
    const double atEnd = ResidentMegabytes();
    state.counters["rss_ride10_MB"] = atTen;
    state.counters["rss_end_MB"] = atEnd;
    state.counters["MB_per_ride"] = later > 0 ? (atEnd - atTen) / later : 0;
    state.counters["completed"] = sum.completed;
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_RideMemory)->Arg(50)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
