// Path-finding agent: keeps its own request state; the navigation service moves it.
#include "engine/navigation/NavAgent.h"

#include "engine/core/Engine.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/internal/NavMeshData.h"

namespace engine {

void NavAgent::OnEnable() { engine().navigation().Register(*this); }
void NavAgent::OnDisable() { engine().navigation().Unregister(*this); }

bool NavAgent::SetDestination(glm::vec3 target) {
  // The whole request is recorded before the mesh check, so a target set off the mesh is kept: the
  // call returns false, yet pathPending is already true.
  destination_ = target;
  hasDestination_ = true;
  arrived_ = false;
  requestPending_ = true;
  // Infinity keeps a caller that waits for a short remaining distance from seeing an arrival
  // before a path exists.
  remaining_ = std::numeric_limits<float>::infinity();
  if (!isOnNavMesh()) return false;  // handed over once the agent is placed on a mesh
  return engine().navigation().RequestTarget(*this);
}

void NavAgent::Stop() { stopped_ = true; }
void NavAgent::Resume() { stopped_ = false; }

void NavAgent::ResetPath() {
  hasDestination_ = false;
  requestPending_ = false;
  arrived_ = false;
  remaining_ = 0;
  // Off the mesh the index is -1 and there is no crowd slot to clear.
  if (isOnNavMesh()) mesh_->data().crowd->resetMoveTarget(crowdIndex_);
}

bool NavAgent::pathPending() const {
  // Pending covers two stages: the request still held here, then the crowd's own search for a
  // path.
  if (requestPending_) return true;
  if (!isOnNavMesh() || !hasDestination_) return false;
  const dtCrowdAgent* ag = mesh_->data().crowd->getAgent(crowdIndex_);
  return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING || ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavAgent::Warp(glm::vec3 p) { return engine().navigation().Place(*this, p); }

}  // namespace engine
