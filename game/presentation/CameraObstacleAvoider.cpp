/*
 * Swaps the material of tagged scenery for a see-through one by two separate routes. The trigger
 * callbacks keep the replaced material in actualMat, while OnLateFrame keeps an entry for each
 * renderer in cleared_. Each late frame first collects what stands in the way, then restores what
 * no longer does, then hides the newcomers. OnDisable gives back whatever cleared_ still holds.
 */
#include "game/presentation/CameraObstacleAvoider.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

engine::MeshRenderer* ObstacleRenderer(engine::SceneObject& o) {
  if (!o.CompareTag("Crashables")) return nullptr;
  return o.GetComponent<engine::MeshRenderer>();
}

}  // namespace

void CameraObstacleAvoider::OnTriggerEnter(engine::Collider& other) {
  engine::MeshRenderer* renderer = ObstacleRenderer(other.object());
  if (!renderer || !transparentmat) return;
  actualMat = renderer->material;
  renderer->material = transparentmat;
}

void CameraObstacleAvoider::OnTriggerExit(engine::Collider& other) {
  engine::MeshRenderer* renderer = ObstacleRenderer(other.object());
  if (!renderer || !actualMat) return;
  renderer->material = actualMat;
}

// A renderer that no longer shows transparentmat is left alone, so a material set elsewhere in the
// meantime is not overwritten.
void CameraObstacleAvoider::Restore(engine::MeshRenderer& renderer, const std::shared_ptr<engine::Material>& original) {
  if (renderer.material == transparentmat) renderer.material = original;
}

void CameraObstacleAvoider::OnLateFrame() {
  engine::SceneObject* watched = target.get();
  if (!watched || !transparentmat) return;
  const glm::vec3 eye = transform().position();
  // Serves as a set: a renderer struck by several lines of sight gets one entry, and only the
  // presence of the key is tested.
  std::map<engine::MeshRenderer*, bool> inTheWay;
  for (const glm::vec3& local : targetPoints) {
    const glm::vec3 to = watched->transform().TransformPoint(local) - eye;
    const float distance = glm::length(to);
    // A point within a centimetre of the camera gives no usable direction for a ray.
    if (distance < 0.01f) continue;
    for (const engine::RaycastHit& hit : engine().physics().RaycastAll(eye, to, distance)) {
      if (!hit.collider) continue;
      if (engine::MeshRenderer* r = ObstacleRenderer(hit.collider->object())) inTheWay[r] = true;
    }
  }
  // Out of the way again: the own material back.
  for (auto it = cleared_.begin(); it != cleared_.end();) {
    engine::MeshRenderer* r = it->second.first.get();
    // The map's key is just an identity; the renderer is reached through the Ref, which comes back
    // null once it is gone.
    if (!r) {
      it = cleared_.erase(it);
    } else if (!inTheWay.count(r)) {
      Restore(*r, it->second.second);
      it = cleared_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& [r, yes] : inTheWay) {
    // Anything already see-through is skipped; otherwise transparentmat would be saved as the
    // renderer's own material and Restore would never bring the real one back.
    if (cleared_.count(r) || r->material == transparentmat) continue;
    cleared_[r] = {engine::Ref<engine::MeshRenderer>(r), r->material};
    r->material = transparentmat;
  }
}

void CameraObstacleAvoider::OnDisable() {
  for (auto& [key, entry] : cleared_)
    if (engine::MeshRenderer* r = entry.first.get()) Restore(*r, entry.second);
  cleared_.clear();
}

}  // namespace game
