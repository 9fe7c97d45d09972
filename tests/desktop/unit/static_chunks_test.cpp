// The still city merged per ground cell: where instances land, that their
// vertices end up in the world, and that a rebuild or a change of looks
// touches (and re-versions) only the chunks it has to, since the renderer
// uploads a chunk again whenever its version moves.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/Meshes.h"
#include "app/desktop/StaticChunks.h"

namespace {

using engine::PrimitiveMesh;

struct StaticChunksTest : ::testing::Test {
  app::StaticChunks chunks;
  engine::Texture picture = engine::Texture::Filled("Picture", 2, 2, 0xFFFFFFFFU);
  engine::Material grey{"Grey", {0.5f, 0.5f, 0.5f, 1}};
  engine::Material red{"Red", {1, 0, 0, 1}};
  engine::Material blue{"Blue", {0, 0, 1, 1}};
  engine::Material glass{"Glass", {0.6f, 0.8f, 1, 0.4f}};
  engine::Material poster{"Poster"};
  const size_t boxVertices = app::BuildPrimitive(PrimitiveMesh::Box).vertices.size();
  const size_t boxIndices = app::BuildPrimitive(PrimitiveMesh::Box).indices.size();

  StaticChunksTest() { poster.mainTexture = &picture; }

  static app::StaticInstance At(const engine::Material* m, glm::vec3 p, bool castShadows = true,
                                PrimitiveMesh mesh = PrimitiveMesh::Box) {
    return {mesh, m, castShadows, glm::translate(glm::mat4(1.0f), p)};
  }
  static app::ChunkKey Key(glm::ivec2 cell, const engine::Texture* texture = nullptr, bool seeThrough = false,
                           bool castShadows = true) {
    return {cell, texture, seeThrough, castShadows};
  }
  const app::StaticChunk& Chunk(const app::ChunkKey& key) const { return chunks.chunks().at(key); }
  std::uint64_t Version(glm::ivec2 cell) const { return Chunk(Key(cell)).version; }
};

TEST_F(StaticChunksTest, InstancesLandInTheCellOfTheirPositionAndApartByTextureTransparencyAndShadow) {
  chunks.Rebuild({
      At(&grey, {10, 0, 10}),
      At(&red, {20, 90, 20}),  // another material and height, same chunk
      At(&grey, {159, 0, 159}),
      At(&grey, {160, 0, 0}),  // a cell's edge belongs to the next cell
      At(&grey, {-1, 0, -1}),
      At(&glass, {10, 0, 10}),
      At(&poster, {10, 0, 10}),
      At(&grey, {10, 0, 10}, false),
      At(nullptr, {10, 0, 10}),  // nothing to draw it with
  });
  const std::set<app::ChunkKey> expected{Key({0, 0}),         Key({1, 0}),
                                         Key({-1, -1}),       Key({0, 0}, nullptr, true),
                                         Key({0, 0}, &picture), Key({0, 0}, nullptr, false, false)};
  std::set<app::ChunkKey> found;
  for (const auto& [key, chunk] : chunks.chunks()) found.insert(key);
  EXPECT_EQ(found.size(), chunks.chunks().size());
  EXPECT_EQ(found.size(), expected.size());
  for (const app::ChunkKey& key : expected) EXPECT_EQ(found.count(key), 1u);

  const app::StaticChunk& home = Chunk(Key({0, 0}));
  ASSERT_EQ(home.pieces.size(), 3u);
  EXPECT_EQ(home.vertices.size(), 3 * boxVertices);
  ASSERT_EQ(home.indices.size(), 3 * boxIndices);
  // Each piece's triangles index its own vertices, not the first piece's.
  for (size_t p = 0; p < home.pieces.size(); ++p) {
    const auto& piece = home.pieces[p];
    EXPECT_EQ(piece.vertexCount, boxVertices);
    for (size_t i = p * boxIndices; i < (p + 1) * boxIndices; ++i) {
      EXPECT_GE(home.indices[i], piece.firstVertex);
      EXPECT_LT(home.indices[i], piece.firstVertex + piece.vertexCount);
    }
    const glm::vec4 colour = piece.material == &red ? glm::vec4(1, 0, 0, 1) : glm::vec4(0.5f, 0.5f, 0.5f, 1);
    for (std::uint32_t v = 0; v < piece.vertexCount; ++v)
      ASSERT_EQ(home.vertices[piece.firstVertex + v].color, colour) << "piece " << p;
  }
  EXPECT_EQ(home.pieces[0].material, &red) << "the tallest is drawn first so it hides what lies under it";
}

TEST_F(StaticChunksTest, VerticesAreMovedIntoTheWorldWithTheirNormalsTurnedToMatch) {
  const glm::vec3 centre{100, 2, -30};
  glm::mat4 model = glm::translate(glm::mat4(1.0f), centre);
  model = glm::rotate(model, glm::radians(90.0f), glm::vec3(0, 1, 0));  // local x to world -z, z to x
  model = glm::scale(model, glm::vec3(2, 4, 6));
  chunks.Rebuild({{PrimitiveMesh::Box, &grey, true, model}});
  const app::StaticChunk& box = Chunk(Key({0, -1}));
  ASSERT_EQ(box.vertices.size(), boxVertices);

  const glm::vec3 half{3, 2, 1};  // 6 x 4 x 2 in the world
  glm::vec3 low(1e9f), high(-1e9f);
  for (const app::ChunkVertex& v : box.vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
    // A face's normal is a world axis pointing out through that face.
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
    const glm::vec3 axis = glm::abs(v.normal);
    const float along = glm::dot(axis, half);
    EXPECT_NEAR(glm::max(axis.x, glm::max(axis.y, axis.z)), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(v.position - centre, v.normal), along, 1e-4f);
  }
  EXPECT_NEAR(glm::distance(low, centre - half), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(high, centre + half), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(glm::vec3(box.bounds), centre), 0, 1e-4f);
  EXPECT_NEAR(box.bounds.w, glm::length(half), 1e-4f);

  // Squashed shapes need the inverse scale on their normals: a ball stretched four times
  // taller has flatter sides, its normal at p along p / scale^2.
  const glm::vec3 scale{1, 4, 1};
  chunks.Rebuild({{PrimitiveMesh::Sphere, &grey, true, glm::scale(glm::mat4(1.0f), scale)}});
  const app::StaticChunk& ball = Chunk(Key({0, 0}));
  ASSERT_FALSE(ball.vertices.empty());
  for (const app::ChunkVertex& v : ball.vertices) {
    const glm::vec3 expected = glm::normalize(v.position / (scale * scale));
    ASSERT_GT(glm::dot(v.normal, expected), 0.9999f) << "at " << v.position.x << ", " << v.position.y << ", "
                                                      << v.position.z;
  }
}

TEST_F(StaticChunksTest, ARebuildRemakesOnlyTheChunksWhoseInstancesChanged) {
  std::vector<app::StaticInstance> city{At(&grey, {10, 0, 10}), At(&grey, {200, 0, 10})};
  chunks.Rebuild(city);
  const std::uint64_t near = Version({0, 0}), far = Version({1, 0});
  EXPECT_NE(near, 0u);
  EXPECT_NE(near, far);

  chunks.Rebuild(city);
  EXPECT_EQ(Version({0, 0}), near);
  EXPECT_EQ(Version({1, 0}), far);

  city[0] = At(&grey, {30, 0, 10});  // moved within its cell
  chunks.Rebuild(city);
  const std::uint64_t moved = Version({0, 0});
  EXPECT_GT(moved, std::max(near, far)) << "a new version, never one seen before";
  EXPECT_EQ(Version({1, 0}), far);
  EXPECT_NEAR(Chunk(Key({0, 0})).bounds.x, 30.0f, 1e-4f);

  city[0].material = &red;  // same chunk key, another material
  chunks.Rebuild(city);
  EXPECT_GT(Version({0, 0}), moved);
  EXPECT_EQ(Chunk(Key({0, 0})).vertices[0].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(Version({1, 0}), far);

  const std::uint64_t before = Version({0, 0});
  city.pop_back();  // the far cell's only instance went
  chunks.Rebuild(city);
  EXPECT_EQ(chunks.chunks().count(Key({1, 0})), 0u);
  EXPECT_EQ(Version({0, 0}), before);

  chunks.Rebuild({});
  EXPECT_TRUE(chunks.chunks().empty());
}

TEST_F(StaticChunksTest, RefreshLooksRecoloursOnlyWhatChangedAndLeavesTheRestAlone) {
  chunks.Rebuild({At(&grey, {10, 0, 10}), At(&red, {20, 0, 10}), At(&blue, {200, 0, 10})});
  const std::uint64_t near = Version({0, 0}), far = Version({1, 0});
  chunks.RefreshLooks();
  EXPECT_EQ(Version({0, 0}), near) << "nothing changed: nothing to upload";
  EXPECT_EQ(Version({1, 0}), far);

  red.color = {0, 1, 0, 1};
  chunks.RefreshLooks();
  EXPECT_GT(Version({0, 0}), near);
  EXPECT_EQ(Version({1, 0}), far);
  for (const auto& piece : Chunk(Key({0, 0})).pieces) {
    const glm::vec4 colour = piece.material == &red ? glm::vec4(0, 1, 0, 1) : glm::vec4(0.5f, 0.5f, 0.5f, 1);
    for (std::uint32_t v = 0; v < piece.vertexCount; ++v)
      ASSERT_EQ(Chunk(Key({0, 0})).vertices[piece.firstVertex + v].color, colour);
  }

  // A lamp switched on changes its glow, not its colour.
  const std::uint64_t recoloured = Version({0, 0});
  blue.EnableKeyword("_EMISSION");
  chunks.RefreshLooks();
  EXPECT_GT(Version({1, 0}), far);
  EXPECT_EQ(Version({0, 0}), recoloured);
  for (const app::ChunkVertex& v : Chunk(Key({1, 0})).vertices) ASSERT_GT(v.glow.r, 0.5f);

  const std::uint64_t lit = Version({1, 0});
  chunks.RefreshLooks();
  EXPECT_EQ(Version({0, 0}), recoloured);
  EXPECT_EQ(Version({1, 0}), lit);
}

}  // namespace

namespace {

// A facade texture repeats in whole window bays across each face of a building, however big:
// the repeats per face are the face's size over the tile, rounded, and never fewer than one.
TEST_F(StaticChunksTest, TiledTexturesRepeatInWholeTilesPerFace) {
  engine::Material facade{"Facade"};
  facade.mainTexture = &picture;
  facade.tileWidth = 3.0f;
  facade.tileHeight = 3.5f;
  const glm::mat4 building = glm::scale(glm::mat4(1.0f), glm::vec3(9.4f, 7.0f, 1.2f));
  chunks.Rebuild({{PrimitiveMesh::Box, &facade, true, building}, {PrimitiveMesh::Box, &poster, true, building}});
  // Largest u and v per face normal: ±X faces run along Z (1.2 m: one repeat) and Y, ±Y faces
  // along X and Z, ±Z faces along X and Y.
  const struct {
    glm::vec3 normal;
    glm::vec2 repeats;
  } faces[] = {{{1, 0, 0}, {1, 2}}, {{0, 1, 0}, {3, 1}}, {{0, 0, 1}, {3, 2}}, {{0, 0, -1}, {3, 2}}};
  const app::StaticChunk& chunk = Chunk(Key({0, 0}, &picture));
  for (const auto& face : faces) {
    SCOPED_TRACE(face.normal.x + 2 * face.normal.y + 3 * face.normal.z);
    glm::vec2 most{0}, mostPlain{0};
    for (size_t i = 0; i < chunk.vertices.size(); ++i) {
      const app::ChunkVertex& v = chunk.vertices[i];
      if (glm::dot(v.normal, face.normal) < 0.99f) continue;
      // The first box's vertices came from the tiled material, the second's from the plain one.
      (chunk.pieces[0].material == &facade) == (i < boxVertices) ? most = glm::max(most, v.uv)
                                                                 : mostPlain = glm::max(mostPlain, v.uv);
    }
    EXPECT_EQ(most, face.repeats);
    EXPECT_EQ(mostPlain, glm::vec2(1)) << "an untiled texture spans each face once";
  }
}

}  // namespace
