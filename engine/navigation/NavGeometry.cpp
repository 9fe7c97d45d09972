// Box, quad and triangle input for navigation mesh builds.
#include "engine/navigation/NavGeometry.h"

#include <array>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

glm::vec3 Normal(glm::vec3 a, glm::vec3 b, glm::vec3 c) { return glm::cross(b - a, c - a); }

}  // namespace

void NavGeometry::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void NavGeometry::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
  // The mesh builder treats a triangle as walkable only when its normal points up.
  if (Normal(a, b, c).y < 0) std::swap(b, d);
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void NavGeometry::AddBox(glm::vec3 centre, glm::vec3 size, float yawDegrees) {
  const glm::mat4 m = glm::rotate(glm::mat4(1.0f), glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  AddBox(glm::translate(glm::mat4(1.0f), centre) * m, glm::vec3(0.0f), size);
}

void NavGeometry::AddBox(const glm::mat4& toWorld, glm::vec3 centre, glm::vec3 size) {
  const glm::vec3 h = size * 0.5f;
  std::array<glm::vec3, 8> p;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 local = centre + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    p[static_cast<size_t>(i)] = glm::vec3(toWorld * glm::vec4(local, 1.0f));
  }
  // Faces as corner indices around each face, with their outward axis; the
  // axis (not the centre) decides the winding so flat boxes still face up.
  static constexpr int kFaces[6][4] = {{2, 3, 7, 6}, {0, 1, 5, 4}, {0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  static const glm::vec3 kOut[6] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
  const glm::mat3 turn(toWorld);
  for (int i = 0; i < 6; ++i) {
    const auto& f = kFaces[i];
    glm::vec3 a = p[f[0]], b = p[f[1]], c = p[f[2]], d = p[f[3]];
    if (glm::dot(Normal(a, b, c), turn * kOut[i]) < 0) std::swap(b, d);
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
  }
}

void NavGeometry::Append(const NavGeometry& other) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  indices.reserve(indices.size() + other.indices.size());
  for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

}  // namespace engine
