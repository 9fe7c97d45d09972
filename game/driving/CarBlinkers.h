// A display-only pair of indicators: blinks two lamp pictures and ticks; no hazard lights,
// no announcements, no haptics.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

namespace game {

class CarBlinkers : public engine::Component {
 public:
  engine::Image* leftBlinkerImage = nullptr;
  engine::Image* rightBlinkerImage = nullptr;
  engine::Color activeColor = engine::ColorFromHex(0xFFEB04FF);  // amber, lamp lit
  engine::Color inactiveColor = engine::Color::White();          // lamp dark
  float blinkInterval = 0.5f;                                    // seconds lit, then seconds dark
  engine::AudioSource* audioSource = nullptr;                    // the looping tick
  bool isLeftBlinkerOn = false;
  bool isRightBlinkerOn = false;
  engine::RoutineHandle blinkerRoutine;

  // Click handlers of the two buttons.
  void ToggleLeftBlinker();
  void ToggleRightBlinker();

 private:
  void ToggleSide(bool left);
  void StopIndicators();
  engine::Routine IndicatorRoutine();
};

}  // namespace game
