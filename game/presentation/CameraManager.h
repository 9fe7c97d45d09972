// The ride's cameras and weather: switches the driver and aerial cameras on
// the hub's camera button, shows the rear camera in reverse, and runs one
// rain episode per ride with the colour filter faded to rain and back.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "game/core/Enums.h"

namespace engine {
class Camera;
class ColorFilterVolume;
class ParticleEffect;
}  // namespace engine

namespace game {

class CameraManager : public engine::Component {
 public:
  static constexpr int kRainDelayMin = 30;        // seconds, whole, inclusive
  static constexpr int kRainDelayMax = 99;        // seconds, whole, inclusive
  static constexpr double kRainLength = 110.0;    // seconds from rain start to the clearing fade
  static constexpr double kFadeSeconds = 10.0;

  // Set by the scene builder, as an editor would.
  engine::Camera* m_ArialCamera = nullptr;
  engine::Camera* m_MapCamera = nullptr;  // never switched here
  engine::Camera* m_RearViewCamera = nullptr;
  engine::Camera* m_DriverCamera = nullptr;
  engine::ParticleEffect* rainParticles = nullptr;
  engine::ColorFilterVolume* globalVolume = nullptr;
  engine::Color rainColor{0.55f, 0.60f, 0.70f, 1.0f};
  engine::Color dayLightColor = engine::Color::White();

  // Channel handlers.
  void CameraSwitch(CameraState state);
  void RearCamera(bool status);

  // Rain: starts the particles and the fade to rain, and schedules StopRain.
  void RainEffect();
  // Starts the fade back to clear; the particles run out on their own.
  void StopRain();
  // The fades alone, for controls wired in the scene.
  void StartRainTransition();
  void ClearRainEffect();
  // The ride is over: no more rain, none still falling, the daylight back at once.
  void ClearSkies();

  // Seconds drawn for the wait before the rain (0 before the first frame).
  int rainDelay() const { return rainDelay_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnFirstFrame() override;

 private:
  engine::Routine Fade(engine::Color from, engine::Color to);
  int rainDelay_ = 0;
};

}  // namespace game
