/*
 * Builds a static Bullet triangle mesh from the collider's vertices and indices, dropping bad
 * triangles and baking the scale into the points. The returned PhysicsShape owns the arrays that
 * Bullet reads in place.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/internal/PhysicsShape.h"

namespace engine {

std::unique_ptr<PhysicsShape> MeshCollider::CreateShape(const glm::vec3& scale) const {
  // Keep only whole triangles that point at real vertices.
  std::vector<int> tris;
  tris.reserve(indices.size());
  // A leftover tail is ignored: 7 indices give two triangles and the last index is dropped.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size()) continue;
    for (size_t k = 0; k < 3; ++k) tris.push_back(static_cast<int>(indices[i + k]));
  }
  if (tris.empty()) return nullptr;
  auto out = std::make_unique<PhysicsShape>();
  out->staticOnly = true;
  out->meshIndices = std::move(tris);
  out->meshVertices.reserve(vertices.size() * 3);
  for (const glm::vec3& v : vertices) {
    const glm::vec3 p = v * scale;
    out->meshVertices.insert(out->meshVertices.end(), {p.x, p.y, p.z});
  }
  // The descriptor stores raw pointers into the two vectors, so they must not be resized from here
  // on and must live as long as the shape.
  btIndexedMesh mesh;
  mesh.m_numTriangles = static_cast<int>(out->meshIndices.size() / 3);
  mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(out->meshIndices.data());
  mesh.m_triangleIndexStride = 3 * sizeof(int);
  mesh.m_numVertices = static_cast<int>(vertices.size());
  mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(out->meshVertices.data());
  mesh.m_vertexStride = 3 * sizeof(btScalar);
  mesh.m_indexType = PHY_INTEGER;
  mesh.m_vertexType = PHY_FLOAT;
  out->meshArray = std::make_unique<btTriangleIndexVertexArray>();
  out->meshArray->addIndexedMesh(mesh, PHY_INTEGER);
  out->shape = std::make_unique<btBvhTriangleMeshShape>(out->meshArray.get(), true);
  return out;
}

}  // namespace engine
