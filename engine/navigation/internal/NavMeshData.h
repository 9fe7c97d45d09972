// Detour state behind a NavMesh: the tiled mesh, its query object, the
// scratch buffers of path queries and the crowd of agents. Not a public header.
#pragma once

#include <vector>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace engine::nav_internal {

struct NavMeshData {
  static constexpr int kMaxPathPolys = 4096;
  static constexpr int kMaxCorners = 1024;
  static constexpr int kQueryNodes = 65535;

  NavMeshData();
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // Frees the mesh, query and crowd.
  void Reset();
  // The crowd of this mesh for maxAgents, made on first use (and again when asked for another
  // size, which only happens with no agent in it); null without a mesh.
  dtCrowd* Crowd(int maxAgents, float maxAgentRadius);

  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  dtQueryFilter filter;
  int tiles = 0;
  float extents[3] = {10, 5, 10};  // snap search half-size
  // Scratch of path queries, sized once.
  std::vector<dtPolyRef> polys;
  std::vector<float> straight;
};

}  // namespace engine::nav_internal
