/*
 * Reacts to the control channels by switching camera objects on and off, and runs the weather from
 * timers. The first frame draws a delay and schedules the rain, which in turn schedules its own
 * end; each of the two starts a colour fade that advances once per frame. Parking successfully
 * cuts all of this short from whatever stage it has reached.
 */
#include "game/presentation/CameraManager.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorFilterVolume.h"
#include "engine/render/ParticleEffect.h"
#include "engine/services/Log.h"
#include "game/driving/ControllManager.h"
#include "game/ride/TriggerEnter.h"

namespace game {
namespace {

const char* StateName(CameraState s) {
  switch (s) {
    case CameraState::DriverView: return "DriverView";
    case CameraState::ArialView: return "ArialView";
    case CameraState::view360: return "view360";
    case CameraState::ReverseCamera: return "ReverseCamera";
  }
  return "?";
}

void Show(engine::Camera* camera, bool on) {
  if (camera) camera->object().SetActive(on);
}

}  // namespace

void CameraManager::OnEnable() {
  ControllManager::CameraChange.Add(this, [this](CameraState s) { CameraSwitch(s); });
  ControllManager::RearViewCamera.Add(this, [this](bool on) { RearCamera(on); });
  TriggerEnter::ParkedSuccessfully.Add(this, [this] { ClearSkies(); });
}

void CameraManager::OnDisable() {
  ControllManager::CameraChange.Remove(this);
  ControllManager::RearViewCamera.Remove(this);
  TriggerEnter::ParkedSuccessfully.Remove(this);
}

void CameraManager::ClearSkies() {
  // Both timers go as well as the running fade: a StopRain left pending would later start a fade
  // from the rain colour under a clear sky. Parking before the rain begins means it never comes.
  CancelInvoke("RainEffect");
  CancelInvoke("StopRain");
  StopAllRoutines();
  if (rainParticles) rainParticles->Stop();
  // Set after the routines are stopped, or a running fade could overwrite it on the next frame.
  if (globalVolume) globalVolume->colorFilter = dayLightColor;
}

void CameraManager::OnFirstFrame() {
  // Range excludes its upper bound, so the added 1 lets the longest delay be drawn.
  rainDelay_ = engine().random().Range(kRainDelayMin, kRainDelayMax + 1);
  Invoke("RainEffect", rainDelay_, [this] { RainEffect(); });
}

// Only the aerial and driver views change cameras here; other states are just logged and leave
// both as they were.
void CameraManager::CameraSwitch(CameraState state) {
  if (state == CameraState::ArialView) {
    Show(m_DriverCamera, false);
    Show(m_ArialCamera, true);
  } else if (state == CameraState::DriverView) {
    Show(m_DriverCamera, true);
    Show(m_ArialCamera, false);
  }
  engine().log().Info(fmt::format("Drovan got Camera call at camera Manager {}", StateName(state)));
}

void CameraManager::RearCamera(bool status) { Show(m_RearViewCamera, status); }

// With a delay of 40 s, the rain starts at 40, the colour is fully changed at about 50, the
// clearing fade starts at 150 and ends at about 160.
void CameraManager::RainEffect() {
  if (rainParticles) rainParticles->Play();
  StartRainTransition();
  Invoke("StopRain", kRainLength, [this] { StopRain(); });
}

void CameraManager::StopRain() { ClearRainEffect(); }

void CameraManager::StartRainTransition() { StartRoutine(Fade(dayLightColor, rainColor)); }

void CameraManager::ClearRainEffect() { StartRoutine(Fade(rainColor, dayLightColor)); }

engine::Routine CameraManager::Fade(engine::Color from, engine::Color to) {
  // Always from the fixed start colour, so a fade never depends on where another left off.
  double t = 0;
  while (true) {
    if (!globalVolume) co_return;
    // The last blend may fall short of or pass the end, so the exact end colour is written before
    // the routine finishes.
    if (t >= kFadeSeconds) {
      globalVolume->colorFilter = to;
      co_return;
    }
    t += engine().time().deltaTime;
    globalVolume->colorFilter = engine::LerpColor(from, to, static_cast<float>(t / kFadeSeconds));
    co_await engine::NextFrame{};
  }
}

}  // namespace game
