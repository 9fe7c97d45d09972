// World segments to window pixels through a camera.
#include "app/desktop/inspector/LineProjector.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace app {
namespace {

// The world has X right of +Z forward, GL looks down -Z: the view mirrors Z, as the renderer's does.
glm::mat4 ViewMatrix(const engine::Transform& t) {
  const glm::mat4 rotation = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::transpose(glm::mat4_cast(t.rotation()));
  return rotation * glm::translate(glm::mat4(1.0f), -t.position());
}

// Signed distances of a clip-space point to the six planes of the view volume (inside: all >= 0).
void PlaneDistances(const glm::vec4& p, float d[6]) {
  d[0] = p.w + p.x;
  d[1] = p.w - p.x;
  d[2] = p.w + p.y;
  d[3] = p.w - p.y;
  d[4] = p.w + p.z;  // near
  d[5] = p.w - p.z;  // far
}

glm::vec2 ToWindow(const ScreenView& view, const glm::vec4& clip) {
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return view.origin + glm::vec2(ndc.x * 0.5f + 0.5f, 0.5f - ndc.y * 0.5f) * view.size;
}

}  // namespace

bool ViewOfCamera(const engine::Camera& camera, glm::vec2 windowPixels, ScreenView& out) {
  // The viewport rounds to whole pixels exactly as the renderer's glViewport does.
  const engine::Rect& v = camera.viewport;
  const float w = windowPixels.x, h = windowPixels.y;
  const int x0 = static_cast<int>(std::clamp(v.x, 0.0f, 1.0f) * w);
  const int x1 = static_cast<int>(std::clamp(v.x + v.w, 0.0f, 1.0f) * w);
  const int y0 = static_cast<int>((1.0f - std::clamp(v.y + v.h, 0.0f, 1.0f)) * h);  // from the bottom, as GL counts
  const int y1 = static_cast<int>((1.0f - std::clamp(v.y, 0.0f, 1.0f)) * h);
  if (x1 <= x0 || y1 <= y0) return false;
  const float aspect = static_cast<float>(x1 - x0) / static_cast<float>(y1 - y0);
  const float nearClip = std::max(camera.nearClip, 0.01f);
  const glm::mat4 projection = glm::perspective(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)), aspect,
                                                nearClip, std::max(camera.farClip, nearClip * 2));
  out.viewProj = projection * ViewMatrix(camera.transform());
  out.origin = {static_cast<float>(x0), h - static_cast<float>(y1)};
  out.size = {static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
  out.eye = camera.transform().position();
  return true;
}

engine::Camera* FirstScreenCamera(engine::World& world) {
  engine::Camera* first = nullptr;
  for (engine::SceneObject* o : world.Objects()) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      auto* camera = dynamic_cast<engine::Camera*>(c.get());
      if (!camera || !camera->enabled() || !camera->targetTexture.empty()) continue;
      if (!first || camera->depth < first->depth) first = camera;
    }
  }
  return first;
}

bool ProjectSegment(const ScreenView& view, glm::vec3 a, glm::vec3 b, glm::vec2& outA, glm::vec2& outB) {
  const glm::vec4 ca = view.viewProj * glm::vec4(a, 1.0f);
  const glm::vec4 cb = view.viewProj * glm::vec4(b, 1.0f);
  float da[6], db[6];
  PlaneDistances(ca, da);
  PlaneDistances(cb, db);
  // Liang-Barsky in clip space: keep the part of the segment on the inner side of every plane.
  float t0 = 0.0f, t1 = 1.0f;
  for (int i = 0; i < 6; ++i) {
    if (da[i] < 0 && db[i] < 0) return false;
    if (da[i] < 0) t0 = std::max(t0, da[i] / (da[i] - db[i]));
    else if (db[i] < 0) t1 = std::min(t1, da[i] / (da[i] - db[i]));
  }
  if (t0 > t1) return false;
  const glm::vec4 pa = glm::mix(ca, cb, t0), pb = glm::mix(ca, cb, t1);
  if (pa.w <= 0 || pb.w <= 0) return false;  // only a degenerate view leaves w at zero
  outA = ToWindow(view, pa);
  outB = ToWindow(view, pb);
  return true;
}

float DistanceToSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
  const glm::vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(p, a + ab * t);
}

}  // namespace app
