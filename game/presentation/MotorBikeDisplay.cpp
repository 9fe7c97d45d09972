/*
 * Connects the camera button and the speed label to the bike. NextCamera flips cameraState and
 * passes it to the camera manager, OnFrame rewrites the speed text, and ReadProperty reports the
 * view by name. The sound, the cameras and the label are each optional.
 */
#include "game/presentation/MotorBikeDisplay.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Rounding.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Label.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraManager.h"
#include "game/traffic/MotorBikeController.h"

namespace game {

void MotorBikeDisplay::NextCamera() {
  if (AudioManager::Instance) AudioManager::Instance->Play2Dsound("ButtonClick");
  engine().haptics().Pulse(engine::HapticStrength::Medium);
  // The view flips even when no camera manager is set, so cameraState then changes alone.
  cameraState = cameraState == CameraState::DriverView ? CameraState::ArialView : CameraState::DriverView;
  if (cameras) cameras->CameraSwitch(cameraState);
}

void MotorBikeDisplay::OnFrame() {
  // Metres per second times 3.6 gives km/h: 10 m/s shows as 36.
  if (bike && speedText) speedText->text = std::to_string(engine::RoundToInt(bike->speed() * 3.6));
}

bool MotorBikeDisplay::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name != "cameraState") return false;
  out = std::string(cameraState == CameraState::DriverView ? "DriverView" : "ArialView");
  return true;
}

}  // namespace game
