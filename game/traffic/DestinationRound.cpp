#include "game/traffic/DestinationRound.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "game/traffic/AIWaypointNavigator.h"

namespace game {

void DestinationRound::Give() {
  const size_t i = static_cast<size_t>(next);
  if (navigator && i < destinations.size()) navigator->SetDestination(destinations[i]);
}

void DestinationRound::OnFirstFrame() { Give(); }

void DestinationRound::OnFrame() {
  if (!navigator || destinations.empty()) return;
  const engine::NavAgent* agent = navigator->agent;
  const size_t i = static_cast<size_t>(next);
  if (!agent || i >= destinations.size() || navigator->currentDestination != destinations[i]) return;
  // Only once the agent drives to this destination: a navigator stopped for an obstacle keeps
  // the one before until it moves on.
  if (!agent->hasDestination() || agent->pathPending() ||
      glm::distance(agent->destination(), destinations[i]->position()) > 0.5f)
    return;
  if (agent->remainingDistance() > reach) return;
  next = (next + 1) % static_cast<int>(destinations.size());
  Give();
}

bool DestinationRound::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name != "next") return false;
  out = static_cast<double>(next);
  return true;
}

}  // namespace game
