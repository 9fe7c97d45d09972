// Built navigation meshes kept in files, so a process need not build a city's mesh
// again. A file is only a shortcut: it names the build it came from (a key over the
// geometry, the settings and the build's version) and carries a checksum, and one
// that is damaged, stale or from another build is refused, never trusted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

// Raise when the mesh build changes what it makes from the same input.
inline constexpr std::uint32_t kNavBuildVersion = 1;

// Everything a build reads, boiled down: the geometry, the settings and the build's version.
std::uint64_t NavBuildKey(const NavGeometry& geometry, const NavBuildSettings& settings);

// Loads the mesh kept in `file` when it was built from this geometry with these settings by
// this build, and is whole. False with a reason otherwise, the mesh left empty; a missing
// file says "no file".
bool LoadNavMeshFile(NavMesh& mesh, const std::filesystem::path& file, const NavGeometry& geometry,
                     const NavBuildSettings& settings, std::string* error = nullptr);
// Keeps a mesh built from `geometry` (with its own settings) in `file`, written atomically,
// its folder made when missing.
bool SaveNavMeshFile(const NavMesh& mesh, const std::filesystem::path& file, const NavGeometry& geometry,
                     std::string* error = nullptr);

}  // namespace engine
