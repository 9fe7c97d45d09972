/*
 * Bakes still instances into world-space meshes, one per ground cell and kind of surface, so that
 * each can be drawn in one call. Rebuild sorts the instances, drops chunks no longer wanted, has
 * Build remake the changed ones and then indexes which pieces each material coloured. RefreshLooks
 * uses that index to repaint vertices in place without touching the geometry. Versions come from
 * one counter shared by all chunks, so a changed number tells a reader that the vertices are new.
 * Materials are held by pointer and must outlive their use here.
 */
#include "app/desktop/StaticChunks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace app {
namespace {

// Order counts: the same instances listed differently cause a rebuild. Materials are compared by
// address, so a colour changed inside one goes unnoticed here and is left to RefreshLooks.
bool SameInstances(const std::vector<StaticInstance>& a, const std::vector<StaticInstance>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].mesh != b[i].mesh || a[i].material != b[i].material || a[i].castShadows != b[i].castShadows) return false;
    if (std::memcmp(&a[i].model, &b[i].model, sizeof(glm::mat4)) != 0) return false;
  }
  return true;
}

}  // namespace

glm::vec2 TiledUv(const MeshVertex& v, glm::vec3 sizes, const engine::Material& m) {
  // The unit box's faces: across X they run along Z and Y, across Y along X and Z, across Z along X and Y.
  const glm::vec3 n = glm::abs(v.normal);
  const glm::vec2 face = n.x > 0.5f ? glm::vec2(sizes.z, sizes.y)
                                    : n.y > 0.5f ? glm::vec2(sizes.x, sizes.z) : glm::vec2(sizes.x, sizes.y);
  // A face 10 wide with tiles 3 wide gives 3.33, rounded to 3 repeats stretched slightly to fit. A
  // face 1 wide would round to 0 and is raised to 1. Both tile sizes must be above zero, which
  // Build checks before calling.
  const glm::vec2 repeats = glm::max(glm::round(face / glm::vec2(m.tileWidth, m.tileHeight)), glm::vec2(1));
  return v.uv * repeats;
}

// The lower limit of 1 keeps Rebuild from dividing by zero. The primitives are built once and
// serve as templates for every instance.
StaticChunks::StaticChunks(float cellSize) : cellSize_(std::max(cellSize, 1.0f)) {
  for (engine::PrimitiveMesh kind : kAllPrimitives) meshes_[static_cast<int>(kind)] = BuildPrimitive(kind);
}

void StaticChunks::Rebuild(const std::vector<StaticInstance>& instances) {
  std::map<ChunkKey, std::vector<StaticInstance>> wanted;
  for (const StaticInstance& s : instances) {
    if (!s.material) continue;
    const glm::vec3 at(s.model[3]);
    ChunkKey key;
    // Floor, not a plain cast: with cells of 160, x = -10 belongs to cell -1, while a cast would
    // give 0 and make the cells round the origin twice as wide. The cell's y holds the world's z.
    // Only the instance's origin counts, so its geometry may reach into neighbouring cells.
    key.cell = {static_cast<int>(std::floor(at.x / cellSize_)), static_cast<int>(std::floor(at.z / cellSize_))};
    key.texture = MaterialTexture(*s.material);
    key.seeThrough = IsSeeThrough(*s.material);
    key.castShadows = s.castShadows;
    wanted[key].push_back(s);
  }
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (wanted.count(it->first)) ++it;
    else it = chunks_.erase(it);
  }
  for (auto& [key, list] : wanted) {
    StaticChunk& chunk = chunks_[key];
    // Version 0 marks a chunk that operator[] has just created. An unchanged chunk keeps its
    // vertices and its version.
    if (chunk.version != 0 && SameInstances(chunk.source, list)) continue;
    chunk.key = key;
    chunk.source = std::move(list);
    Build(chunk);
  }
  // Needed even when nothing was rebuilt, because erased chunks leave dangling pointers in the old
  // index.
  IndexMaterials();
}

void StaticChunks::IndexMaterials() {
  materials_.clear();
  for (auto& [key, chunk] : chunks_)
    for (size_t i = 0; i < chunk.pieces.size(); ++i) {
      const StaticChunk::Piece& piece = chunk.pieces[i];
      auto [it, added] = materials_.try_emplace(piece.material);
      if (added) {
        const ChunkVertex& first = chunk.vertices[piece.firstVertex];
        it->second.look.color = first.color;
        it->second.look.glow = first.glow;
      }
      it->second.pieces.emplace_back(&chunk, i);
    }
}

