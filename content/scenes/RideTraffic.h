// The placing of traffic in a built city: the road markers of every lane,
// chained across the junctions into the waypoint network that the tow
// service and the traffic cars follow.
#pragma once

namespace engine {
class Engine;
}

namespace content {

struct CityLayout;
struct CityObjects;

void PlaceTraffic(engine::Engine& engine, const CityLayout& city, const CityObjects& objects);

}  // namespace content
