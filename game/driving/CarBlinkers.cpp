/*
 * Runs both indicator buttons through one toggle that leaves at most one side on. The two flags it
 * sets are shared with a coroutine, which blinks the lamp of the side that is on until both flags
 * are clear.
 */
#include "game/driving/CarBlinkers.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"

namespace game {
namespace {

void Tint(engine::Image* image, engine::Color color) {
  if (image) image->color = color;
}

}  // namespace

void CarBlinkers::ToggleLeftBlinker() { ToggleSide(true); }
void CarBlinkers::ToggleRightBlinker() { ToggleSide(false); }

void CarBlinkers::ToggleSide(bool left) {
  if (left ? isLeftBlinkerOn : isRightBlinkerOn) {
    StopIndicators();
    return;
  }
  isLeftBlinkerOn = left;
  isRightBlinkerOn = !left;
  if (audioSource && audioSource->isActiveAndEnabled()) audioSource->Play();
  // The running loop reads the same flags, so without this stop two loops would blink the lamps
  // out of step.
  StopRoutine(blinkerRoutine);
  blinkerRoutine = StartRoutine(IndicatorRoutine());
}

void CarBlinkers::StopIndicators() {
  if (audioSource) audioSource->Stop();
  isLeftBlinkerOn = false;
  isRightBlinkerOn = false;
  StopRoutine(blinkerRoutine);
  Tint(leftBlinkerImage, inactiveColor);
  Tint(rightBlinkerImage, inactiveColor);
}

engine::Routine CarBlinkers::IndicatorRoutine() {
  while (isLeftBlinkerOn || isRightBlinkerOn) {
    if (isLeftBlinkerOn) Tint(leftBlinkerImage, activeColor);
    if (isRightBlinkerOn) Tint(rightBlinkerImage, activeColor);
    co_await engine::WaitSeconds(blinkInterval);
    // Both lamps go dark, so one still lit from before a change of side is cleared here too.
    Tint(leftBlinkerImage, inactiveColor);
    Tint(rightBlinkerImage, inactiveColor);
    co_await engine::WaitSeconds(blinkInterval);
  }
}

}  // namespace game
