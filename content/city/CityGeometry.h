// The ride city's geometry as scene objects: ground, roads, sidewalks,
// junctions (signalled ones with their lamps and cycle), parks, buildings,
// fuel stations, the stop markers with their bays and parking zones, and the
// street map drivers plan on.
#pragma once

#include <array>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {
class EntrySignal;
}

namespace content {

struct CityLayout;

// What the ride's assembly and the traffic placement need from the built city.
struct CityObjects {
  engine::SceneObject* root = nullptr;
  std::vector<engine::Transform*> sourcePoints;
  std::vector<engine::Transform*> destinationPoints;
  // Per junction of the layout: its four signal approaches, or nulls where it has no signals.
  std::vector<std::array<game::EntrySignal*, 4>> approaches;
};

// Builds the city of a layout under a new root object "City".
CityObjects BuildCityGeometry(engine::Engine& engine, const CityLayout& city);

}  // namespace content
