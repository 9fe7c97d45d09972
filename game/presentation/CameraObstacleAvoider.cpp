#include "game/presentation/CameraObstacleAvoider.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

engine::MeshRenderer* ObstacleRenderer(engine::Collider& other) {
  if (!other.object().CompareTag("Crashables")) return nullptr;
  return other.object().GetComponent<engine::MeshRenderer>();
}

}  // namespace

void CameraObstacleAvoider::OnTriggerEnter(engine::Collider& other) {
  engine::MeshRenderer* renderer = ObstacleRenderer(other);
  if (!renderer || !transparentmat) return;
  actualMat = renderer->material;
  renderer->material = transparentmat;
}

void CameraObstacleAvoider::OnTriggerExit(engine::Collider& other) {
  engine::MeshRenderer* renderer = ObstacleRenderer(other);
  if (!renderer || !actualMat) return;
  renderer->material = actualMat;
}

}  // namespace game
