// The headless autopilot's real-time factor among traffic: rides with 40
// traffic cars (and none, for the comparison), timed from the start-up screen
// to the last result, scene loads included. Run it on one core
// (taskset -c 0 build/bench/traffic_autoplay_bench). Goal with 40 cars: 50x.
// cpu_factor divides by the process's CPU time instead: on a shared machine the
// wall clock also counts the time other programs held the core.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <random>
#include <sstream>

#include "app/Autoplay.h"
#include "content/GameAssets.h"
#include "engine/core/Engine.h"
#include "engine/services/Log.h"

namespace {

void BM_AutoplayInTraffic(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("busride-bench-" + std::to_string(std::random_device{}()));
  const int cars = static_cast<int>(state.range(0));
  for (auto _ : state) {
    engine::EngineConfig config;
    config.dataFolder = dir;
    config.seed = 7;
    engine::Engine e(config);
    e.log().SetConsole(false);
    auto assets = content::MakeGameAssets();
    assets->trafficCars = cars;
    content::RegisterContent(e, *assets);
    e.scenes().LoadSceneNow("UI_Scene");
    std::ostringstream out;
    app::Autoplay autoplay(e, [&e] { e.Step(1.0 / 60.0); return true; }, out);
    autoplay.trafficCars = cars;
    const std::clock_t cpuStart = std::clock();
    const app::AutoplaySummary sum = autoplay.Run(4);
    const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    state.counters["cpu_factor"] = cpuSeconds > 0 ? sum.simSeconds / cpuSeconds : 0;
    state.counters["factor"] = sum.wallSeconds > 0 ? sum.simSeconds / sum.wallSeconds : 0;
    state.counters["completed"] = sum.completed;
    state.counters["sim_s"] = sum.simSeconds;
    state.counters["spawned"] = sum.spawned;
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_AutoplayInTraffic)->Arg(0)->Arg(40)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
