// Collider outlines: box edges, three great circles for a sphere, rings and
// side lines for a capsule, every triangle edge of a mesh.
#include "app/desktop/inspector/ColliderWireframe.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace app {
namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr float kMinSize = 1e-4f;  // as the physics shapes keep a size

// Where the physics world puts a collider's shape.
struct Pose {
  glm::vec3 at;
  glm::quat rotation;
  glm::vec3 scale;  // world scale; a mirrored mesh keeps its signs, the solid shapes use its size
};

Pose PoseOf(const engine::Collider& c) {
  const engine::Transform& t = c.transform();
  return {t.TransformPoint(c.center), t.rotation(), t.lossyScale()};
}

// An arc about `centre` in the plane of the unit axes u and v, from angle `from` over `sweep` radians.
void AppendArc(glm::vec3 centre, glm::vec3 u, glm::vec3 v, float radius, float from, float sweep, int pieces,
               std::vector<Segment>& out) {
  auto point = [&](int i) {
    const float a = from + sweep * static_cast<float>(i) / static_cast<float>(pieces);
    return centre + (u * std::cos(a) + v * std::sin(a)) * radius;
  };
  glm::vec3 last = point(0);
  for (int i = 1; i <= pieces; ++i) {
    const glm::vec3 next = point(i);
    out.push_back({last, next});
    last = next;
  }
}

void AppendSphere(const engine::SphereCollider& s, std::vector<Segment>& out) {
  const Pose p = PoseOf(s);
  const glm::vec3 size = glm::abs(p.scale);
  const float r = std::max(std::fabs(s.radius) * std::max({size.x, size.y, size.z}), kMinSize);
  const glm::vec3 x = p.rotation * glm::vec3(1, 0, 0), y = p.rotation * glm::vec3(0, 1, 0), z = p.rotation * glm::vec3(0, 0, 1);
  AppendArc(p.at, x, y, r, 0, kTwoPi, kCircleSegments, out);
  AppendArc(p.at, y, z, r, 0, kTwoPi, kCircleSegments, out);
  AppendArc(p.at, z, x, r, 0, kTwoPi, kCircleSegments, out);
}

void AppendCapsule(const engine::CapsuleCollider& c, std::vector<Segment>& out) {
  const Pose p = PoseOf(c);
  const int axis = std::clamp(c.direction, 0, 2);
  const int i1 = (axis + 1) % 3, i2 = (axis + 2) % 3;
  const glm::vec3 size = glm::abs(p.scale);
  const float r = std::max(std::fabs(c.radius) * std::max(size[i1], size[i2]), kMinSize);
  // The height counts both end caps; what is left between them is the straight part.
  const float halfStraight = std::max(std::fabs(c.height) * size[axis] - 2.0f * r, 0.0f) * 0.5f;
  const glm::vec3 unit[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const glm::vec3 along = p.rotation * unit[axis], u = p.rotation * unit[i1], v = p.rotation * unit[i2];
  const glm::vec3 top = p.at + along * halfStraight, bottom = p.at - along * halfStraight;
  const int half = kCircleSegments / 2;
  AppendArc(top, u, v, r, 0, kTwoPi, kCircleSegments, out);
  AppendArc(bottom, u, v, r, 0, kTwoPi, kCircleSegments, out);
  for (glm::vec3 side : {u, -u, v, -v}) out.push_back({bottom + side * r, top + side * r});
  // Half circles over each end, in the two planes through the long axis.
  for (glm::vec3 w : {u, v}) {
    AppendArc(top, w, along, r, 0, kTwoPi * 0.5f, half, out);
    AppendArc(bottom, w, -along, r, 0, kTwoPi * 0.5f, half, out);
  }
}

void AppendMesh(const engine::MeshCollider& m, std::vector<Segment>& out) {
  const Pose p = PoseOf(m);
  const auto& v = m.vertices;
  auto world = [&](std::uint32_t i) { return p.at + p.rotation * (v[i] * p.scale); };
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const std::uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    if (a >= v.size() || b >= v.size() || c >= v.size()) continue;  // the physics world skips these too
    const glm::vec3 pa = world(a), pb = world(b), pc = world(c);
    out.push_back({pa, pb});
    out.push_back({pb, pc});
    out.push_back({pc, pa});
  }
}

}  // namespace

void AppendBoxLines(glm::vec3 centre, const glm::quat& rotation, glm::vec3 half, std::vector<Segment>& out) {
  auto corner = [&](int i) {
    const glm::vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
    return centre + rotation * (sign * half);
  };
  // Corners i and j share an edge when their numbers differ in one bit.
  for (int i = 0; i < 8; ++i)
    for (int bit = 1; bit < 8; bit <<= 1)
      if (!(i & bit)) out.push_back({corner(i), corner(i | bit)});
}

void AppendColliderLines(const engine::Collider& collider, std::vector<Segment>& out) {
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
    const Pose p = PoseOf(*box);
    AppendBoxLines(p.at, p.rotation, glm::max(glm::abs(box->size * p.scale) * 0.5f, glm::vec3(kMinSize)), out);
  } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
    AppendSphere(*sphere, out);
  } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
    AppendCapsule(*capsule, out);
  } else if (const auto* mesh = dynamic_cast<const engine::MeshCollider*>(&collider)) {
    AppendMesh(*mesh, out);
  }
}

}  // namespace app
