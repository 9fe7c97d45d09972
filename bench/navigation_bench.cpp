// Navigation costs on a 1.5 x 1.5 km grid city: mesh build time, path query
// percentiles over random street-to-street pairs, and a crowd of 60 agents.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/Navigation.h"

namespace {

using namespace engine;

constexpr float kStreetWidth = 12.0f;
constexpr float kPitch = 112.0f;  // 100 m blocks between 12 m streets
constexpr int kStreets = 14;      // 13 x 112 + 12 = 1468 m across

// Each street is a thin slab 0.2 m thick with its centre at y = -0.1, so the driving surface lies
// at y = 0. Centre lines run from 0 to 13 x 112 = 1456 on both axes, which puts mid at 728; the
// length of 1468 reaches from -6 to 1462, so slabs also cover the full width of the outermost
// crossings.
NavGeometry City() {
  NavGeometry g;
  const float length = kPitch * (kStreets - 1) + kStreetWidth;
  const float mid = kPitch * (kStreets - 1) * 0.5f;
  for (int i = 0; i < kStreets; ++i) {
    const float at = kPitch * static_cast<float>(i);
    g.AddBox({at, -0.1f, mid}, {kStreetWidth, 0.2f, length});
    g.AddBox({mid, -0.1f, at}, {length, 0.2f, kStreetWidth});
  }
  return g;
}

// The mesh is built once, on the first call, and then shared by the path and crowd cases, both of
// which call this before their timed loops, so the build stays out of their figures.
std::shared_ptr<NavMesh> SharedCity() {
  static std::shared_ptr<NavMesh> mesh = [] {
    auto m = std::make_shared<NavMesh>();
    m->Build(City(), NavBuildSettings{});
    return m;
  }();
  return mesh;
}

// A random point on a street: along one street, anywhere across the city.
glm::vec3 StreetPoint(std::mt19937& rng) {
  // Both ends are inclusive, giving street indices 0 to 13.
  std::uniform_int_distribution<int> street(0, kStreets - 1);
  std::uniform_real_distribution<float> along(0.0f, kPitch * (kStreets - 1));
  const float a = kPitch * static_cast<float>(street(rng));
  const float b = along(rng);
  // The low bit of one more draw picks which axis the street runs along; y = 0 is the slabs' top
  // face.
  return (rng() & 1) ? glm::vec3(a, 0, b) : glm::vec3(b, 0, a);
}

// Sorts the caller's samples in place, so their time order is lost. With 200 samples p50 is
// element 100 and p99 element 198.
void SetPercentiles(benchmark::State& state, std::vector<double>& micros, const char* p50, const char* p99) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters[p50] = micros[micros.size() / 2];
  state.counters[p99] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void BM_BuildCityMesh(benchmark::State& state) {
  const NavGeometry city = City();
  int tiles = 0;
  for (auto _ : state) {
    NavMesh mesh;
    if (!mesh.Build(city, NavBuildSettings{})) state.SkipWithError("build failed");
    tiles = mesh.tileCount();
  }
  state.counters["tiles"] = tiles;
}
BENCHMARK(BM_BuildCityMesh)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PathQuery(benchmark::State& state) {
  auto mesh = SharedCity();
  std::mt19937 rng(7);
  std::vector<std::pair<glm::vec3, glm::vec3>> pairs(4096);
  // The fixed seed and the left-to-right order of a braced list give the same pairs on each run.
  for (auto& p : pairs) p = {StreetPoint(rng), StreetPoint(rng)};
  NavPath path;  // one path object for every query, as the game uses it
  std::vector<double> micros;
  micros.reserve(1 << 16);
  size_t i = 0, complete = 0;
  for (auto _ : state) {
    const auto& [from, to] = pairs[i++ % pairs.size()];
    const auto t0 = std::chrono::steady_clock::now();
    mesh->CalculatePath(from, to, path);
    const auto t1 = std::chrono::steady_clock::now();
    complete += path.status == NavPathStatus::Complete;
    // Samples stop at the reserved capacity, so the vector never reallocates; later queries still
    // count towards complete_share.
    if (micros.size() < micros.capacity()) micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    benchmark::DoNotOptimize(path.corners.data());
  }
  SetPercentiles(state, micros, "p50_us", "p99_us");
  state.counters["complete_share"] = static_cast<double>(complete) / static_cast<double>(std::max<size_t>(i, 1));
}
BENCHMARK(BM_PathQuery)->Unit(benchmark::kMicrosecond);

void BM_Crowd60(benchmark::State& state) {
  Engine engine;
  engine.navigation().SetActive(SharedCity());
  std::mt19937 rng(11);
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 60; ++i) {
    SceneObject& car = engine.CreateObject("car");
    car.transform().localPosition = StreetPoint(rng);
    NavAgent& a = car.AddComponent<NavAgent>();
    a.speed = 12;
    a.radius = 1.2f;
    a.SetDestination(StreetPoint(rng));
    agents.push_back(&a);
  }
  std::vector<double> micros;
  micros.reserve(1 << 16);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engine.navigation().Update(1.0f / 60.0f);
    const auto t1 = std::chrono::steady_clock::now();
    if (micros.size() < micros.capacity()) micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    // Agents near their goal get a new one so the crowd keeps moving. This falls outside the t0 to
    // t1 samples but inside the benchmark's own iteration time.
    for (NavAgent* a : agents)
      if (!a->pathPending() && a->remainingDistance() < 2.0f) a->SetDestination(StreetPoint(rng));
  }
  SetPercentiles(state, micros, "p50_us", "p99_us");
}
BENCHMARK(BM_Crowd60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