void StaticChunks::Build(StaticChunk& chunk) {
  // Tallest first: paint hides the road, the road the ground, so what lies under is mostly
  // turned away by the depth test before it is shaded.
  std::vector<std::pair<float, const StaticInstance*>> order;
  for (const StaticInstance& s : chunk.source) order.emplace_back(TopOf(s), &s);
  // Stable, so instances of equal height keep their listed order.
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  chunk.vertices.clear();
  chunk.indices.clear();
  chunk.pieces.clear();
  glm::vec3 low(1e30f), high(-1e30f);
  for (const auto& [top, instance] : order) {
    const StaticInstance& s = *instance;
    const MeshData& mesh = meshes_.at(static_cast<int>(s.mesh));
    const Instance look = LookOf(*s.material, s.model);
    const glm::mat3 m(s.model);
    // Exact for rotation times scale: divide by the squared axis scales instead of inverting.
    const glm::vec3 scale2{glm::dot(m[0], m[0]), glm::dot(m[1], m[1]), glm::dot(m[2], m[2])};
    const auto first = static_cast<std::uint32_t>(chunk.vertices.size());
    const bool tiled = s.mesh == engine::PrimitiveMesh::Box && s.material->tileWidth > 0 && s.material->tileHeight > 0;
    const glm::vec3 sizes = glm::sqrt(scale2);
    for (const MeshVertex& v : mesh.vertices) {
      const glm::vec3 p(s.model * glm::vec4(v.position, 1.0f));
      glm::vec3 n = m * (v.normal / glm::max(scale2, glm::vec3(1e-12f)));
      const float length = glm::length(n);
      // An instance flattened to nothing can leave a zero normal; pointing it up avoids dividing
      // by zero.
      n = length > 0 ? n / length : glm::vec3(0, 1, 0);
      chunk.vertices.push_back({p, n, tiled ? TiledUv(v, sizes, *s.material) : v.uv, look.color, look.glow});
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
    // Mesh indices count from 0, so a mesh added after 24 vertices has its index 3 turned into 27.
    for (std::uint32_t index : mesh.indices) chunk.indices.push_back(first + index);
    chunk.pieces.push_back({s.material, first, static_cast<std::uint32_t>(mesh.vertices.size())});
  }
  const glm::vec3 centre = chunk.vertices.empty() ? glm::vec3(0) : (low + high) * 0.5f;
  // The radius reaches the corner of the bounding box, so it covers every vertex: a box of 6 by 8
  // by 0 gives 5.
  chunk.bounds = {centre, chunk.vertices.empty() ? 0.0f : glm::distance(centre, high)};
  chunk.version = nextVersion_++;
}

// Measures transformed vertices rather than the origin, so tilted and scaled shapes sort by their
// real top.
float StaticChunks::TopOf(const StaticInstance& s) const {
  float top = -1e30f;
  for (const MeshVertex& v : meshes_.at(static_cast<int>(s.mesh)).vertices)
    top = std::max(top, (s.model * glm::vec4(v.position, 1.0f)).y);
  return top;
}

void StaticChunks::RefreshLooks() {
  // A city has thousands of pieces but few materials: read each material once.
  for (auto& [material, use] : materials_) {
    const Instance look = LookOf(*material, glm::mat4(1.0f));
    if (look.color == use.look.color && look.glow == use.look.glow) continue;
    use.look = look;
    StaticChunk* last = nullptr;
    for (auto [chunk, index] : use.pieces) {
      const StaticChunk::Piece& piece = chunk->pieces[index];
      for (std::uint32_t i = 0; i < piece.vertexCount; ++i) {
        chunk->vertices[piece.firstVertex + i].color = look.color;
        chunk->vertices[piece.firstVertex + i].glow = look.glow;
      }
      // The index lists pieces chunk by chunk, so comparing with the last one raises a chunk's
      // version once per changed material rather than once per piece.
      if (chunk != last) chunk->version = nextVersion_++;
      last = chunk;
    }
  }
}

}  // namespace app
