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

// Cars a ride has unless --traffic says otherwise.
inline constexpr int kDefaultTrafficCars = 40;
inline constexpr int kTunedTrafficCars = 40;  // what the markers, rings and pool are laid out for

struct TrafficSettings {
  int cars = kDefaultTrafficCars;  // cars the spawner keeps around the bus; 0: none
};

void PlaceTraffic(engine::Engine& engine, const CityLayout& city, const CityObjects& objects,
                  const TrafficSettings& settings);

}  // namespace content
