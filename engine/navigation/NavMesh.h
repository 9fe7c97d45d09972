// A tiled navigation mesh over drivable geometry, and path queries on it.
// Build touches no engine objects and may run on a worker thread; queries
// reuse scratch buffers held here, so they belong to one thread at a time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavPath.h"

namespace engine {

namespace nav_internal {
struct NavMeshData;
}

struct NavBuildSettings {
  float cellSize = 0.3f;       // metres per cell across
  float cellHeight = 0.2f;     // metres per cell up
  float agentRadius = 1.2f;    // kept clear of surface edges
  float agentHeight = 3.2f;
  float agentMaxClimb = 0.4f;  // step height an agent drives over
  float agentMaxSlope = 30;    // degrees
  int tileSize = 256;          // cells per tile side
  float snapHorizontal = 10;   // how far off the mesh a query point is snapped from, across
  float snapVertical = 5;      // and up or down
};

// One side of a navigation polygon, in world space.
struct NavMeshEdge {
  glm::vec3 a{0.0f};
  glm::vec3 b{0.0f};
  bool boundary = false;  // nothing drivable lies on its other side
};

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Builds from geometry, replacing any earlier mesh; progress gets 0..1 as tiles finish
  // (called from the building threads, one call at a time).
  // False with a reason in error when nothing could be built.
  bool Build(const NavGeometry& geometry, const NavBuildSettings& settings, std::string* error = nullptr,
             const std::function<void(float)>& progress = {});
  // Fills path with the corners from one point to another (each snapped to the mesh).
  // True for a complete or partial path; false (status Invalid, no corners) when there is none.
  bool CalculatePath(glm::vec3 from, glm::vec3 to, NavPath& path) const;
  // Nearest point on the mesh within maxDistance of p.
  bool SamplePosition(glm::vec3 p, float maxDistance, glm::vec3& out) const;
  // True once a build has produced a mesh.
  bool valid() const;
  // Number of tiles holding polygons.
  int tileCount() const;
  // Every polygon side for debug drawing: a side shared inside a tile once, one on a tile border
  // from both tiles (their corners need not line up); empty without a mesh. Walks the whole mesh.
  std::vector<NavMeshEdge> DebugEdges() const;
  const NavBuildSettings& settings() const { return settings_; }
  // The built tiles as bytes, to keep and load again (empty without a mesh). Only for this
  // build of the game on this machine: they are Detour's own data, in memory order.
  std::string SaveTiles() const;
  // Replaces the mesh with tiles from SaveTiles, built with `settings`. False with a reason
  // (and no mesh) for bytes that are not such tiles; checking they are undamaged is the caller's.
  bool LoadTiles(std::string_view bytes, const NavBuildSettings& settings, std::string* error = nullptr);

  // Detour state for the crowd and agents (engine/navigation only).
  nav_internal::NavMeshData& data() const { return *data_; }

 private:
  bool MakeQuery(std::string* error);
  NavBuildSettings settings_;
  std::unique_ptr<nav_internal::NavMeshData> data_;
};

}  // namespace engine
