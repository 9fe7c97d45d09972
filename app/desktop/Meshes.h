// The primitive meshes as vertex data, built on the CPU. Every primitive is
// unit sized and centred on its object's origin, so a transform's scale is
// its size in metres:
//   Box       1 x 1 x 1
//   Cylinder  height 1 along Y, radius 0.5, capped
//   Cone      height 1 along Y (apex at +0.5), base radius 0.5, capped
//   Sphere    radius 0.5
//   Plane     1 x 1 in XZ at y = 0, facing +Y (one-sided)
//   Quad      1 x 1 in XY at z = 0, facing -Z, towards a camera looking +Z (one-sided)
// Triangles wind counter-clockwise about their outward normal; texture v
// grows upwards (v = 0 at the bottom of a face).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/MeshRenderer.h"

namespace app {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
};

// The vertex data of one primitive.
MeshData BuildPrimitive(engine::PrimitiveMesh mesh);

// Every primitive, in the enum's order (for uploading all at once).
inline constexpr engine::PrimitiveMesh kAllPrimitives[] = {
    engine::PrimitiveMesh::Box,    engine::PrimitiveMesh::Cylinder, engine::PrimitiveMesh::Plane,
    engine::PrimitiveMesh::Quad,   engine::PrimitiveMesh::Sphere,   engine::PrimitiveMesh::Cone};

}  // namespace app
