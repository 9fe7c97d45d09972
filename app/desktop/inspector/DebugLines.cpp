// Gathering the inspector's world lines near the camera.
#include "app/desktop/inspector/DebugLines.h"

#include <algorithm>

#include "app/desktop/inspector/LineProjector.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace app {
namespace {

// Picks the world segments close enough to the eye to draw and sorts them into four lists that
// share one budget. Collect empties the lists, fills the collider pair and the mesh pair as the
// options ask, and calls Cap last, because Cap trims finished lists. Mesh sides come from a copy
// kept between frames, while collider outlines are built anew on each call.
float DistanceToBox(glm::vec3 p, const engine::Bounds& b) {
  // Per axis the gap is b.min - p below the box, p - b.max above it, and 0 between, so a point
  // inside is at distance 0.
  return glm::length(glm::max(glm::max(b.min - p, p - b.max), glm::vec3(0.0f)));
}

void KeepNear(const std::vector<Segment>& from, glm::vec3 eye, float range, std::vector<Segment>& to) {
  for (const Segment& s : from)
    if (DistanceToSegment(eye, s.a, s.b) <= range) to.push_back(s);
}

}  // namespace

void CollectColliderLines(engine::World& world, glm::vec3 eye, float range, std::vector<Segment>& solid,
                          std::vector<Segment>& triggers) {
  std::vector<Segment> shape;
  for (engine::SceneObject* o : world.Objects()) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      const auto* collider = dynamic_cast<const engine::Collider*>(c.get());
      // Only what the physics world holds: a collider it left out collides with nothing.
      if (!collider || !collider->enabled() || !collider->inWorld()) continue;
      // Spares building the outline of a far collider. A large one near the eye passes, and
      // KeepNear then drops its far segments one by one.
      if (DistanceToBox(eye, collider->bounds()) > range) continue;
      shape.clear();
      AppendColliderLines(*collider, shape);
      KeepNear(shape, eye, range, collider->isTrigger ? triggers : solid);
    }
  }
}

void CollectNavMeshLines(const std::vector<engine::NavMeshEdge>& edges, glm::vec3 eye, float range,
                         std::vector<Segment>& inner, std::vector<Segment>& boundary) {
  for (const engine::NavMeshEdge& e : edges)
    if (DistanceToSegment(eye, e.a, e.b) <= range) (e.boundary ? boundary : inner).push_back({e.a, e.b});
}

void DebugLines::Collect(engine::World& world, const std::shared_ptr<engine::NavMesh>& navMesh, glm::vec3 eye,
                         const DebugLineOptions& options) {
  solids_.clear();
  triggers_.clear();
  navInner_.clear();
  navBoundary_.clear();
  leftOut_ = 0;
  if (options.shapes) CollectColliderLines(world, eye, options.range, solids_, triggers_);
  navMeshFound_ = !options.navMesh || (navMesh && navMesh->valid());
  if (options.navMesh && navMesh) {
    // lock gives null once the cached mesh is gone, so a new mesh is read even if it reuses the
    // old address.
    if (edgesOf_.lock() != navMesh) {
      edges_ = navMesh->DebugEdges();
      edgesOf_ = navMesh;
    }
    CollectNavMeshLines(edges_, eye, options.range, navInner_, navBoundary_);
  }
  Cap(options.maxSegments);
}

void DebugLines::Cap(size_t maxSegments) {
  // Shapes first: they move and matter most; then the mesh's boundaries, then its inner sides.
  size_t room = maxSegments;
  // With a cap of 100 and lists of 70, 50, 10 and 0, this keeps 70, 30, 0 and 0, and leftOut_ ends
  // at 30.
  for (std::vector<Segment>* list : {&solids_, &triggers_, &navBoundary_, &navInner_}) {
    const size_t kept = std::min(room, list->size());
    leftOut_ += list->size() - kept;
    list->resize(kept);
    room -= kept;
  }
}

}  // namespace app
