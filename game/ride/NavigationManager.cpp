// The route line and the distance figures. A route is planned on the navigation
// mesh when the ride starts and kept while the bus follows it; it is planned again
// only when the bus strays, the stop moves or the mesh changes.
#include "game/ride/NavigationManager.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Rounding.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/Navigation.h"
#include "engine/render/LineRenderer.h"
#include "game/driving/BusController.h"
#include "game/ride/RouteGenerator.h"
#include "game/ride/RouteSelectionView.h"

namespace game {

void NavigationManager::OnEnable() {
  RouteGenerator::FixDestination.Add(this, [this](engine::Transform& t) { SetDestination(t); });
  BusController::StartNavigation.Add(this, [this](engine::Transform& t) { SetSource(t); });
  RouteSelectionView::RouteAccepted.Add(this, [this] { StartNavigation(); });
}

void NavigationManager::OnDisable() {
  RouteGenerator::FixDestination.Remove(this);
  BusController::StartNavigation.Remove(this);
  RouteSelectionView::RouteAccepted.Remove(this);
}

void NavigationManager::OnFirstFrame() {
  navPath.Clear();
  if (!lineRenderer) lineRenderer = MakeLine(linePrefab, "RouteLine");
  if (!biglineRenderer && !isNavigationStarted) biglineRenderer = MakeLine(bigLinePrefab, "RouteOverviewLine");
}

engine::LineRenderer* NavigationManager::MakeLine(const engine::Template* prefab, const char* name) {
  engine::SceneObject& o = prefab ? engine().Instantiate(*prefab) : engine().CreateObject(name);
  if (auto* line = o.GetComponent<engine::LineRenderer>()) return line;
  return &o.AddComponent<engine::LineRenderer>();
}

void NavigationManager::SetDestination(engine::Transform& target) {
  destination = &target;
  routeLength_ = 0.0f;  // measured again on the next path
}

void NavigationManager::SetSource(engine::Transform& bus) {
  player = &bus;
  routeLength_ = 0.0f;
  totalDist = destination ? glm::distance(bus.position(), destination->position()) : 0.0f;
}

void NavigationManager::StartNavigation() {
  isNavigationStarted = true;
  routeLength_ = 0.0f;  // the ride starts where the bus stands now
  if (biglineRenderer) engine().Destroy(biglineRenderer->object());
  biglineRenderer = nullptr;
}

void NavigationManager::OnFrame() { DrawPath(); }

void NavigationManager::FindNearbyObjects(const engine::NavPath& path) {
  points_.assign(path.corners.begin(), path.corners.end());
}

bool NavigationManager::Plan(const std::shared_ptr<engine::NavMesh>& mesh, glm::vec3 from, glm::vec3 to) {
  ++plans;
  route_.Clear();
  plannedOn_ = nullptr;
  if (!mesh->CalculatePath(from, to, navPath)) return false;
  FindNearbyObjects(navPath);
  // A partial path ends short of the stop: it is planned again every frame, as the bus may
  // reach the missing part.
  if (navPath.status == engine::NavPathStatus::Complete) {
    route_.Reset(navPath.corners);
    plannedOn_ = mesh;
    plannedTo_ = to;
  }
  return true;
}

void NavigationManager::DrawPath() {
  if (!player || !destination) return;
  const auto& mesh = engine().navigation().active();
  if (!mesh) return;
  const glm::vec3 from = player->position();
  const glm::vec3 to = destination->position();
  const bool kept = mesh == plannedOn_ && to == plannedTo_ && route_.Ahead(from, kOffRouteMetres, points_);
  if (!kept && !Plan(mesh, from, to)) return;

  if (lineRenderer) lineRenderer->SetPositions(points_);
  const float length = RouteGenerator::CalculateDistance(points_);
  lengthLeft = length;

  if (GetDistanceupdate.HasListeners()) GetDistanceupdate.Raise(engine::RoundToInt(length) / 100);
  // Covered along the road, not as the crow flies: a route often leaves in the other direction
  // first, and measured straight it would read nothing for most of the ride.
  if (routeLength_ <= 0.0f) routeLength_ = length;
  const int percent = routeLength_ > 0.0f ? engine::RoundToInt((routeLength_ - length) / routeLength_ * 100.0) : 0;
  if (DistanceCovered.HasListeners()) DistanceCovered.Raise(percent);

  if (!isNavigationStarted && biglineRenderer) biglineRenderer->SetPositions(points_);
}

}  // namespace game
