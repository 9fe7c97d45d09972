/*
 * Turns horizontal drags and held keys into Turn calls on the stage camera; at 0.25 degrees per
 * pixel, a drag of +40 pixels gives -10 degrees.
 */
#include "game/menus/CameraRotation.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/menus/GarageCamera.h"

namespace game {

void CameraRotation::OnDrag(const engine::PointerEventData& e) {
  if (stageCamera) stageCamera->Turn(-e.delta.x * degreesPerPixel);
}

void CameraRotation::OnFrame() {
  if (!stageCamera) return;
  const engine::Input& input = engine().input();
  // Unscaled time keeps the key speed the same when game time is slowed or paused.
  const float step = keyDegreesPerSecond * static_cast<float>(engine().time().unscaledDeltaTime);
  if (input.GetKey(engine::Key::Q)) stageCamera->Turn(step);
  if (input.GetKey(engine::Key::E)) stageCamera->Turn(-step);
}

}  // namespace game
