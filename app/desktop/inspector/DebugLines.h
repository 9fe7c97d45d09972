// The inspector's lines over the 3D view, gathered each frame near the
// camera: the physics shapes (solid and trigger) and the navigation mesh's
// polygon sides (open and boundary). Only what lies within range of the eye
// is kept, so a whole city stays cheap to draw.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "app/desktop/inspector/ColliderWireframe.h"
#include "engine/navigation/NavMesh.h"

namespace engine {
class World;
}

namespace app {

struct DebugLineOptions {
  bool shapes = false;
  bool navMesh = false;
  float range = 150.0f;        // metres from the eye
  size_t maxSegments = 40000;  // all kinds together; the rest are counted, not kept
};

// The segments within range of the eye, from each collider in the physics world.
void CollectColliderLines(engine::World& world, glm::vec3 eye, float range, std::vector<Segment>& solid,
                          std::vector<Segment>& triggers);
// The mesh sides within range of the eye, split into sides with drivable ground on both sides and boundaries.
void CollectNavMeshLines(const std::vector<engine::NavMeshEdge>& edges, glm::vec3 eye, float range,
                         std::vector<Segment>& inner, std::vector<Segment>& boundary);

class DebugLines {
 public:
  // Gathers this frame's segments near the eye from the world and the active navigation mesh.
  void Collect(engine::World& world, const std::shared_ptr<engine::NavMesh>& navMesh, glm::vec3 eye,
               const DebugLineOptions& options);

  const std::vector<Segment>& solids() const { return solids_; }
  const std::vector<Segment>& triggers() const { return triggers_; }
  const std::vector<Segment>& navInner() const { return navInner_; }
  const std::vector<Segment>& navBoundary() const { return navBoundary_; }
  // Segments in range left out past the cap this frame.
  size_t leftOut() const { return leftOut_; }
  // False when the mesh was asked for but the scene has none built.
  bool navMeshFound() const { return navMeshFound_; }

 private:
  void Cap(size_t maxSegments);

  std::vector<Segment> solids_, triggers_, navInner_, navBoundary_;
  size_t leftOut_ = 0;
  bool navMeshFound_ = true;
  // The mesh's sides are read once per mesh; a rebuilt mesh is a new object.
  std::weak_ptr<engine::NavMesh> edgesOf_;
  std::vector<engine::NavMeshEdge> edges_;
};

}  // namespace app
