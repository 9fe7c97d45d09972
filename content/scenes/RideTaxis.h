// The city's taxis: a checkpoint network over the lanes (lane start, middle
// and end, the ends leading on to every lane leaving the junction), a taxi
// rank that puts the taxis on the street one after another, and the fares
// they drive between, each from where the last one got out.
#pragma once

namespace engine {
class Engine;
}

namespace content {

struct CityLayout;
struct TrafficSettings;

inline constexpr int kRankTaxis = 2;

void PlaceTaxis(engine::Engine& engine, const CityLayout& city, const TrafficSettings& settings);

}  // namespace content
