// The file: magic, key, payload length, payload checksum, then the mesh's tiles.
#include "engine/navigation/NavMeshCache.h"

#include <cstring>
#include <string_view>
#include <system_error>

#include "engine/services/Checksum.h"
#include "engine/services/FileIO.h"

namespace engine {
namespace {

// Writes a built mesh to disk and reads it back when its header matches the caller's geometry and
// settings. Saving and loading both go through NavBuildKey, so they agree on what counts as the
// same input. Numbers are stored in memory order, without byte swapping.
constexpr char kMagic[8] = {'B', 'R', 'N', 'A', 'V', 'C', '0', '1'};
constexpr size_t kHeader = sizeof(kMagic) + 3 * sizeof(std::uint64_t);

std::uint64_t Read64(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

}  // namespace

// Each count goes in ahead of its array, so the split between vertices and indices is part of the
// key. Settings are listed by hand: a new field in NavBuildSettings must be added here too, or
// files built with its old value still load.
std::uint64_t NavBuildKey(const NavGeometry& g, const NavBuildSettings& s) {
  Fnv1a64 f;
  f.AddValue(kNavBuildVersion);
  f.AddValue(g.vertices.size());
  f.Add(g.vertices.data(), g.vertices.size() * sizeof(glm::vec3));
  f.AddValue(g.indices.size());
  f.Add(g.indices.data(), g.indices.size() * sizeof(std::uint32_t));
  for (float v : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                  s.snapHorizontal, s.snapVertical})
    f.AddValue(v);
  f.AddValue(s.tileSize);
  return f.value;
}

bool LoadNavMeshFile(NavMesh& mesh, const std::filesystem::path& file, const NavGeometry& geometry,
                     const NavBuildSettings& settings, std::string* error) {
  mesh.LoadTiles({}, settings);  // empty until a good file is read
  if (!FileExists(file)) return Fail(error, "no file");
  std::string why;
  const std::optional<std::string> bytes = ReadWholeFile(file, &why);
  if (!bytes) return Fail(error, "unreadable: " + why);
  // Size is tested first, so the magic comparison and the three header reads below stay inside the
  // string.
  if (bytes->size() < kHeader || std::memcmp(bytes->data(), kMagic, sizeof kMagic) != 0)
    return Fail(error, "not a mesh file");
  const char* p = bytes->data() + sizeof kMagic;
  if (Read64(p) != NavBuildKey(geometry, settings)) return Fail(error, "built from other input (stale)");
  const std::string_view payload = std::string_view(*bytes).substr(kHeader);
  // After the magic come the key at 0, the length at 8 and the checksum at 16.
  if (Read64(p + 8) != payload.size() || Read64(p + 16) != Checksum64(payload)) return Fail(error, "damaged");
  if (!mesh.LoadTiles(payload, settings, &why)) return Fail(error, "damaged: " + why);
  return true;
}

bool SaveNavMeshFile(const NavMesh& mesh, const std::filesystem::path& file, const NavGeometry& geometry,
                     std::string* error) {
  const std::string payload = mesh.SaveTiles();
  if (payload.empty()) return Fail(error, "no mesh to keep");
  std::string bytes(kMagic, sizeof kMagic);
  // This order must match the offsets LoadNavMeshFile reads.
  for (std::uint64_t v : {NavBuildKey(geometry, mesh.settings()), static_cast<std::uint64_t>(payload.size()),
                          Checksum64(payload)})
    bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
  bytes += payload;
  std::error_code ec;
  // The error code keeps this from throwing; the write below decides the result.
  std::filesystem::create_directories(file.parent_path(), ec);
  const WriteResult written = WriteFileAtomic(file, bytes, false);
  return written.ok ? true : Fail(error, written.error);
}

}  // namespace engine
