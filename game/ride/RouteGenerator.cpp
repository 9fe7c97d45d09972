// The route choice: random stop pairs until the path between them is long enough.
#include "game/ride/RouteGenerator.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Rounding.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/Navigation.h"
#include "engine/services/Log.h"
#include "game/data/FineData.h"
#include "game/data/SelectedBus.h"

namespace game {

namespace {
// The stop name at index i, or "" when the city lists fewer names than the scene has markers.
std::string NameAt(const std::vector<std::string>& names, int i) {
  // The sign is tested first, because a negative index cast to size_t would become a huge number.
  return i >= 0 && static_cast<size_t>(i) < names.size() ? names[static_cast<size_t>(i)] : std::string();
}
}  // namespace

void RouteGenerator::OnFirstFrame() {
  navPath.Clear();
  GeneratePath();
}

float RouteGenerator::CalculateDistance(const std::vector<glm::vec3>& points) {
  float total = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) total += glm::distance(points[i - 1], points[i]);
  return total;
}

int RouteGenerator::DistanceFigure(float metres) { return engine::RoundToInt(metres / 100.0); }

// Both indices must be valid for their lists, as they are not checked here. With no active mesh or
// no path it returns false and distance keeps its earlier value.
bool RouteGenerator::RouteCalculation(int sourceIndex, int destinationIndex) {
  const auto& mesh = engine().navigation().active();
  if (!mesh) return false;
  const glm::vec3 from = sourcePoints[static_cast<size_t>(sourceIndex)]->position();
  const glm::vec3 to = destinationPoints[static_cast<size_t>(destinationIndex)]->position();
  if (!mesh->CalculatePath(from, to, navPath)) return false;
  distance = CalculateDistance(navPath.corners);
  return true;
}

// Draws pairs until distance reaches m_MinDistance or the attempts run out, then announces the
// result in a fixed order: bus position, destination, figures.
void RouteGenerator::GeneratePath() {
  if (sourcePoints.empty() || destinationPoints.empty()) {
    engine().log().Error("Drovan RouteGenerator: the scene has no source or destination stops");
    return;
  }
  engine::Random& random = engine().random();
  const int sources = static_cast<int>(sourcePoints.size());
  const int destinations = static_cast<int>(destinationPoints.size());
  // The longest pair found, taken when a broken scene never reaches the minimum.
  int bestSource = 0, bestDestination = 0;
  // Lower than any real length, so the first path found is always recorded; still negative after
  // the loop, it means that no query succeeded.
  float bestDistance = -1.0f;
  int attempts = 0;
  do {
    // The two stops are drawn independently, so a pair can come up more than once and still uses
    // up an attempt.
    sourcePoint = random.Range(0, sources);
    destinationPoint = random.Range(0, destinations);
    if (RouteCalculation(sourcePoint, destinationPoint) && distance > bestDistance) {
      bestDistance = distance;
      bestSource = sourcePoint;
      bestDestination = destinationPoint;
    }
    ++attempts;
  } while (distance < m_MinDistance && attempts < m_MaxAttempts);

  if (distance < m_MinDistance) {
    if (bestDistance >= 0.0f) {
      sourcePoint = bestSource;
      destinationPoint = bestDestination;
      // Restored together with the indices, since distance holds the last path found, not the
      // longest, and the figures below are computed from it.
      distance = bestDistance;
    }
    engine().log().Warning("Drovan RouteGenerator: no route of " + std::to_string(m_MinDistance) + " m in " +
                           std::to_string(attempts) + " tries; taking the longest found, " +
                           std::to_string(distance) + " m");
  }

  // Done before the channels are raised, so the destination marker is already active when
  // FixDestination hands it out.
  DisableOtherPoints(sourcePoint, destinationPoint);
  engine::Transform& source = *sourcePoints[static_cast<size_t>(sourcePoint)];
  engine::Transform& target = *destinationPoints[static_cast<size_t>(destinationPoint)];
  // PlayerSpawner answers this by placing the bus and raising GetPlayerSpawn, all before the
  // destination is announced.
  if (StartPlayer.HasListeners()) StartPlayer.Raise(source.position());
  if (FixDestination.HasListeners()) FixDestination.Raise(target);
  RouteData data = GetRouteData();
  // Kept in the shared fine data because RideCompletedView reads the route's length from there at
  // the end of the ride; this is the rounded figure, not metres.
  if (GetFineData) GetFineData->distance = DistanceFigure(distance);
  if (UpdateUI.HasListeners()) UpdateUI.Raise(data);
}

void RouteGenerator::DisableOtherPoints(int /*source*/, int destination) {
  // The source marker is hidden too: the bus needs only its position. Showing the destination
  // comes last, so it ends up active even if the same marker is in both lists.
  for (engine::Transform* t : sourcePoints) t->object().SetActive(false);
  for (engine::Transform* t : destinationPoints) t->object().SetActive(false);
  destinationPoints[static_cast<size_t>(destination)]->object().SetActive(true);
}

RouteData RouteGenerator::GetRouteData() const {
  const int d = DistanceFigure(distance);
  RouteData data;
  if (selectedBus) {
    // Names and markers are matched by index alone, so each name list must follow the order of its
    // marker list.
    data.source = NameAt(selectedBus->sourceStation, sourcePoint);
    data.destination = NameAt(selectedBus->destinationStation, destinationPoint);
  }
  data.distance = std::to_string(d);
  data.earning = std::to_string(GetFineData ? GetFineData->rideIncome : 0);
  // The limit is 20 seconds per unit of the figure. A route of 1250 m gives 12.5, rounded to 12,
  // hence 240 seconds, and 12 / 5 in whole numbers gives 2 for the fuel.
  data.timeLimit = std::to_string(d * 20);
  data.fuelConsumption = std::to_string(d / 5);
  return data;
}

}  // namespace game
