// How each catalog bus handles, as a city bus must: top speed 70-90 km/h,
// 0-50 km/h in 8-15 s, outer turning circle at most 25 m across, braking
// from 50 km/h at 5 m/s² or better; at 40 km/h on full steering it corners at
// 0.4-0.5 g, leaning a few degrees. The figures are the benchmark's counters.
#include <benchmark/benchmark.h>

#include "content/BusCatalog.h"
#include "content/HandlingTrial.h"

static void BM_Handling(benchmark::State& state) {
  content::HandlingFigures f;
  for (auto _ : state) f = content::MeasureHandling(static_cast<int>(state.range(0)));
  state.SetLabel(content::BusCatalog()[static_cast<size_t>(state.range(0))].busName);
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
BENCHMARK(BM_Handling)->DenseRange(0, 5)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
