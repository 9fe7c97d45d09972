// The navigation work of a ride frame: the route line and its distance figures
// (NavigationManager::DrawPath), replayed over the bus positions of real autopilot
// rides, against a whole-route query every frame. Goal: p99 at most 83 us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include "app/Autoplay.h"
#include "content/GameAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/Navigation.h"
#include "engine/services/Log.h"
#include "game/ride/NavigationManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The shared pointer keeps the mesh alive after the engine that recorded the ride is gone, so both
// replays can use it.
struct RecordedRide {
  std::shared_ptr<engine::NavMesh> mesh;
  std::vector<std::pair<glm::vec3, glm::vec3>> frames;  // bus, stop
};

// Autopilot rides in three cities; every frame with a route figure is recorded.
std::vector<RecordedRide> RecordRides() {
  const fs::path dir = fs::temp_directory_path() / ("busride-bench-route-" + std::to_string(std::random_device{}()));
  std::vector<RecordedRide> rides;
  {
    // The engine lives in this inner scope so that it is destroyed before its data folder is
    // removed below.
    engine::EngineConfig config;
    config.dataFolder = dir;
    config.seed = 7;
    engine::Engine e(config);
    e.log().SetConsole(false);
    auto assets = content::MakeGameAssets();
    content::RegisterContent(e, *assets);
    e.scenes().LoadSceneNow("UI_Scene");
    // Only the address of this variable matters: it is the key that adds the handler and later
    // removes it.
    int owner = 0;
    game::NavigationManager::GetDistanceupdate.Add(&owner, [&](int) {
      engine::SceneObject* o = e.Find("NavigationManager");
      auto* nav = o ? o->GetComponent<game::NavigationManager>() : nullptr;
      // Frames without a bus or a stop are skipped, and so is a call that comes before the first
      // ride has been opened.
      if (!nav || !nav->player || !nav->destination || rides.empty()) return;
      // Set again on each recorded frame, so a ride ends up with the mesh that was active at its
      // last one.
      rides.back().mesh = e.navigation().active();
      rides.back().frames.emplace_back(nav->player->position(), nav->destination->position());
    });
    std::ostringstream out;
    app::Autoplay autoplay(e, [&e] { e.Step(1.0 / 60.0); return true; }, out);
    for (int city : {0, 4, 8}) {
      // The new entry must exist before Run starts, because the handler writes to rides.back().
      rides.emplace_back();
      autoplay.Run(1, city);
    }
    // The event is a static member and the handler captures locals by reference, so it has to be
    // removed before they go out of scope.
    game::NavigationManager::GetDistanceupdate.Remove(&owner);
  }
  fs::remove_all(dir);
  return rides;
}

// The rides are recorded on the first call and reused after that. That call can fall inside a
// benchmark's loop, so the cost of a frame is to be read from the percentile counters, not from
// the reported iteration time.
const std::vector<RecordedRide>& Rides() {
  static const std::vector<RecordedRide> rides = RecordRides();
  return rides;
}

void Percentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  state.counters["max_us"] = micros.back();
  state.counters["frames"] = static_cast<double>(micros.size());
}

// The game's route line: the kept route, planned again when the bus strays.
void BM_RouteLineFrame(benchmark::State& state) {
  std::vector<double> micros;
  int plans = 0;
  for (auto _ : state) {
    micros.clear();
    plans = 0;
    for (const RecordedRide& ride : Rides()) {
      // A fresh engine and manager for each ride mean that no kept route or plan count carries
      // over from the city before.
      engine::Engine e;
      e.log().SetConsole(false);
      e.navigation().SetActive(ride.mesh);
      auto& nav = e.CreateObject("NavigationManager").AddComponent<game::NavigationManager>();
      engine::Transform& bus = e.CreateObject("bus").transform();
      engine::Transform& stop = e.CreateObject("stop").transform();
      e.Step(1.0 / 60.0);  // the route line's first frame
      nav.player = &bus;
      nav.destination = &stop;
      nav.StartNavigation();
      for (const auto& [at, to] : ride.frames) {
        // Both positions are set before the clock starts and the engine is not stepped between
        // frames, so a sample covers DrawPath alone.
        bus.SetPosition(at);
        stop.SetPosition(to);
        const auto start = Clock::now();
        nav.DrawPath();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      }
      // Added up here because nav goes away with its engine at the end of this pass.
      plans += nav.plans;
    }
  }
  Percentiles(state, micros);
  state.counters["plans"] = plans;
}
BENCHMARK(BM_RouteLineFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// What it replaced: a whole-route query every frame.
void BM_WholeRouteQueryEveryFrame(benchmark::State& state) {
  std::vector<double> micros;
  engine::NavPath path;
  for (auto _ : state) {
    micros.clear();
    for (const RecordedRide& ride : Rides())
      for (const auto& [at, to] : ride.frames) {
        const auto start = Clock::now();
        // The same recorded positions as in the route line case, asked straight of the mesh, so
        // the two sets of percentiles compare frame for frame.
        ride.mesh->CalculatePath(at, to, path);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      }
  }
  Percentiles(state, micros);
}
BENCHMARK(BM_WholeRouteQueryEveryFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
