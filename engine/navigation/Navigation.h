// The navigation service (engine.navigation()): holds the active navigation
// mesh and moves the agents on it. Agents are stepped once per frame, after
// the physics steps and before the frame hooks, with the frame's game time,
// so OnFrame sees fresh positions and a time scale of 0 freezes them.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class NavMesh;
class NavAgent;

class NavigationService {
 public:
  static constexpr int kDefaultAgentLimit = 64;  // crowd size per mesh unless a scene asks otherwise

  NavigationService();
  ~NavigationService();
  NavigationService(const NavigationService&) = delete;
  NavigationService& operator=(const NavigationService&) = delete;

  // Installs the mesh that path queries and agents use (null clears it).
  void SetActive(std::shared_ptr<NavMesh> mesh);
  // The active mesh, or null.
  const std::shared_ptr<NavMesh>& active() const { return active_; }

  // How many agents one mesh's crowd carries (a scene's setting, at least 1). Changing it
  // makes the crowd again: every agent leaves and joins again where it stands.
  void SetAgentLimit(int limit);
  int agentLimit() const { return agentLimit_; }
  // Agents not placed on the active mesh: waiting for room in a full crowd (one warning is
  // logged per limit and mesh) or standing off the mesh.
  size_t agentsWithoutRoom() const;

  // Agents join in OnEnable and leave in OnDisable.
  void Register(NavAgent& agent);
  void Unregister(NavAgent& agent);
  size_t agentCount() const { return agents_.size(); }

  // Moves every agent by dt seconds (the engine calls this each frame).
  void Update(float dt);
  // Hands an agent's destination to its crowd (used by NavAgent).
  bool RequestTarget(NavAgent& agent);
  // Places an agent at a point on the active mesh, joining its crowd.
  bool Place(NavAgent& agent, glm::vec3 position);

 private:
  void Attach(NavAgent& agent);
  void Detach(NavAgent& agent);
  void SyncParameters(NavAgent& agent);
  void ReadBack(NavAgent& agent, float dt);
  float RemainingOf(NavAgent& agent);

  std::shared_ptr<NavMesh> active_;
  std::vector<NavAgent*> agents_;
  std::vector<float> scratch_;  // corner buffer for remaining distances
  int agentLimit_ = kDefaultAgentLimit;
  bool warnedFull_ = false;
};

}  // namespace engine
