// The headless autopilot's real-time factor: ten rides, one in each city, on
// one core with no traffic, timed from the start-up screen to the last result
// (scene loads included). Goal: 200 simulated seconds per wall second or more.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "app/Autoplay.h"
#include "content/GameAssets.h"
#include "engine/core/Engine.h"
#include "engine/services/Log.h"

namespace {

void BM_AutoplayTenCities(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("busride-bench-" + std::to_string(std::random_device{}()));
  for (auto _ : state) {
    engine::EngineConfig config;
    config.dataFolder = dir;
    config.seed = 7;
    engine::Engine e(config);
    e.log().SetConsole(false);
    auto assets = content::MakeGameAssets();
    content::RegisterContent(e, *assets);
    e.scenes().LoadSceneNow("UI_Scene");
    std::ostringstream out;
    app::Autoplay autoplay(e, [&e] { e.Step(1.0 / 60.0); return true; }, out);
    const app::AutoplaySummary sum = autoplay.Run(10);
    state.counters["factor"] = sum.wallSeconds > 0 ? sum.simSeconds / sum.wallSeconds : 0;
    state.counters["completed"] = sum.completed;
    state.counters["sim_s"] = sum.simSeconds;
    state.counters["wall_s"] = sum.wallSeconds;
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_AutoplayTenCities)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
