// The navigation service: the active mesh and the crowd stepping of its agents.
#include "engine/navigation/Navigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/internal/NavMeshData.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// Keeps registered agents in the active mesh's crowd and copies the crowd's motion back to their
// transforms. Each Update attaches agents that have no slot, sends pending targets and current
// parameters, steps the crowd once and then reads every attached agent back. A negative
// crowdIndex_ means an agent is outside the crowd; otherwise its mesh_ holds the mesh that issued
// the index. Long trips run in legs: RequestTarget picks a point on the way and ReadBack asks for
// the next leg as it nears.
constexpr float kMaxAgentRadius = 4.0f;  // crowd neighbour search covers agents up to this size
constexpr int kScratchCorners = 512;
constexpr int kCrowdPath = 160;  // polygons per crowd leg, well inside the crowd's 256

glm::vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

// Three floats per corner, matching the corner limit RemainingOf passes to findStraightPath.
NavigationService::NavigationService() : scratch_(kScratchCorners * 3) {}
// Agents leave in OnDisable, before the engine drops this service.
NavigationService::~NavigationService() = default;

// Agents leave the old crowd before the switch, because their indices mean nothing in another one.
// Destinations survive, and Attach marks them to be requested again.
void NavigationService::SetActive(std::shared_ptr<NavMesh> mesh) {
  for (NavAgent* a : agents_) Detach(*a);
  active_ = std::move(mesh);
  warnedFull_ = false;
  for (NavAgent* a : agents_) Attach(*a);
}

// Limits below 1 become 1. An unchanged limit returns early, so agents keep their slots and
// motion.
void NavigationService::SetAgentLimit(int limit) {
  limit = std::max(1, limit);
  if (limit == agentLimit_) return;
  for (NavAgent* a : agents_) Detach(*a);
  agentLimit_ = limit;
  warnedFull_ = false;
  for (NavAgent* a : agents_) Attach(*a);
}

// Counts agents without a slot for whatever reason, including those too far from the mesh to be
// snapped.
size_t NavigationService::agentsWithoutRoom() const {
  if (!active_ || !active_->valid()) return 0;
  return static_cast<size_t>(std::count_if(agents_.begin(), agents_.end(), [](const NavAgent* a) { return a->crowdIndex_ < 0; }));
}

// The agent stays listed even when Attach finds no place for it, which lets Update retry. The list
// holds plain pointers, so an agent must unregister before it is destroyed.
void NavigationService::Register(NavAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
  agents_.push_back(&agent);
  Attach(agent);
}

