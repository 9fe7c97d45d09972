// Plain triangle soup of the surfaces a scene marks drivable (roads), the
// input of a navigation mesh build. Holds no engine objects, so it can be
// handed to a worker thread.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct NavGeometry {
  std::vector<glm::vec3> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  // Adds a solid box turned about the vertical axis by yawDegrees.
  void AddBox(glm::vec3 centre, glm::vec3 size, float yawDegrees = 0);
  // Adds a box given in an object's space, placed in the world by toWorld.
  void AddBox(const glm::mat4& toWorld, glm::vec3 centre, glm::vec3 size);
  // Adds a flat four-cornered surface (corners in order around it), facing up.
  void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
  // Adds one triangle as given.
  void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
  // Appends another geometry.
  void Append(const NavGeometry& other);
  size_t triangleCount() const { return indices.size() / 3; }
  bool empty() const { return indices.empty(); }
};

}  // namespace engine
