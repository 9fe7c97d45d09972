// The primitive meshes: the documented unit sizes, and faces that point the
// way they are wound and lit, so culling and lighting agree.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/desktop/Meshes.h"

namespace {

using engine::PrimitiveMesh;

struct Expected {
  PrimitiveMesh mesh;
  const char* name;
  glm::vec3 min, max;
  bool closed;  // a solid: every face looks away from the centre
};

const Expected kMeshes[] = {
    {PrimitiveMesh::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveMesh::Cylinder, "cylinder", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveMesh::Cone, "cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveMesh::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {PrimitiveMesh::Plane, "plane", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, false},
    {PrimitiveMesh::Quad, "quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
};

TEST(PrimitiveMeshes, HaveTheDocumentedUnitSizeAndOutwardCounterClockwiseFaces) {
  for (const Expected& e : kMeshes) {
    SCOPED_TRACE(e.name);
    const app::MeshData m = app::BuildPrimitive(e.mesh);
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);

    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const app::MeshVertex& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
      EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1);
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(lo[axis], e.min[axis], 1e-5f) << "axis " << axis;
      EXPECT_NEAR(hi[axis], e.max[axis], 1e-5f) << "axis " << axis;
    }

    for (size_t i = 0; i < m.indices.size(); i += 3) {
      ASSERT_LT(m.indices[i + 2], m.vertices.size());
      const app::MeshVertex& a = m.vertices[m.indices[i]];
      const app::MeshVertex& b = m.vertices[m.indices[i + 1]];
      const app::MeshVertex& c = m.vertices[m.indices[i + 2]];
      const glm::vec3 wound = glm::cross(b.position - a.position, c.position - a.position);
      ASSERT_GT(glm::length(wound), 1e-7f) << "degenerate triangle " << i / 3;
      const glm::vec3 shaded = a.normal + b.normal + c.normal;
      EXPECT_GT(glm::dot(wound, shaded), 0.0f) << "triangle " << i / 3 << " is wound against its normals";
      if (e.closed) {
        const glm::vec3 centre = (a.position + b.position + c.position) / 3.0f;
        EXPECT_GT(glm::dot(wound, centre), 0.0f) << "triangle " << i / 3 << " faces inwards";
      }
    }
  }
}

TEST(PrimitiveMeshes, FlatOnesFaceTheDocumentedWay) {
  for (const app::MeshVertex& v : app::BuildPrimitive(PrimitiveMesh::Plane).vertices)
    EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
  for (const app::MeshVertex& v : app::BuildPrimitive(PrimitiveMesh::Quad).vertices)
    EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
}

// Seen from outside, with X to the right of +Z as the world is drawn, texture u must run to
// the viewer's right and v upwards, or pictures on signs read mirrored.
TEST(PrimitiveMeshes, PicturesReadTheRightWayRoundFromTheFront) {
  const app::MeshData quad = app::BuildPrimitive(PrimitiveMesh::Quad);  // seen from -Z: right is +X
  const app::MeshData box = app::BuildPrimitive(PrimitiveMesh::Box);
  for (const app::MeshVertex& v : quad.vertices) {
    EXPECT_FLOAT_EQ(v.uv.x, v.position.x + 0.5f);
    EXPECT_FLOAT_EQ(v.uv.y, v.position.y + 0.5f);
  }
  for (const app::MeshVertex& v : box.vertices) {
    if (v.normal != glm::vec3(0, 0, 1)) continue;  // the back face, seen from +Z: right is -X
    EXPECT_FLOAT_EQ(v.uv.x, 0.5f - v.position.x);
    EXPECT_FLOAT_EQ(v.uv.y, v.position.y + 0.5f);
  }
}

}  // namespace
