// Physics cost of city traffic in the real ride city: one physics step with
// 20, 40, 100 and 200 of the game's traffic cars (its five kinds in turn) driving its lanes (per car, on top of the
// empty city's step; the median over groups and rounds), and the step of the
// frame that enables or disables one pooled car while 40 drive. Times are the main thread's CPU time, steadier
// than wall time on a shared machine. Goal: the per-car cost at 200 cars at
// most 1.25 times the per-car cost at 20.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/GameAssets.h"
#include "content/TrafficCars.h"
#include "content/city/CityLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWheel.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/services/Log.h"

using namespace engine;

namespace {

constexpr int kDrivingPool = 200;
constexpr int kPool = kDrivingPool + 1;  // and one to enable on top
constexpr double kStep = 0.02;
constexpr float kCruise = 3.0f;  // m/s: slow enough that no car reaches a junction while timed

// Counts the collisions of a car's body (there should be none: cars keep to their lanes).
struct Bumps : Component {
  static inline int count = 0;
  void OnCollisionEnter(Collision&) override { ++count; }
};

double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// One traffic car from the game's templates, taken out of play as a pool keeps it.
struct Car {
  SceneObject* root = nullptr;
  RigidBody* body = nullptr;
  std::vector<PhysicsWheel*> driven;
  glm::vec3 spot{0};
  float yaw = 0;
};

Car MakeCar(Engine& e, const Template& kind) {
  Car car;
  SceneObject& root = e.Instantiate(kind);
  car.root = &root;
  car.body = root.GetComponent<RigidBody>();
  root.AddComponent<Bumps>();
  root.SetTag("Untagged");  // the city's rules (recycling far cars, signals) leave the bench's cars alone
  for (const char* rear : {"wheelRL", "wheelRR"})
    if (SceneObject* w = root.Find(rear))
      if (auto* wheel = w->GetComponent<PhysicsWheel>()) car.driven.push_back(wheel);
  // Only the physics is timed: the car's own driver stays off, the bench's foot drives it.
  for (const auto& c : root.components())
    if (!dynamic_cast<RigidBody*>(c.get()) && !dynamic_cast<Collider*>(c.get()) && !dynamic_cast<Bumps*>(c.get()))
      c->SetEnabled(false);
  root.SetActive(false);
  return car;
}

// The ride scene of the first city, loaded once, with a pool of inactive cars
// on spots spread over its lanes (one per lane, lanes taken in a stride so any
// first N are spread over the whole city).
struct CityTraffic {
  std::unique_ptr<content::GameAssets> assets = content::MakeGameAssets();
  Engine engine;
  std::vector<Car> cars;
  bool ok = false;

  CityTraffic() {
    engine.log().SetConsole(false);
    content::RegisterContent(engine, *assets);
    const std::string& city = content::CityNames().front();
    assets->selectedBus.cityName = city;
    if (!engine.scenes().LoadSceneNow("GamePlay")) return;
    engine.Advance(0.2, 1.0 / 60.0);
    const content::CityLayout layout = content::MakeCityLayout(city);
    std::vector<const content::CityLane*> lanes;
    for (const content::CityLane& l : layout.lanes)
      if (l.markers.size() >= 3) lanes.push_back(&l);
    if (lanes.size() < kPool) return;
    const auto kinds = engine.resources().LoadAll(content::kTrafficCarsFolder);
    if (kinds.empty()) return;
    size_t stride = 97;  // coprime with the lane count, so the first kPool picks are distinct lanes
    while (std::gcd(stride, lanes.size()) != 1) ++stride;
    for (int i = 0; i < kPool; ++i) {
      const size_t at = static_cast<size_t>(i) * stride % lanes.size();
      const auto& m = lanes[at]->markers;
      Car car = MakeCar(engine, *kinds[static_cast<size_t>(i) % kinds.size()]);
      if (!car.body || car.driven.size() != 2) return;
      car.spot = m[m.size() / 2] + glm::vec3(0, 0.05f, 0);
      const glm::vec3 d = m[m.size() / 2 + 1] - m[m.size() / 2];
      car.yaw = glm::degrees(std::atan2(d.x, d.z));
      cars.push_back(car);
    }
    engine.physics().Step(kStep);  // the city's statics are placed before anything is timed
    ok = true;
  }

