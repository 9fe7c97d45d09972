// The route generator of a ride: picks the source and destination stops and
// hands the route's figures to the route screen.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/navigation/NavPath.h"
#include "game/core/Channel.h"
#include "game/core/RouteData.h"

namespace engine {
class Transform;
}

namespace game {

struct FineData;
struct SelectedBus;

class RouteGenerator : public engine::Component {
 public:
  // Once per route: the world position of the chosen source stop (the bus goes there).
  static inline Channel<void(glm::vec3)> StartPlayer;
  // Once per ride, when the route is chosen: the destination stop.
  static inline Channel<void(engine::Transform&)> FixDestination;
  // Once per ride, last step of the route choice: the figures for the route screen.
  static inline Channel<void(const RouteData&)> UpdateUI;

  // Scene: shortest accepted path length in metres.
  float m_MinDistance = 600.0f;
  // Scene: the source stop markers; their count must not exceed SelectedBus::sourceStation's.
  std::vector<engine::Transform*> sourcePoints;
  // Scene: the destination stop markers; their count must not exceed SelectedBus::destinationStation's.
  std::vector<engine::Transform*> destinationPoints;
  // Scene: the fines and income asset (the GameAssets' FineData).
  FineData* GetFineData = nullptr;
  // Scene: the shared run-time selection (the GameAssets' SelectedBus), for the stop names.
  SelectedBus* selectedBus = nullptr;
  // Run-time: the reused result of the path queries.
  engine::NavPath navPath;
  // Run-time: length in metres of the last path found.
  float distance = 0.0f;
  // Run-time: the chosen source and destination markers.
  int sourcePoint = 0;
  int destinationPoint = 0;
  // Scene (optional): draws before a broken scene's route choice gives up and takes the longest pair seen.
  int m_MaxAttempts = 500;

  // Chooses the route, hides the markers and raises StartPlayer, FixDestination and UpdateUI.
  void GeneratePath();
  // One path query between two markers; updates distance when a path is found. True when found.
  bool RouteCalculation(int sourceIndex, int destinationIndex);
  // Sum of the straight lengths between consecutive points (0 for fewer than two).
  static float CalculateDistance(const std::vector<glm::vec3>& points);
  // Hides every marker but the chosen destination (the first argument is unused).
  void DisableOtherPoints(int source, int destination);
  // The route figures of the current choice and distance.
  RouteData GetRouteData() const;
  // The route distance figure: metres / 100, nearest, halves to even.
  static int DistanceFigure(float metres);

  void OnFirstFrame() override;
};

}  // namespace game