void NavigationService::Unregister(NavAgent& agent) {
  Detach(agent);
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

void NavigationService::Attach(NavAgent& agent) {
  if (agent.crowdIndex_ >= 0 || !active_ || !active_->valid()) return;
  nav_internal::NavMeshData& d = active_->data();
  dtCrowd* crowd = d.Crowd(agentLimit_, kMaxAgentRadius);
  if (!crowd) return;
  const glm::vec3 at = agent.transform().position();
  dtPolyRef ref = 0;
  float snapped[3];
  // The search can succeed with nothing in range, leaving ref at 0, so both are tested.
  if (dtStatusFailed(d.query->findNearestPoly(&at.x, d.extents, &d.filter, &ref, snapped)) || !ref) return;
  dtCrowdAgentParams params{};
  params.radius = agent.radius;
  params.height = agent.height;
  const int index = crowd->addAgent(snapped, &params);
  if (index < 0) {
    // Full: the agent stands where it is and tries again each frame; said once.
    if (!warnedFull_)
      agent.engine().log().Warning("Navigation mesh holds " + std::to_string(agentLimit_) + " agents; " +
                                   agent.object().name() + " and any more wait for room (raise the scene's agent limit)");
    warnedFull_ = true;
    return;
  }
  // The index and mesh must be set before SyncParameters, which reads both.
  agent.crowdIndex_ = index;
  agent.mesh_ = active_;
  agent.position_ = ToVec(snapped);
  agent.velocity_ = glm::vec3(0.0f);
  SyncParameters(agent);
  if (agent.hasDestination_) agent.requestPending_ = true;
}

void NavigationService::Detach(NavAgent& agent) {
  // Goes through the agent's own mesh, not active_, so the index returns to the crowd that issued
  // it.
  if (agent.crowdIndex_ >= 0 && agent.mesh_ && agent.mesh_->data().crowd) agent.mesh_->data().crowd->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  agent.mesh_.reset();
  agent.velocity_ = glm::vec3(0.0f);
}

// Outside the crowd this returns false and leaves the destination alone; a failed request drops
// it.
bool NavigationService::RequestTarget(NavAgent& agent) {
  if (agent.crowdIndex_ < 0) return false;
  nav_internal::NavMeshData& d = agent.mesh_->data();
  agent.requestPending_ = false;
  agent.subgoal_ = false;
  agent.restLength_ = 0;
  dtPolyRef ref = 0;
  float target[3];
  bool found = dtStatusSucceed(d.query->findNearestPoly(&agent.destination_.x, d.extents, &d.filter, &ref, target)) && ref;
  if (found) {
    // The crowd's corridor holds kCrowdPath polygons and the library aborts on a full one:
    // longer trips drive to a point on the way and plan again from there.
    const dtCrowdAgent* ag = d.crowd->getAgent(agent.crowdIndex_);
    dtPolyRef startRef = 0;
    float start[3];
    int count = 0;
    if (dtStatusSucceed(d.query->findNearestPoly(ag->npos, d.extents, &d.filter, &startRef, start)) && startRef &&
        dtStatusSucceed(d.query->findPath(startRef, ref, start, target, &d.filter, d.polys.data(), &count,
                                          nav_internal::NavMeshData::kMaxPathPolys)) &&
        count > kCrowdPath) {
      // A path of 400 polygons makes a leg to index 160, while one of exactly 160 goes in a single
      // leg. The reference is copied out before CalculatePath below, since queries on a mesh share
      // scratch buffers.
      const dtPolyRef via = d.polys[static_cast<size_t>(kCrowdPath)];
      float viaPoint[3];
      d.query->closestPointOnPoly(via, target, viaPoint, nullptr);
      NavPath rest;
      // Without a path for the rest, restLength_ stays 0 and the remaining distance covers this
      // leg alone.
      if (active_ && active_->CalculatePath(ToVec(viaPoint), ToVec(target), rest)) agent.restLength_ = rest.Length();
      ref = via;
      std::copy(viaPoint, viaPoint + 3, target);
      agent.subgoal_ = true;
    }
  }
  if (!found || !d.crowd->requestMoveTarget(agent.crowdIndex_, ref, target)) {
    agent.hasDestination_ = false;
    agent.remaining_ = 0;
    return false;
  }
  return true;
}

// The transform moves even when false is returned. It is set before Attach, which snaps from the
// transform's position, and a kept destination is requested again on the next Update.
bool NavigationService::Place(NavAgent& agent, glm::vec3 position) {
  Detach(agent);
  agent.transform().SetPosition(position);
  agent.position_ = position;
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) return false;
  Attach(agent);
  if (agent.crowdIndex_ < 0) return false;
  if (agent.updatePosition) agent.transform().SetPosition(agent.position_);
  return true;
}

void NavigationService::SyncParameters(NavAgent& agent) {
  dtCrowd* crowd = agent.mesh_->data().crowd;
  dtCrowdAgentParams p{};
  p.radius = agent.radius;
  p.height = agent.height;
  p.maxAcceleration = agent.acceleration;
  // Zero speed halts the agent without giving up its crowd target.
  p.maxSpeed = (agent.stopped_ || agent.arrived_) ? 0.0f : agent.speed;
  p.collisionQueryRange = agent.radius * 12.0f;
  p.pathOptimizationRange = agent.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                  DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 3;
  p.queryFilterType = 0;
  crowd->updateAgentParameters(agent.crowdIndex_, &p);
}

