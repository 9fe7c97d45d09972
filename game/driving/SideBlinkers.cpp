/*
 * Runs the indicators and the hazard lights as two coroutines that alternate lit and dark phases,
 * tinting pictures and raising the static channels in each phase. The two modes exclude each
 * other: starting the hazard lights stops the indicators, and pressing a side button stops the
 * hazard lights first. Both share one tick source and the same channels, so a stop silences the
 * tick and announces dark before the other mode starts.
 */
#include "game/driving/SideBlinkers.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Image.h"
#include "game/presentation/AudioManager.h"

namespace game {
namespace {

void Tint(engine::Image* image, engine::Color color) {
  if (image) image->color = color;
}

void Announce(Channel<void(bool)>& channel, bool lit) {
  if (channel.HasListeners()) channel.Raise(lit);
}

// Every switch-off and dark phase of the indicators announces all three lamps dark.
void AnnounceAllDark() {
  Announce(SideBlinkers::GetRightIndicator, false);
  Announce(SideBlinkers::GetLeftIndicator, false);
  Announce(SideBlinkers::GetToggleHazard, false);
}

}  // namespace

// The sound setting is read here once; a source disabled now is then skipped by PlayTick.
void SideBlinkers::OnFirstFrame() {
  if (audioSource && AudioManager::Instance && !AudioManager::Instance->isAudioOn) audioSource->SetEnabled(false);
}

void SideBlinkers::ToggleLeftBlinker() { ToggleSide(true); }
void SideBlinkers::ToggleRightBlinker() { ToggleSide(false); }

void SideBlinkers::ToggleSide(bool left) {
  engine().haptics().Pulse(engine::HapticStrength::Medium);
  // Starting the hazard lights cleared both side flags, so after this stop the pressed side starts
  // blinking rather than being taken as already on.
  if (isHazardLight) StopHazardLights();
  // Pressing the side that is already blinking switches it off; pressing the other side switches
  // over directly, since both flags are rewritten below.
  if (left ? isLeftBlinkerOn : isRightBlinkerOn) {
    StopIndicators();
    return;
  }
  isLeftBlinkerOn = left;
  isRightBlinkerOn = !left;
  StartIndicators();
}

void SideBlinkers::ToggleHazardLight() {
  engine().haptics().Pulse(engine::HapticStrength::Medium);
  if (isHazardLight) StopHazardLights();
  else StartHazardLights();
}

void SideBlinkers::StartIndicators() {
  PlayTick();
  // The previous loop has to end first, otherwise two loops would blink the same lamps out of
  // step.
  StopRoutine(blinkerRoutine);
  blinkerRoutine = StartRoutine(IndicatorRoutine());
}

// Safe to call with nothing blinking: it just repeats the dark state, which StartHazardLights
// relies on.
void SideBlinkers::StopIndicators() {
  StopTick();
  isLeftBlinkerOn = false;
  isRightBlinkerOn = false;
  StopRoutine(blinkerRoutine);
  Tint(leftBlinkerImage, inactiveColor);
  Tint(rightBlinkerImage, inactiveColor);
  AnnounceAllDark();
}

void SideBlinkers::StartHazardLights() {
  isHazardLight = true;
  // Must come before PlayTick and the new routine, because it stops the shared tick and announces
  // all lamps dark.
  StopIndicators();
  PlayTick();
  StopRoutine(hazardRoutine);
  hazardRoutine = StartRoutine(HazardRoutine());
}

// The routine may be stopped in the middle of a lit phase, so the picture and the listeners are
// set dark here rather than left to the loop.
void SideBlinkers::StopHazardLights() {
  isHazardLight = false;
  StopTick();
  StopRoutine(hazardRoutine);
  Tint(hazardImage, inactiveColor);
  AnnounceAllDark();
}

void SideBlinkers::PlayTick() {
  // A source disabled because sound is off stays silent.
  if (audioSource && audioSource->isActiveAndEnabled()) audioSource->Play();
}

void SideBlinkers::StopTick() {
  if (audioSource) audioSource->Stop();
}

// Loops until StopRoutine ends it or both side flags are clear. With blinkInterval at 0.5 a full
// blink takes one second.
engine::Routine SideBlinkers::IndicatorRoutine() {
  while (true) {
    if (isLeftBlinkerOn) {
      Tint(leftBlinkerImage, activeColor);
      Announce(GetLeftIndicator, true);
    }
    if (!isLeftBlinkerOn && !isRightBlinkerOn) co_return;
    if (isRightBlinkerOn) {
      Tint(rightBlinkerImage, activeColor);
      Announce(GetRightIndicator, true);
    }
    co_await engine::WaitSeconds(blinkInterval);
    // Both sides are darkened whichever was lit, which also clears the old side after a
    // switch-over.
    Tint(leftBlinkerImage, inactiveColor);
    Tint(rightBlinkerImage, inactiveColor);
    AnnounceAllDark();
    co_await engine::WaitSeconds(blinkInterval);
  }
}

// The flag is tested once per full blink; StopHazardLights does not wait for that and stops the
// routine itself.
engine::Routine SideBlinkers::HazardRoutine() {
  while (isHazardLight) {
    // The display's indicator pictures stay dark; the bus's and cluster's lamps blink both sides.
    Tint(hazardImage, activeColor);
    Announce(GetLeftIndicator, true);
    Announce(GetRightIndicator, true);
    Announce(GetToggleHazard, true);
    co_await engine::WaitSeconds(blinkInterval);
    Tint(hazardImage, inactiveColor);
    Announce(GetLeftIndicator, false);
    Announce(GetRightIndicator, false);
    Announce(GetToggleHazard, false);
    co_await engine::WaitSeconds(blinkInterval);
  }
}

bool SideBlinkers::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name == "isLeftBlinkerOn") out = isLeftBlinkerOn;
  else if (name == "isRightBlinkerOn") out = isRightBlinkerOn;
  else if (name == "isHazardLight") out = isHazardLight;
  else return false;
  return true;
}

}  // namespace game
