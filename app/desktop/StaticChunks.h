// The city's still geometry merged into a few big meshes: static instances
// are sorted into square cells of the ground and, per cell, into one mesh
// per texture, transparency and shadow casting, their vertices moved to the
// world once. A software rasteriser pays for every instanced copy; a merged
// cell costs one call. No GL here: the renderer uploads what this builds.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "app/desktop/DrawList.h"
#include "app/desktop/Meshes.h"

namespace app {

// A merged vertex, in the world.
struct ChunkVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec4 color;  // sRGB, with alpha
  glm::vec4 glow;   // linear glow, smoothness in w
};

// What a chunk holds, and what tells chunks apart.
struct ChunkKey {
  glm::ivec2 cell{0};
  const engine::Texture* texture = nullptr;
  bool seeThrough = false;
  bool castShadows = true;
  bool operator<(const ChunkKey& o) const {
    return std::tie(cell.x, cell.y, texture, seeThrough, castShadows) <
           std::tie(o.cell.x, o.cell.y, o.texture, o.seeThrough, o.castShadows);
  }
};

struct StaticChunk {
  ChunkKey key;
  std::vector<ChunkVertex> vertices;
  std::vector<std::uint32_t> indices;
  glm::vec4 bounds{0.0f};  // a world sphere round every vertex: centre, radius
  std::uint64_t version = 0;  // changes whenever the vertices do
  // Each instance's run of vertices and the material it was coloured from.
  struct Piece {
    const engine::Material* material;
    std::uint32_t firstVertex;
    std::uint32_t vertexCount;
  };
  std::vector<Piece> pieces;
  std::vector<StaticInstance> source;  // what it was built from, to see what changed
};

// A box vertex's texture position on a material that tiles: whole repeats across each face
// of a box with these world sizes, so a facade shows whole windows at any building size.
glm::vec2 TiledUv(const MeshVertex& v, glm::vec3 sizes, const engine::Material& m);

class StaticChunks {
 public:
  explicit StaticChunks(float cellSize = 160.0f);

  // Sorts the static instances into chunks again, rebuilding only chunks whose instances
  // changed; chunks left empty go.
  void Rebuild(const std::vector<StaticInstance>& instances);
  // Brings every vertex colour in line with its material (a lamp lit, a colour changed).
  // Costs a look per material, not per piece: pieces are touched only when theirs changed.
  void RefreshLooks();

  const std::map<ChunkKey, StaticChunk>& chunks() const { return chunks_; }
  float cellSize() const { return cellSize_; }

 private:
  void Build(StaticChunk& chunk);
  // Which pieces each material coloured, and the look they were given.
  void IndexMaterials();
  // The highest point of an instance in the world.
  float TopOf(const StaticInstance& instance) const;

  float cellSize_;
  std::map<ChunkKey, StaticChunk> chunks_;
  struct MaterialUse {
    Instance look;  // as the pieces have it now
    std::vector<std::pair<StaticChunk*, size_t>> pieces;  // chunk, piece index
  };
  std::unordered_map<const engine::Material*, MaterialUse> materials_;
  std::map<int, MeshData> meshes_;
  std::uint64_t nextVersion_ = 1;
};

}  // namespace app
