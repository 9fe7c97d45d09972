// A collider's shape on the Bullet side, built by each collider kind at the
// world scale its object had when it joined.
#pragma once

#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace engine {

struct PhysicsShape {
  std::unique_ptr<btCollisionShape> shape;
  float volume = 0;          // m³, weighs the centre of mass of a compound body
  bool staticOnly = false;   // meshes cannot be parts of a body
  // Triangle data a mesh shape points into (kept alive with it).
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
};

}  // namespace engine
