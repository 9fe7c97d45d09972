// Builds the unit primitives: flat faces get their own vertices so edges stay
// sharp; round sides share vertices around so they shade smoothly.
#include "app/desktop/Meshes.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace app {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRoundSegments = 32;  // around cylinders, cones and spheres
constexpr int kSphereRings = 16;

std::uint32_t Add(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
  m.vertices.push_back({p, n, uv});
  return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

void Triangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  m.indices.insert(m.indices.end(), {a, b, c});
}

// A square face of side 1 centred at centre*0.5, facing normal. uAxis x vAxis must equal the
// normal so the winding comes out counter-clockwise; texture u runs against uAxis, because the
// world is drawn with X to the right of +Z, and a picture must not read mirrored from outside.
void Face(MeshData& m, glm::vec3 centre, glm::vec3 normal, glm::vec3 uAxis, glm::vec3 vAxis) {
  const glm::vec3 c = centre * 0.5f;
  const std::uint32_t a = Add(m, c - 0.5f * uAxis - 0.5f * vAxis, normal, {1, 0});
  const std::uint32_t b = Add(m, c + 0.5f * uAxis - 0.5f * vAxis, normal, {0, 0});
  const std::uint32_t d = Add(m, c + 0.5f * uAxis + 0.5f * vAxis, normal, {0, 1});
  const std::uint32_t e = Add(m, c - 0.5f * uAxis + 0.5f * vAxis, normal, {1, 1});
  Triangle(m, a, b, d);
  Triangle(m, a, d, e);
}

MeshData Box() {
  MeshData m;
  const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  Face(m, x, x, -z, y);
  Face(m, -x, -x, z, y);
  Face(m, y, y, x, -z);
  Face(m, -y, -y, x, z);
  Face(m, z, z, x, y);
  Face(m, -z, -z, -x, y);
  return m;
}

// A flat disc of radius 0.5 at height y facing up (+1) or down (-1).
void Cap(MeshData& m, float y, float facing) {
  const glm::vec3 n{0, facing, 0};
  const std::uint32_t centre = Add(m, {0, y, 0}, n, {0.5f, 0.5f});
  const std::uint32_t first = static_cast<std::uint32_t>(m.vertices.size());
  for (int i = 0; i <= kRoundSegments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / kRoundSegments;
    const float s = std::sin(a), c = std::cos(a);
    Add(m, {0.5f * s, y, 0.5f * c}, n, {0.5f + 0.5f * s, 0.5f + 0.5f * c});
  }
  for (std::uint32_t i = 0; i < kRoundSegments; ++i) {
    // Increasing angle turns from +Z towards +X: counter-clockwise about +Y.
    if (facing > 0)
      Triangle(m, centre, first + i, first + i + 1);
    else
      Triangle(m, centre, first + i + 1, first + i);
  }
}

// The round side between radius r0 at y = -0.5 and r1 at y = +0.5 (a cone when r1 is 0).
void Side(MeshData& m, float r0, float r1) {
  const float slope = r0 - r1;  // outward normal leans up by this much per unit of height
  const std::uint32_t first = static_cast<std::uint32_t>(m.vertices.size());
  for (int i = 0; i <= kRoundSegments; ++i) {
    const float u = static_cast<float>(i) / kRoundSegments;
    const float a = 2 * kPi * u;
    const float s = std::sin(a), c = std::cos(a);
    const glm::vec3 n = glm::normalize(glm::vec3(s, slope, c));
    Add(m, {r0 * s, -0.5f, r0 * c}, n, {1 - u, 0});  // u against the angle, as in Face
    Add(m, {r1 * s, 0.5f, r1 * c}, n, {1 - u, 1});
  }
  for (std::uint32_t i = 0; i < kRoundSegments; ++i) {
    const std::uint32_t b0 = first + 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    Triangle(m, b0, b1, t1);
    if (r1 > 0) Triangle(m, b0, t1, t0);
  }
}

MeshData Cylinder() {
  MeshData m;
  Side(m, 0.5f, 0.5f);
  Cap(m, 0.5f, 1);
  Cap(m, -0.5f, -1);
  return m;
}

MeshData Cone() {
  MeshData m;
  Side(m, 0.5f, 0.0f);
  Cap(m, -0.5f, -1);
  return m;
}

MeshData Sphere() {
  MeshData m;
  for (int ring = 0; ring <= kSphereRings; ++ring) {
    const float v = static_cast<float>(ring) / kSphereRings;
    const float polar = kPi * (1 - v);  // v = 0 at the bottom
    for (int i = 0; i <= kRoundSegments; ++i) {
      const float u = static_cast<float>(i) / kRoundSegments;
      const float a = 2 * kPi * u;
      const glm::vec3 n{std::sin(polar) * std::sin(a), std::cos(polar), std::sin(polar) * std::cos(a)};
      Add(m, 0.5f * n, n, {1 - u, v});
    }
  }
  const std::uint32_t row = kRoundSegments + 1;
  for (std::uint32_t ring = 0; ring < kSphereRings; ++ring) {
    for (std::uint32_t i = 0; i < kRoundSegments; ++i) {
      const std::uint32_t b0 = ring * row + i, b1 = b0 + 1, t0 = b0 + row, t1 = t0 + 1;
      if (ring > 0) Triangle(m, b0, b1, t1);  // the poles' rows are points: skip the empty triangles
      if (ring + 1 < kSphereRings) Triangle(m, b0, t1, t0);
    }
  }
  return m;
}

}  // namespace

MeshData BuildPrimitive(engine::PrimitiveMesh mesh) {
  MeshData m;
  switch (mesh) {
    case engine::PrimitiveMesh::Box:
      return Box();
    case engine::PrimitiveMesh::Cylinder:
      return Cylinder();
    case engine::PrimitiveMesh::Cone:
      return Cone();
    case engine::PrimitiveMesh::Sphere:
      return Sphere();
    case engine::PrimitiveMesh::Plane:
      Face(m, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
      return m;
    case engine::PrimitiveMesh::Quad:
      Face(m, {0, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0});
      return m;
  }
  return m;
}

}  // namespace app
