// Kept navigation meshes: a kept mesh loads back the same as the one built, and a
// file that is missing, damaged, cut short or built from other input is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/navigation/NavMeshCache.h"
#include "engine/services/FileIO.h"
#include "navigation_fixture.h"
#include "services_temp_dir.h"

namespace navigation_test {
namespace {

NavBuildSettings Small() {
  NavBuildSettings s;
  s.tileSize = 64;
  return s;
}

void ExpectSameMesh(const NavMesh& a, const NavMesh& b) {
  ASSERT_EQ(a.tileCount(), b.tileCount());
  const auto ea = a.DebugEdges(), eb = b.DebugEdges();
  ASSERT_EQ(ea.size(), eb.size());
  for (size_t i = 0; i < ea.size(); ++i) ASSERT_TRUE(ea[i].a == eb[i].a && ea[i].b == eb[i].b) << i;
  NavPath p, q;
  for (auto [from, to] : {std::pair{Junction(0, 0), Junction(4, 4)}, {Junction(3, 0), Junction(0, 2)}}) {
    ASSERT_TRUE(a.CalculatePath(from, to, p));
    ASSERT_TRUE(b.CalculatePath(from, to, q));
    EXPECT_EQ(p.corners, q.corners);
  }
}

struct CacheTest : ::testing::Test {
  services_test::TempDir dir;
  std::filesystem::path file = dir / "cache/navmesh-grid.bin";
  NavGeometry grid = StreetGrid();
  NavMesh built;
  void SetUp() override {
    ASSERT_TRUE(built.Build(grid, Small()));
    std::string error;
    ASSERT_TRUE(SaveNavMeshFile(built, file, grid, &error)) << error;  // makes the folder too
  }
  std::string Bytes() { return *ReadWholeFile(file); }
  void Write(const std::string& bytes) { ASSERT_TRUE(WriteFileAtomic(file, bytes, false).ok); }
};

TEST_F(CacheTest, AKeptMeshLoadsBackAsBuilt) {
  NavMesh loaded;
  std::string error;
  ASSERT_TRUE(LoadNavMeshFile(loaded, file, grid, Small(), &error)) << error;
  ExpectSameMesh(built, loaded);
  EXPECT_EQ(loaded.settings().tileSize, 64);
}

TEST_F(CacheTest, MissingDamagedShortOrStaleFilesAreRefused) {
  NavGeometry moved = grid;
  moved.vertices[5].x += 0.01f;  // the city changed a little
  NavBuildSettings finer = Small();
  finer.cellSize = 0.25f;
  const std::string good = Bytes();
  struct Case {
    const char* name;
    std::function<void()> spoil;
    const NavGeometry* geometry;
    NavBuildSettings settings;
    const char* why;
  };
  const Case cases[] = {
      {"no file", [&] { std::filesystem::remove(file); }, &grid, Small(), "no file"},
      {"empty", [&] { Write(""); }, &grid, Small(), "not a mesh file"},
      {"not ours", [&] { Write(std::string(200, 'x')); }, &grid, Small(), "not a mesh file"},
      {"cut short", [&] { Write(good.substr(0, good.size() / 2)); }, &grid, Small(), "damaged"},
      {"one byte flipped", [&] { std::string b = good; b[b.size() - 100] ^= 0x10; Write(b); }, &grid, Small(), "damaged"},
      {"other geometry", [] {}, &moved, Small(), "stale"},
      {"other settings", [] {}, &grid, finer, "stale"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(good);
    c.spoil();
    NavMesh loaded;
    ASSERT_TRUE(loaded.Build(grid, Small()));  // a refused file leaves no old mesh behind
    std::string error;
    EXPECT_FALSE(LoadNavMeshFile(loaded, file, *c.geometry, c.settings, &error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_FALSE(loaded.valid());
  }
}

TEST_F(CacheTest, TilesThatDoNotAddUpAreRefusedEvenWithAGoodChecksum) {
  // Tile bytes damaged where a checksum would not see it (written back under a fresh one):
  // a tile whose size does not match its header's counts never reaches Detour.
  std::string tiles = built.SaveTiles();
  NavMesh loaded;
  ASSERT_TRUE(loaded.LoadTiles(tiles, Small()));
  ExpectSameMesh(built, loaded);
  // The first tile's header follows the format, version, mesh parameters, tile count and size.
  const size_t header = 4 + 4 + sizeof(float) * 5 + 4 * 2 + 4 + 4;
  std::string grown = tiles;
  grown[header + 28] ^= 0x7f;  // its vertex count
  std::string why;
  EXPECT_FALSE(loaded.LoadTiles(grown, Small(), &why));
  EXPECT_FALSE(loaded.valid());
  EXPECT_FALSE(loaded.LoadTiles(tiles.substr(0, tiles.size() - 1), Small(), &why));
  EXPECT_FALSE(loaded.LoadTiles(tiles + "z", Small(), &why));
}

}  // namespace
}  // namespace navigation_test