  void Place(Car& car) {
    car.root->transform().SetPosition(car.spot);
    car.root->transform().SetEulerAngles({0, car.yaw, 0});
    car.body->SetVelocity({0, 0, 0});
    car.body->SetAngularVelocity({0, 0, 0});
  }
  void Activate(int first, int n) {
    for (int i = first; i < first + n; ++i) {
      Place(cars[static_cast<size_t>(i)]);
      cars[static_cast<size_t>(i)].root->SetActive(true);
    }
  }
  void DeactivateAll() {
    for (Car& c : cars) c.root->SetActive(false);
    engine.physics().Step(kStep);
  }
  // What a driver's foot does each step: hold the cruise speed.
  void Drive(int first, int n) {
    for (int i = first; i < first + n; ++i) {
      Car& c = cars[static_cast<size_t>(i)];
      const float torque = glm::length(c.body->velocity()) < kCruise ? 600.0f : 0.0f;
      for (PhysicsWheel* w : c.driven) w->motorTorque = torque;
    }
  }
  // CPU microseconds of one physics step with its contacts.
  double TimedStep(int first, int driving) {
    Drive(first, driving);
    const double t0 = ThreadMicros();
    engine.physics().Step(kStep);
    engine.physics().DispatchContacts();
    return ThreadMicros() - t0;
  }
};

CityTraffic& City() {
  static CityTraffic* city = new CityTraffic;  // left to the process's end: tearing a city down is not timed
  return *city;
}

std::map<int, double> perCarMicros;

// The 200 cars are split into groups of N (10 groups of 20, ..., one of 200),
// each group driven and timed in turn, so every case times the same cars on
// the same spots: only how many drive at once differs. The cases take turns,
// round after round, so a change in the machine's load falls on all of them.
struct CaseTimes {
  std::vector<double> perCar;  // one figure per group and round, microseconds
  double step = 0, empty = 0;
  int samples = 0, bumps = 0;
  double speed = 0, grounded = 0;
};

void TimeGroups(CityTraffic& city, int n, CaseTimes& out) {
  const int groups = kDrivingPool / n;
  const int timedSteps = std::max(40, 400 / groups);
  for (int g = 0; g < groups; ++g) {
    city.DeactivateAll();
    std::vector<double> empty;
    for (int i = 0; i < 30; ++i) empty.push_back(city.TimedStep(0, 0));
    city.Activate(g * n, n);
    for (int i = 0; i < 60; ++i) city.TimedStep(g * n, n);  // settle on the springs and get going
    Bumps::count = 0;
    std::vector<double> steps;
    for (int i = 0; i < timedSteps; ++i) steps.push_back(city.TimedStep(g * n, n));
    const double base = Median(empty), full = Median(steps);
    out.perCar.push_back((full - base) / n);
    out.step += full;
    out.empty += base;
    ++out.samples;
    out.bumps += Bumps::count;
    // What the cars were doing: all should be on their wheels and moving.
    for (int i = g * n; i < (g + 1) * n; ++i) {
      const Car& c = city.cars[static_cast<size_t>(i)];
      out.speed += glm::length(c.body->velocity()) / n;
      for (PhysicsWheel* w : c.root->GetComponentsInChildren<PhysicsWheel>()) out.grounded += w->isGrounded() ? 0.25 / n : 0.0;
    }
  }
  city.DeactivateAll();
}

void BM_TrafficPhysicsStepPerCar(benchmark::State& state) {
  CityTraffic& city = City();
  if (!city.ok) {
    state.SkipWithError("the ride city did not load or has too few lanes");
    return;
  }
  const int sizes[] = {20, 40, 100, 200};
  std::map<int, CaseTimes> cases;
  for (auto _ : state) {
    const double t0 = ThreadMicros();
    for (int round = 0; round < 6; ++round)
      for (int n : sizes) TimeGroups(city, n, cases[n]);
    state.SetIterationTime((ThreadMicros() - t0) / 1e6);
  }
  for (int n : sizes) {
    CaseTimes& c = cases[n];
    const std::string at = std::to_string(n);
    perCarMicros[n] = Median(c.perCar);
    state.counters["per_car_us_" + at] = perCarMicros[n];
    state.counters["step_us_" + at] = c.step / c.samples;
    state.counters["collisions_" + at] = c.bumps;
    if (n == 200) {
      state.counters["empty_city_us"] = c.empty / c.samples;
      state.counters["mean_speed_200"] = c.speed / c.samples;
      state.counters["grounded_share_200"] = c.grounded / c.samples;
    }
  }
  if (perCarMicros[20] > 0) state.counters["ratio_200_to_20"] = perCarMicros[200] / perCarMicros[20];
}
BENCHMARK(BM_TrafficPhysicsStepPerCar)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The step of a frame that takes one more car out of the pool (and the one that
// gives it back) while 40 drive, next to a plain step of the same scene.
void BM_TrafficEnableOneCar(benchmark::State& state) {
  CityTraffic& city = City();
  if (!city.ok) {
    state.SkipWithError("the ride city did not load or has too few lanes");
    return;
  }
  constexpr int kDriving = 40;
  city.DeactivateAll();
  city.Activate(0, kDriving);
  for (int i = 0; i < 100; ++i) city.TimedStep(0, kDriving);
  Car& spare = city.cars.back();
  std::vector<double> plain, enable, disable;
  for (auto _ : state) {
    plain.push_back(city.TimedStep(0, kDriving));
    city.Place(spare);
    const double t0 = ThreadMicros();
    spare.root->SetActive(true);
    city.TimedStep(0, kDriving);
    const double us = ThreadMicros() - t0;
    enable.push_back(us);
    state.SetIterationTime(us / 1e6);
    const double t1 = ThreadMicros();
    spare.root->SetActive(false);
    city.TimedStep(0, kDriving);
    disable.push_back(ThreadMicros() - t1);
  }
  state.counters["plain_step_us"] = Median(plain);
  state.counters["enable_step_us"] = Median(enable);
  state.counters["disable_step_us"] = Median(disable);
  state.counters["enable_extra_us"] = Median(enable) - Median(plain);
  state.counters["disable_extra_us"] = Median(disable) - Median(plain);
  city.DeactivateAll();
}
BENCHMARK(BM_TrafficEnableOneCar)->UseManualTime()->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (perCarMicros.count(20) && perCarMicros.count(200) && perCarMicros[20] > 0)
    std::printf("per-car step cost at 200 cars / at 20 cars: %.2f (goal at most 1.25)\n",
                perCarMicros[200] / perCarMicros[20]);
  return 0;
}
