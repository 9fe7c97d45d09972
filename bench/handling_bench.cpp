// How each catalog bus handles, as a city bus must: top speed 70-90 km/h,
// 0-50 km/h in 8-15 s, outer turning circle at most 25 m across, braking
// from 50 km/h at 5 m/s² or better; at 40 km/h on full steering it corners at
// 0.4-0.5 g, leaning a few degrees. The figures are the benchmark's counters, for
// each bus as bought and fully upgraded.
#include <benchmark/benchmark.h>

#include "content/BusCatalog.h"
#include "content/HandlingTrial.h"

// Each bus twice: stock (upgraded 0) and with every quality bought to its maximum (upgraded 1).
static void BM_Handling(benchmark::State& state) {
  content::HandlingFigures f;
  const auto& bus = content::BusCatalog()[static_cast<size_t>(state.range(0))];
  const bool upgraded = state.range(1) != 0;
  const game::HandlingScale scale = upgraded ? game::FullyUpgraded(bus) : game::HandlingScale{};
  for (auto _ : state) f = content::MeasureHandling(static_cast<int>(state.range(0)), scale);
  state.SetLabel(bus.busName + (upgraded ? " (fully upgraded)" : " (stock)"));
  state.counters["topSpeed_kmh"] = f.topSpeedKmh;
  state.counters["zeroTo50_s"] = f.zeroTo50Seconds;
  state.counters["turningCircle_m"] = f.turningCircleMetres;
  state.counters["braking_mps2"] = f.brakingDeceleration;
  state.counters["brakePitch_deg"] = f.pitchDegreesBraking;
  state.counters["lateral40_g"] = f.lateralG40;
  state.counters["roll40_deg"] = f.rollDegrees40;
  state.counters["circle40_m"] = f.circleMetres40;
  state.counters["kinematic40_m"] = f.kinematicMetres40;
}
BENCHMARK(BM_Handling)->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
