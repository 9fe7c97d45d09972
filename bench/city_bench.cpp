// Costs on the ten real ride cities: layout generation, navigation mesh build,
// stop-to-stop path queries and the whole "GamePlay" scene load, per city.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "content/GameAssets.h"
#include "content/city/CityLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavPath.h"
#include "engine/services/Log.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

const std::string& CityName(const benchmark::State& state) {
  return content::CityNames().at(static_cast<size_t>(state.range(0)));
}

void SetPercentiles(benchmark::State& state, std::vector<double>& micros, const char* p50, const char* p99) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters[p50] = micros[micros.size() / 2];
  state.counters[p99] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

// The layout generator runs first on the loader thread; it must stay a small
// part of the load next to the mesh build.
void BM_CityLayout(benchmark::State& state) {
  const std::string& city = CityName(state);
  size_t triangles = 0;
  for (auto _ : state) {
    content::CityLayout layout = content::MakeCityLayout(city);
    triangles = layout.drivable.triangleCount();
    benchmark::DoNotOptimize(layout.buildings.data());
  }
  state.SetLabel(city);
  state.counters["drivable_tris"] = static_cast<double>(triangles);
}
BENCHMARK(BM_CityLayout)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

// The mesh build is the heavy half of the loader's work, so the loading bar's
// length is mostly this.
void BM_CityNavMeshBuild(benchmark::State& state) {
  const std::string& city = CityName(state);
  const content::CityLayout layout = content::MakeCityLayout(city);
  int tiles = 0;
  for (auto _ : state) {
    engine::NavMesh mesh;
    std::string error;
    if (!mesh.Build(layout.drivable, content::CityNavSettings(), &error)) state.SkipWithError(("build failed: " + error).c_str());
    tiles = mesh.tileCount();
  }
  state.SetLabel(city);
  state.counters["tiles"] = tiles;  // the mesh exposes no polygon count
}
BENCHMARK(BM_CityNavMeshBuild)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->Iterations(2);

// A ride asks for a path between a source and a destination stop; every such
// pair of every city is queried, on one reused path as the game does.
void BM_CityPathQuery(benchmark::State& state) {
  struct CityMesh {
    content::CityLayout layout;
    engine::NavMesh mesh;
  };
  std::vector<std::unique_ptr<CityMesh>> cities;
  for (const std::string& name : content::CityNames()) {
    auto c = std::make_unique<CityMesh>();
    c->layout = content::MakeCityLayout(name);
    if (!c->mesh.Build(c->layout.drivable, content::CityNavSettings())) state.SkipWithError(("no mesh for " + name).c_str());
    cities.push_back(std::move(c));
  }
  engine::NavPath path;
  std::vector<double> micros;
  size_t queries = 0, complete = 0, partial = 0;
  for (auto _ : state) {
    for (const auto& c : cities)
      for (const content::BusBay& from : c->layout.sources)
        for (const content::BusBay& to : c->layout.destinations) {
          const auto t0 = Clock::now();
          c->mesh.CalculatePath(from.stop, to.stop, path);
          const auto t1 = Clock::now();
          benchmark::DoNotOptimize(path.corners.data());
          micros.push_back(Micros(t1 - t0));
          ++queries;
          complete += path.status == engine::NavPathStatus::Complete;
          partial += path.status == engine::NavPathStatus::Partial;
        }
  }
  SetPercentiles(state, micros, "p50_us", "p99_us");
  state.counters["pairs"] = static_cast<double>(queries / std::max<size_t>(state.iterations(), 1));
  state.counters["complete_share"] = static_cast<double>(complete) / static_cast<double>(std::max<size_t>(queries, 1));
  state.counters["partial_share"] = static_cast<double>(partial) / static_cast<double>(std::max<size_t>(queries, 1));
}
BENCHMARK(BM_CityPathQuery)->Unit(benchmark::kMillisecond);

// From pressing the city ride button to the ride being on screen: the scene
// loader's asynchronous load, prepare on the worker thread while the main
// thread keeps stepping frames, then the build in the frame that switches.
// prepare_ms runs up to the switching frame; build_ms is that frame;
// first_frame_ms is the ride's first frame after it, where new objects wake up.
void BM_GamePlaySceneLoad(benchmark::State& state) {
  const std::string& city = CityName(state);
  const fs::path dir = fs::temp_directory_path() / ("busride-citybench-" + std::to_string(std::random_device{}()));
  double prepare = 0, build = 0, firstFrame = 0, worstWaitFrame = 0;
  size_t objects = 0;
  for (auto _ : state) {
    engine::EngineConfig config;
    config.dataFolder = dir;
    engine::Engine e(config);
    e.log().SetConsole(false);
    auto assets = content::MakeGameAssets();
    content::RegisterContent(e, *assets);
    if (!e.scenes().LoadSceneNow("UI_Scene")) {
      state.SkipWithError("no UI_Scene");
      break;
    }
    e.Advance(0.2, 0.02);
    assets->selectedBus.cityName = city;
    assets->selectedBus.sourceStation.clear();
    assets->selectedBus.destinationStation.clear();

    const auto start = Clock::now();
    e.scenes().LoadSceneAsync("GamePlay");
    auto frameStart = start;
    double waitFrame = 0;
    while (true) {
      frameStart = Clock::now();
      e.Step(1.0 / 60.0);
      if (!e.scenes().loading()) break;
      waitFrame = std::max(waitFrame, Millis(Clock::now() - frameStart));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto end = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (e.scenes().activeScene() != "GamePlay" || !e.Find("PlayerBus")) state.SkipWithError("ride did not load");
    prepare += Millis(frameStart - start);
    build += Millis(end - frameStart);
    const auto firstStart = Clock::now();
    e.Step(1.0 / 60.0);
    firstFrame += Millis(Clock::now() - firstStart);
    worstWaitFrame = std::max(worstWaitFrame, waitFrame);
    objects = e.world().ObjectCount();
  }
  fs::remove_all(dir);
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.SetLabel(city);
  state.counters["prepare_ms"] = prepare / n;
  state.counters["build_ms"] = build / n;
  state.counters["first_frame_ms"] = firstFrame / n;
  state.counters["max_wait_frame_ms"] = worstWaitFrame;  // main thread frames while the worker prepares
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_GamePlaySceneLoad)->DenseRange(0, 9)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
