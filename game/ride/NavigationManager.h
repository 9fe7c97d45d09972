// Guides the bus along its route: the route line, the remaining distance and
// the share of the route covered.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/navigation/NavPath.h"
#include "game/core/Channel.h"
#include "game/ride/RouteFollower.h"

namespace engine {
class LineRenderer;
class NavMesh;
class Template;
class Transform;
}  // namespace engine

namespace game {

class NavigationManager : public engine::Component {
 public:
  // The remaining route distance figure, every frame with a valid path.
  static inline Channel<void(int)> GetDistanceupdate;
  // The route covered, in percent, every frame with a valid path.
  static inline Channel<void(int)> DistanceCovered;

  // Run-time: the route line followed during the ride (a copy of linePrefab).
  engine::LineRenderer* lineRenderer = nullptr;
  // Scene: template whose root carries a LineRenderer for the route line (null: a plain line).
  const engine::Template* linePrefab = nullptr;
  // Run-time: the overview line of the route screen (a copy of bigLinePrefab), gone once accepted.
  engine::LineRenderer* biglineRenderer = nullptr;
  // Scene: template whose root carries a LineRenderer for the overview line (null: a plain line).
  const engine::Template* bigLinePrefab = nullptr;
  // Run-time: the bus, null until it announces itself.
  engine::Transform* player = nullptr;
  // Run-time: the destination stop marker.
  engine::Transform* destination = nullptr;
  // The bus may stray this far (metres, flat) from the planned route before it is planned again.
  static constexpr float kOffRouteMetres = 2.5f;

  // Run-time: the reused result of the path queries (the latest plan).
  engine::NavPath navPath;
  // Run-time: metres of route left, as last shown.
  float lengthLeft = 0.0f;
  // Run-time: how many times the route was planned (each a whole query on the mesh).
  int plans = 0;
  // Run-time: straight-line metres from bus to destination when the bus announced itself.
  float totalDist = 0.0f;
  // Run-time: false until the route is accepted.
  bool isNavigationStarted = false;

  // Handler of RouteGenerator::FixDestination.
  void SetDestination(engine::Transform& target);
  // Handler of BusController::StartNavigation: remembers the bus and the ride's straight length.
  void SetSource(engine::Transform& bus);
  // Handler of RouteSelectionView::RouteAccepted: drops the overview line.
  void StartNavigation();
  // Every frame: the route line and the distance figures, from the kept route while the bus
  // stays near it, else from a fresh plan.
  void DrawPath();
  // Copies the path's corners into the points list.
  void FindNearbyObjects(const engine::NavPath& path);

  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::LineRenderer* MakeLine(const engine::Template* prefab, const char* name);
  bool Plan(const std::shared_ptr<engine::NavMesh>& mesh, glm::vec3 from, glm::vec3 to);
  std::vector<glm::vec3> points_;  // the route ahead of the bus
  RouteFollower route_;            // the latest complete plan, while the bus keeps to it
  std::shared_ptr<engine::NavMesh> plannedOn_;
  glm::vec3 plannedTo_{0.0f};
  float routeLength_ = 0.0f;       // road metres of the whole route, from the first path of the ride
};

}  // namespace game