void NavigationService::Update(float dt) {
  // This loop runs before the dt test, so attachments, requests and parameters still go through
  // when no time passes.
  for (NavAgent* a : agents_) {
    if (a->crowdIndex_ < 0) Attach(*a);  // placed later, once it is near a mesh
    if (a->crowdIndex_ < 0) continue;
    if (a->requestPending_) RequestTarget(*a);
    SyncParameters(*a);
  }
  if (dt <= 0 || !active_ || !active_->valid() || !active_->data().crowd) return;
  active_->data().crowd->update(dt, nullptr);
  for (NavAgent* a : agents_)
    if (a->crowdIndex_ >= 0) ReadBack(*a, dt);
}

void NavigationService::ReadBack(NavAgent& agent, float dt) {
  const dtCrowdAgent* ag = agent.mesh_->data().crowd->getAgent(agent.crowdIndex_);
  agent.position_ = ToVec(ag->npos);
  agent.velocity_ = ToVec(ag->vel);
  Transform& t = agent.transform();
  if (agent.updatePosition) t.SetPosition(agent.position_);
  const glm::vec2 flat(agent.velocity_.x, agent.velocity_.z);
  // Below this speed the heading is too unsteady to follow, so the yaw is kept.
  if (agent.updateRotation && glm::length(flat) > 0.1f) {
    // Turn the yaw towards the heading at the agent's turn rate; vehicles stay level.
    const float want = glm::degrees(std::atan2(flat.x, flat.y));
    const float have = t.eulerAngles().y;
    // Wraps the difference to the shorter way round: want 170 and have -170 give -20, not 340. At
    // 90 degrees a second and dt 0.1 the step is 9, so the yaw becomes -179.
    const float diff = std::remainder(want - have, 360.0f);
    const float step = agent.angularSpeed * dt;
    const float yaw = have + std::clamp(diff, -step, step);
    t.SetRotation(EulerToQuat(glm::vec3(0.0f, yaw, 0.0f)));
  }
  if (!agent.hasDestination_) {
    agent.remaining_ = 0;
  } else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
    agent.remaining_ = RemainingOf(agent) + agent.restLength_;
    // Taking restLength_ off leaves the distance to the end of this leg. With 12 m of leg and 300
    // m beyond, remaining_ is 312 and the next leg is requested now, before the agent reaches the
    // intermediate point.
    if (agent.subgoal_ && agent.remaining_ - agent.restLength_ < 15.0f) {
      RequestTarget(agent);  // next leg
      return;
    }
    // Brake early enough to come to rest at the stopping distance.
    const float speed = glm::length(agent.velocity_);
    // Braking distance is v²/2a: at speed 10 and acceleration 5 it is 10, so a stopping distance
    // of 3 sets arrived_ at 13 remaining. SyncParameters then sends zero speed.
    const float braking = agent.acceleration > 0 ? speed * speed / (2.0f * agent.acceleration) : 0.0f;
    if (agent.stoppingDistance > 0 && agent.remaining_ <= agent.stoppingDistance + braking) agent.arrived_ = true;
  } else if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
    // Infinity keeps a failed target from looking close. In target states not handled here,
    // remaining_ keeps its last value.
    agent.remaining_ = std::numeric_limits<float>::infinity();
  }
}

// Measures along the corridor to the current crowd target, which is the leg's end on a long trip.
// If no corners come back it falls back to the straight distance.
float NavigationService::RemainingOf(NavAgent& agent) {
  nav_internal::NavMeshData& d = agent.mesh_->data();
  const dtCrowdAgent* ag = d.crowd->getAgent(agent.crowdIndex_);
  const dtPathCorridor& corridor = ag->corridor;
  int count = 0;
  if (dtStatusFailed(d.query->findStraightPath(ag->npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
                                               scratch_.data(), nullptr, nullptr, &count, kScratchCorners)) ||
      count == 0)
    return glm::distance(agent.position_, ToVec(corridor.getTarget()));
  float total = 0;
  for (int i = 1; i < count; ++i)
    total += glm::distance(ToVec(&scratch_[static_cast<size_t>(i - 1) * 3]), ToVec(&scratch_[static_cast<size_t>(i) * 3]));
  return total;
}

}  // namespace engine
