// Tiled navigation mesh build (Recast) and path queries (Detour).
#include "engine/navigation/NavMesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/core/UsableCores.h"
#include "engine/navigation/internal/NavMeshData.h"

namespace engine {

namespace nav_internal {

// A corner takes three floats in the straight buffer, hence the factor.
NavMeshData::NavMeshData() : polys(kMaxPathPolys), straight(kMaxCorners * 3) {}
NavMeshData::~NavMeshData() { Reset(); }

void NavMeshData::Reset() {
  // The crowd and the query point into the mesh, so they are freed before it. Detour's free
  // functions accept null, so this also clears a half-made or empty state, and nulling the
  // pointers lets it run again.
  dtFreeCrowd(crowd);
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
  crowd = nullptr;
  query = nullptr;
  mesh = nullptr;
  tiles = 0;
}

// Returns the one crowd of this mesh, making it on first use. Another maxAgents frees the old
// crowd together with its agents, so indices taken from it no longer count. The result is null
// without a mesh or when the crowd cannot be set up.
dtCrowd* NavMeshData::Crowd(int maxAgents, float maxAgentRadius) {
  if (crowd && crowd->getAgentCount() != maxAgents) {
    dtFreeCrowd(crowd);
    crowd = nullptr;
  }
  if (crowd || !mesh) return crowd;
  crowd = dtAllocCrowd();
  if (!crowd || !crowd->init(maxAgents, maxAgentRadius, mesh)) {
    dtFreeCrowd(crowd);
    crowd = nullptr;
  }
  return crowd;
}

}  // namespace nav_internal

namespace {

// BuildTile puts this flag on walkable polygons and MakeQuery's filter asks for it; if the two
// differed, queries would find no polygon.
constexpr unsigned short kDrivableFlag = 1;

struct Grid {
  float bmin[3];
  float bmax[3];
  int tilesX = 0;
  int tilesZ = 0;
  float tileWorld = 0;
};

// Everything one tile build reads; shared read-only by the workers.
struct BuildInput {
  const NavBuildSettings& s;
  const float* verts;
  int vertCount;
  const std::uint32_t* indices;
  Grid grid;
  std::vector<std::vector<int>> tileTris;  // triangle numbers touching each tile (with its border)
};

// Silent build context: no timers, no log lines.
class QuietContext : public rcContext {
 public:
  QuietContext() : rcContext(false) {}
};

// Recast's intermediate results of one tile, freed together.
struct TileScratch {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcContourSet* cset = rcAllocContourSet();
  rcPolyMesh* pmesh = rcAllocPolyMesh();
  rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
  // Runs on each early return of BuildTile, so a failed step needs no cleanup of its own.
  ~TileScratch() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

rcConfig TileConfig(const BuildInput& in, int tx, int tz) {
  const NavBuildSettings& s = in.s;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Recast counts these in cells. Height and radius round up and climb rounds down, so rounding
  // never treats the agent as smaller or more able than asked: a radius of 0.5 with cells of 0.3
  // becomes 2 cells.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(40.0f / s.cellSize);  // long edges: fewer polygons per path
  cfg.maxSimplificationError = 1.3f;
  // Both areas are in cells: isolated regions under 64 cells are dropped, and regions under 400
  // are merged into a neighbour where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileSize;
  // The border lets erosion and region building see past the tile's edge, so that neighbouring
  // tiles fit together. A radius of 2 cells gives a border of 5 and, with a tile size of 64, a
  // field 74 cells wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  cfg.detailSampleDist = s.cellSize * 6;
  cfg.detailSampleMaxError = s.cellHeight;
  const float border = static_cast<float>(cfg.borderSize) * s.cellSize;
  // The bounds are the tile's own square widened by the border on each side. With an origin of 0,
  // tiles 20 wide and a border of 1.5, tile 1 spans 18.5 to 41.5.
  cfg.bmin[0] = in.grid.bmin[0] + static_cast<float>(tx) * in.grid.tileWorld - border;
  cfg.bmin[1] = in.grid.bmin[1];
  cfg.bmin[2] = in.grid.bmin[2] + static_cast<float>(tz) * in.grid.tileWorld - border;
  cfg.bmax[0] = in.grid.bmin[0] + static_cast<float>(tx + 1) * in.grid.tileWorld + border;
  cfg.bmax[1] = in.grid.bmax[1];
  cfg.bmax[2] = in.grid.bmin[2] + static_cast<float>(tz + 1) * in.grid.tileWorld + border;
  return cfg;
}

// Builds the Detour data of one tile; null when the tile holds no polygons.
unsigned char* BuildTile(const BuildInput& in, int tx, int tz, int& dataSize) {
  dataSize = 0;
  // Tiles are numbered row by row, tz * tilesX + tx; BinTriangles and the workers in Build use the
  // same numbering.
  const std::vector<int>& triList = in.tileTris[static_cast<size_t>(tz * in.grid.tilesX + tx)];
  if (triList.empty()) return nullptr;
  QuietContext ctx;
  rcConfig cfg = TileConfig(in, tx, tz);
  TileScratch t;
  if (!t.solid || !t.chf || !t.cset || !t.pmesh || !t.dmesh) return nullptr;
  if (!rcCreateHeightfield(&ctx, *t.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return nullptr;

  std::vector<int> tris(triList.size() * 3);
  // Only this tile's triangles are copied; their indices still refer to the full vertex array.
  for (size_t i = 0; i < triList.size(); ++i)
    for (size_t k = 0; k < 3; ++k) tris[i * 3 + k] = static_cast<int>(in.indices[static_cast<size_t>(triList[i]) * 3 + k]);
  const int nt = static_cast<int>(triList.size());
  std::vector<unsigned char> areas(triList.size(), 0);
  // Areas start at 0, Recast's null area, and only triangles within the slope limit are marked
  // walkable. The rest are still rasterized, so steep faces act as obstacles.
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, in.verts, in.vertCount, tris.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, in.verts, in.vertCount, tris.data(), areas.data(), nt, *t.solid, cfg.walkableClimb)) return nullptr;

  // The order matters: this filter can make low steps walkable again, and the next two then take
  // away ledges and places without headroom, including any it has just restored.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *t.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *t.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *t.solid);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *t.solid, *t.chf)) return nullptr;
  // Shrinks the walkable area by the agent's radius, so a path for its centre keeps its body off
  // the edges. A strip narrower than about twice the radius disappears here.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *t.chf)) return nullptr;
  // The region step reads this distance field, so it has to come first. Regions leave out the
  // border cells, so polygons cover only the tile itself.
  if (!rcBuildDistanceField(&ctx, *t.chf)) return nullptr;
  if (!rcBuildRegions(&ctx, *t.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;
  if (!rcBuildContours(&ctx, *t.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *t.cset)) return nullptr;
  if (t.cset->nconts == 0) return nullptr;
  if (!rcBuildPolyMesh(&ctx, *t.cset, cfg.maxVertsPerPoly, *t.pmesh)) return nullptr;
  if (!rcBuildPolyMeshDetail(&ctx, *t.pmesh, *t.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *t.dmesh)) return nullptr;
  // Detour numbers a tile's vertices with 16 bits, so a tile with 0xffff or more gives null, just
  // like an empty one.
  if (t.pmesh->npolys == 0 || t.pmesh->nverts >= 0xffff) return nullptr;

  for (int i = 0; i < t.pmesh->npolys; ++i) {
    if (t.pmesh->areas[i] == RC_WALKABLE_AREA) t.pmesh->flags[i] = kDrivableFlag;
  }
  dtNavMeshCreateParams params{};
  params.verts = t.pmesh->verts;
  params.vertCount = t.pmesh->nverts;
  params.polys = t.pmesh->polys;
  params.polyAreas = t.pmesh->areas;
  params.polyFlags = t.pmesh->flags;
  params.polyCount = t.pmesh->npolys;
  params.nvp = t.pmesh->nvp;
  params.detailMeshes = t.dmesh->meshes;
  params.detailVerts = t.dmesh->verts;
  params.detailVertsCount = t.dmesh->nverts;
  params.detailTris = t.dmesh->tris;
  params.detailTriCount = t.dmesh->ntris;
  // Detour takes these in world units, unlike the cell counts in cfg.
  params.walkableHeight = in.s.agentHeight;
  params.walkableRadius = in.s.agentRadius;
  params.walkableClimb = in.s.agentMaxClimb;
  // Detour names its second horizontal tile axis y, so tz goes there.
  params.tileX = tx;
  params.tileY = tz;
  params.tileLayer = 0;
  // The polygon mesh's bounds leave out the border; those in cfg include it and would place the
  // tile wrongly.
  std::memcpy(params.bmin, t.pmesh->bmin, sizeof(params.bmin));
  std::memcpy(params.bmax, t.pmesh->bmax, sizeof(params.bmax));
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  // On success the caller owns the data, which comes from Detour's allocator: it must be handed to
  // a mesh or released with dtFree.
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return nullptr;
  return data;
}

Grid MakeGrid(const NavGeometry& g, const NavBuildSettings& s) {
  Grid grid;
  rcCalcBounds(&g.vertices[0].x, static_cast<int>(g.vertices.size()), grid.bmin, grid.bmax);
  grid.tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
  // A part of a tile counts as a whole one: 45 units with tiles of 20 give 3. The minimum of 1
  // covers geometry with no extent along this axis.
  grid.tilesX = std::max(1, static_cast<int>(std::ceil((grid.bmax[0] - grid.bmin[0]) / grid.tileWorld)));
  grid.tilesZ = std::max(1, static_cast<int>(std::ceil((grid.bmax[2] - grid.bmin[2]) / grid.tileWorld)));
  grid.bmax[1] += s.agentHeight;  // room above the top surface
  return grid;
}

// Puts each triangle in the list of every tile its bounds touch (borders included).
void BinTriangles(BuildInput& in, const NavGeometry& g) {
  const Grid& grid = in.grid;
  in.tileTris.assign(static_cast<size_t>(grid.tilesX * grid.tilesZ), {});
  // One cell wider than the border in TileConfig, so rounding cannot leave out a triangle that
  // reaches into a tile's field. Widen this too if that border grows.
  const float border = (std::ceil(in.s.agentRadius / in.s.cellSize) + 4) * in.s.cellSize;
  auto tileOf = [&](float v, float origin, int count) {
    // Widened bounds can fall outside the grid, and a point on its far edge gives one tile too
    // many: with 3 tiles, floor yields 3 and the clamp makes it 2.
    return std::clamp(static_cast<int>(std::floor((v - origin) / grid.tileWorld)), 0, count - 1);
  };
  for (size_t t = 0; t < g.triangleCount(); ++t) {
    const glm::vec3& a = g.vertices[g.indices[t * 3]];
    const glm::vec3& b = g.vertices[g.indices[t * 3 + 1]];
    const glm::vec3& c = g.vertices[g.indices[t * 3 + 2]];
    const float minX = std::min({a.x, b.x, c.x}) - border, maxX = std::max({a.x, b.x, c.x}) + border;
    const float minZ = std::min({a.z, b.z, c.z}) - border, maxZ = std::max({a.z, b.z, c.z}) + border;
    const int x0 = tileOf(minX, grid.bmin[0], grid.tilesX), x1 = tileOf(maxX, grid.bmin[0], grid.tilesX);
    const int z0 = tileOf(minZ, grid.bmin[2], grid.tilesZ), z1 = tileOf(maxZ, grid.bmin[2], grid.tilesZ);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) in.tileTris[static_cast<size_t>(z * grid.tilesX + x)].push_back(static_cast<int>(t));
  }
}

unsigned NextPow2(unsigned v) {
  unsigned p = 1;
  while (p < v) p <<= 1;
  return p;
}

unsigned Log2(unsigned v) {
  unsigned r = 0;
  while (v >>= 1) ++r;
  return r;
}

// The result is always false, so a caller can report and leave in one statement. A null error
// pointer drops the message.
bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

glm::vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

NavMesh::NavMesh() : data_(std::make_unique<nav_internal::NavMeshData>()) {}
NavMesh::~NavMesh() = default;

// The tile count is set only after tiles have joined, so a mesh that is still being filled does
// not count as valid.
bool NavMesh::valid() const { return data_->mesh != nullptr && data_->tiles > 0; }
int NavMesh::tileCount() const { return data_->tiles; }

// The old mesh, query and crowd are dropped before anything is checked, so a failed build leaves
// an empty NavMesh rather than the previous one.
bool NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& settings, std::string* error,
                    const std::function<void(float)>& progress) {
  data_->Reset();
  settings_ = settings;
  const float ext[3] = {settings.snapHorizontal, settings.snapVertical, settings.snapHorizontal};
  std::memcpy(data_->extents, ext, sizeof(ext));
  // Has to come before BuildInput and MakeGrid, which both read the first vertex.
  if (geometry.empty()) return Fail(error, "no drivable surfaces");
  if (settings.cellSize <= 0 || settings.cellHeight <= 0 || settings.tileSize < 16) return Fail(error, "bad cell or tile size");

  BuildInput in{settings, &geometry.vertices[0].x, static_cast<int>(geometry.vertices.size()), geometry.indices.data(),
                MakeGrid(geometry, settings), {}};
  BinTriangles(in, geometry);
  const int total = in.grid.tilesX * in.grid.tilesZ;
  // Rounds the tile count up to a power of two and takes its bits: 5 tiles become 8, which is 3
  // bits.
  const unsigned tileBits = Log2(NextPow2(static_cast<unsigned>(total)));
  // Tile and polygon numbers share 22 bits of Detour's 32-bit references, and the other 10 tell
  // reused slots apart. At the limit of 14 tile bits, 8 remain for polygons, or 256 per tile.
  if (tileBits > 14) return Fail(error, "too many tiles; raise the tile size");

  dtNavMeshParams params{};
  std::memcpy(params.orig, in.grid.bmin, sizeof(params.orig));
  params.tileWidth = in.grid.tileWorld;
  params.tileHeight = in.grid.tileWorld;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  data_->mesh = dtAllocNavMesh();
  if (!data_->mesh || dtStatusFailed(data_->mesh->init(&params))) {
    data_->Reset();
    return Fail(error, "could not make the navigation mesh");
  }

  // Tiles are built on the cores the process may use (up to 8), then joined to the mesh in
  // tile order: the order tiles join decides their references and links, and so which of two
  // equally short paths a query returns, so it must not follow thread timing. Every finished
  // tile is reported, one report at a time (under a lock, so the callback needs no locking of
  // its own and the reports only rise), whichever thread finished it.
  struct BuiltTile {
    unsigned char* data = nullptr;
    int size = 0;
  };
  std::vector<BuiltTile> built(static_cast<size_t>(total));
  std::atomic<int> next{0};
  std::atomic<int> done{0};
  std::mutex progressMutex;
  auto work = [&] {
    // Each thread draws the next tile number from the shared counter, so a slot in built has a
    // single writer and needs no lock.
    for (int i = next++; i < total; i = next++) {
      BuiltTile& b = built[static_cast<size_t>(i)];
      b.data = BuildTile(in, i % in.grid.tilesX, i / in.grid.tilesX, b.size);
      ++done;
      if (progress) {
        // The count is read inside the lock; a value read before waiting could be older than one
        // already reported.
        std::lock_guard<std::mutex> lock(progressMutex);
        progress(static_cast<float>(done.load()) / static_cast<float>(total));
      }
    }
  };
  const unsigned cores = PoolSize(8);
  std::vector<std::thread> helpers;
  // The calling thread works too, so helpers start at 1, and there are never more threads than
  // tiles: 8 cores and 3 tiles make 2 helpers.
  for (unsigned i = 1; i < cores && static_cast<int>(i) < total; ++i) helpers.emplace_back(work);
  work();
  // The workers refer to locals of this function and write into built, so all must finish before
  // the tiles are read.
  for (std::thread& t : helpers) t.join();
  int added = 0;
  for (BuiltTile& b : built) {
    if (!b.data) continue;
    // With DT_TILE_FREE_DATA the mesh frees the data of a tile it accepts; a refused one stays
    // ours to free.
    if (dtStatusSucceed(data_->mesh->addTile(b.data, b.size, DT_TILE_FREE_DATA, 0, nullptr)))
      ++added;
    else
      dtFree(b.data);
  }
  if (progress) progress(1.0f);

  data_->tiles = added;
  if (added == 0) {
    data_->Reset();
    return Fail(error, "no drivable area left after the agent size was taken off");
  }
  return MakeQuery(error);
}

bool NavMesh::MakeQuery(std::string* error) {
  // Last step of both Build and LoadTiles, as the query needs a filled mesh. Failure clears
  // everything, so once either has returned, a valid mesh also has a query.
  data_->query = dtAllocNavMeshQuery();
  if (!data_->query || dtStatusFailed(data_->query->init(data_->mesh, nav_internal::NavMeshData::kQueryNodes))) {
    data_->Reset();
    return Fail(error, "could not make the path query");
  }
  data_->filter.setIncludeFlags(kDrivableFlag);
  data_->filter.setExcludeFlags(0);
  return true;
}

// Bytes: format number, Detour's data version, the mesh parameters, then each tile's size
// and Detour data in slot order (the order they joined, so refs come back the same).
namespace {
constexpr std::uint32_t kTilesFormat = 1;

// Writes the value's raw memory, so byte order and struct layout must be the same where Take reads
// it back.
template <typename T>
void Put(std::string& out, const T& v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof(T));
}

// The bytes Detour reads for a tile with this header; a tile of any other size is damaged.
size_t TileBytes(const dtMeshHeader& h) {
  auto part = [](long long n, size_t each) {
    if (n < 0 || n > (1 << 24)) return size_t(1) << 40;  // never a real tile's size
    // Detour pads each part to four bytes, so 10 bytes take 12. The huge result for an impossible
    // count makes the sum differ from any 32-bit tile size, and the tile is refused.
    return (each * static_cast<size_t>(n) + 3) & ~size_t(3);
  };
  return part(1, sizeof(dtMeshHeader)) + part(h.vertCount, 3 * sizeof(float)) + part(h.polyCount, sizeof(dtPoly)) +
         part(h.maxLinkCount, sizeof(dtLink)) + part(h.detailMeshCount, sizeof(dtPolyDetail)) +
         part(h.detailVertCount, 3 * sizeof(float)) + part(h.detailTriCount, 4) +
         part(h.bvNodeCount, sizeof(dtBVNode)) + part(h.offMeshConCount, sizeof(dtOffMeshConnection));
}

// Copies rather than casts because the view may not be aligned for T. When too few bytes remain,
// both the view and v stay as they were.
template <typename T>
bool Take(std::string_view& in, T& v) {
  if (in.size() < sizeof(T)) return false;
  std::memcpy(&v, in.data(), sizeof(T));
  in.remove_prefix(sizeof(T));
  return true;
}
}  // namespace

std::string NavMesh::SaveTiles() const {
  std::string out;
  // Without a valid mesh the result is an empty string, which LoadTiles refuses.
  if (!valid()) return out;
  const dtNavMesh& mesh = *data_->mesh;
  Put(out, kTilesFormat);
  Put(out, static_cast<std::uint32_t>(DT_NAVMESH_VERSION));
  Put(out, *mesh.getParams());
  std::uint32_t count = 0;
  // The reader needs the count before the tiles. Both loops skip empty slots by the same test, so
  // it matches what follows.
  for (int t = 0; t < mesh.getMaxTiles(); ++t)
    if (const dtMeshTile* tile = mesh.getTile(t); tile && tile->header) ++count;
  Put(out, count);
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    Put(out, static_cast<std::uint32_t>(tile->dataSize));
    out.append(reinterpret_cast<const char*>(tile->data), static_cast<size_t>(tile->dataSize));
  }
  return out;
}

bool NavMesh::LoadTiles(std::string_view in, const NavBuildSettings& settings, std::string* error) {
  data_->Reset();
  // The settings, and with them the snap distances, come from the caller; the bytes do not hold
  // them.
  settings_ = settings;
  const float ext[3] = {settings.snapHorizontal, settings.snapVertical, settings.snapHorizontal};
  std::memcpy(data_->extents, ext, sizeof(ext));
  std::uint32_t format = 0, version = 0, count = 0;
  dtNavMeshParams params{};
  if (!Take(in, format) || format != kTilesFormat || !Take(in, version) || version != DT_NAVMESH_VERSION)
    return Fail(error, "tiles of another format");
  if (!Take(in, params) || !Take(in, count) || params.maxTiles <= 0 || count == 0 ||
      count > static_cast<std::uint32_t>(params.maxTiles))
    return Fail(error, "bad mesh parameters");
  data_->mesh = dtAllocNavMesh();
  if (!data_->mesh || dtStatusFailed(data_->mesh->init(&params))) {
    data_->Reset();
    return Fail(error, "could not make the navigation mesh");
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t size = 0;
    // A whole header must fit before it is copied below, and the tile's full size must be present
    // before its bytes are.
    if (!Take(in, size) || size < sizeof(dtMeshHeader) || size > in.size()) {
      data_->Reset();
      return Fail(error, "a tile runs past the end");
    }
    dtMeshHeader header;
    std::memcpy(&header, in.data(), sizeof header);
    // Detour lays out its pointers from the header's counts without comparing them to the size
    // given, so they have to add up exactly before addTile sees the tile.
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION || TileBytes(header) != size) {
      data_->Reset();
      return Fail(error, "a tile does not add up");
    }
    // The mesh will release this with dtFree, so it has to come from dtAlloc. Having its own copy
    // also means the input need not outlive the call.
    auto* tile = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!tile) {
      data_->Reset();
      return Fail(error, "out of memory");
    }
    std::memcpy(tile, in.data(), size);
    in.remove_prefix(size);
    // A refused tile is still owned here, while those added earlier go with the mesh in Reset.
    if (dtStatusFailed(data_->mesh->addTile(tile, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(tile);
      data_->Reset();
      return Fail(error, "a tile was refused");
    }
  }
  // Leftover bytes mean that the count does not describe the input, so the whole load is given up.
  if (!in.empty()) {
    data_->Reset();
    return Fail(error, "bytes after the last tile");
  }
  data_->tiles = static_cast<int>(count);
  return MakeQuery(error);
}

std::vector<NavMeshEdge> NavMesh::DebugEdges() const {
  std::vector<NavMeshEdge> out;
  if (!valid()) return out;
  const dtNavMesh& mesh = *data_->mesh;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      for (int j = 0; j < poly.vertCount; ++j) {
        const unsigned short nei = poly.neis[j];
        // A neighbour entry is 0 for none, the neighbour's number plus one inside the tile, or a
        // flagged value on the tile's border.
        bool boundary = nei == 0;
        // Sides between two tiles are not merged: each tile lists its own.
        if (nei & DT_EXT_LINK) {
          // A side on the tile's border is open where a link to the next tile crosses it.
          boundary = true;
          for (unsigned k = poly.firstLink; k != DT_NULL_LINK; k = tile->links[k].next)
            if (tile->links[k].edge == j) boundary = false;
        } else if (nei != 0 && nei - 1 < p) {
          // With p = 5, an entry of 3 means polygon 2, which has already listed the shared side.
          continue;  // listed with the neighbour that comes first
        }
        const float* a = &tile->verts[poly.verts[j] * 3];
        // The remainder joins the last corner back to the first.
        const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
        out.push_back({ToVec(a), ToVec(b), boundary});
      }
    }
  }
  return out;
}

