// The placing of traffic in a built city: the road markers of every lane,
// chained across the junctions into the waypoint network that the tow
// service and the traffic cars follow; what holds each lane at its junction;
// the exit choice before each crossing; the pool of cars and the spawner.
#pragma once

namespace engine {
class Engine;
}

namespace content {

struct CityLayout;
struct CityObjects;

inline constexpr int kDefaultTrafficCars = 40;  // cars the ride scene is tuned for

struct TrafficSettings {
  int cars = kDefaultTrafficCars;  // cars the spawner keeps around the bus; 0: none
};

void PlaceTraffic(engine::Engine& engine, const CityLayout& city, const CityObjects& objects,
                  const TrafficSettings& settings);

}  // namespace content
