// What a player sees of a city beyond its roads: buildings with facades,
// shop fronts and roofs in the styles of the city, street lamps, trees in
// parks and along avenues, and the furniture of the bus stops. All of it is
// still, so the renderer merges it per cell; small pieces carry a detail
// level so lower graphics levels leave them out. None of it is a game volume.
#pragma once

#include <memory>
#include <vector>

#include "content/city/CityLayout.h"

namespace engine {
class Engine;
class SceneObject;
class Material;
}  // namespace engine

namespace content {

class CityDressing {
 public:
  CityDressing(engine::Engine& engine, const CityLayout& city);

  // The look of a building of the layout, by index, on its collider's object (a unit box
  // scaled to the building): the walls on the object itself, shops and roof beside it.
  void Building(engine::SceneObject& collider, size_t index);
  // Lamps along the streets and trees in the parks and along the avenues.
  void Streets(engine::SceneObject& parent);
  // A shelter with its bench past the bay, and the zone's outline for a destination.
  void Stop(engine::SceneObject& parent, const BusBay& bay, bool destination);

 private:
  using MaterialRef = std::shared_ptr<engine::Material>;
  engine::SceneObject& Piece(engine::SceneObject& parent, int mesh, glm::vec3 at, glm::vec3 size,
                             const MaterialRef& material, int detail = 0, bool shadow = true);
  bool NearStopOrFuel(glm::vec3 p, float clearance) const;

  engine::Engine& e_;
  const CityLayout& c_;
  std::vector<int> styles_;             // the facade styles of this city
  std::vector<std::vector<MaterialRef>> walls_;  // [colour][style]
  std::vector<MaterialRef> roofs_;      // per colour
  MaterialRef shops_, slate_, roofGear_, pole_, lampHead_, trunk_, leaves_, leavesDark_, shelterGlass_, shelterRoof_,
      bench_, zonePaint_;
};

}  // namespace content