bool NavMesh::SamplePosition(glm::vec3 p, float maxDistance, glm::vec3& out) const {
  if (!valid() || maxDistance < 0) return false;
  const float ext[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  // Finding nothing in the box still counts as success in Detour, with a reference of 0, so both
  // are tested.
  if (dtStatusFailed(data_->query->findNearestPoly(&p.x, ext, &data_->filter, &ref, nearest)) || ref == 0) return false;
  const glm::vec3 found = ToVec(nearest);
  // The search box reaches further at its corners than maxDistance. With a limit of 2, a point off
  // by 1.5 on each axis lies in the box but about 2.6 away, and is refused. out is written only on
  // success.
  if (glm::distance(found, p) > maxDistance) return false;
  out = found;
  return true;
}

bool NavMesh::CalculatePath(glm::vec3 from, glm::vec3 to, NavPath& path) const {
  path.Clear();
  if (!valid()) return false;
  // Though const, this uses the query and scratch buffers held in data_, so calls on one NavMesh
  // must not overlap.
  nav_internal::NavMeshData& d = *data_;
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  // Both ends are first snapped to the mesh within the snap distances; if either has no polygon
  // that near, there is no path.
  if (dtStatusFailed(d.query->findNearestPoly(&from.x, d.extents, &d.filter, &startRef, start)) || !startRef) return false;
  if (dtStatusFailed(d.query->findNearestPoly(&to.x, d.extents, &d.filter, &endRef, end)) || !endRef) return false;

  int count = 0;
  const dtStatus found = d.query->findPath(startRef, endRef, start, end, &d.filter, d.polys.data(), &count,
                                           nav_internal::NavMeshData::kMaxPathPolys);
  if (dtStatusFailed(found) || count == 0) return false;
  // The test of the last polygon also catches a corridor cut short by the buffer's size.
  const bool partial = dtStatusDetail(found, DT_PARTIAL_RESULT) || d.polys[static_cast<size_t>(count - 1)] != endRef;
  // A partial corridor ends short of the target: aim at its nearest reachable point.
  if (partial) d.query->closestPointOnPoly(d.polys[static_cast<size_t>(count - 1)], end, end, nullptr);

  int corners = 0;
  // Pulls the route tight through the corridor, leaving the start, the turns and the end; a
  // straight run gives two corners.
  if (dtStatusFailed(d.query->findStraightPath(start, end, d.polys.data(), count, d.straight.data(), nullptr, nullptr,
                                               &corners, nav_internal::NavMeshData::kMaxCorners)) ||
      corners == 0)
    return false;
  for (int i = 0; i < corners; ++i) path.corners.push_back(ToVec(&d.straight[static_cast<size_t>(i) * 3]));
  path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return true;
}

}  // namespace engine
