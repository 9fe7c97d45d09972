// The indicator and hazard-light buttons of the driving display: blinks their lamp pictures,
// ticks, and announces every lamp phase so the bus's and the cluster's lamps blink in step.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "game/core/Channel.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

namespace game {

class SideBlinkers : public engine::Component {
 public:
  // Left lamps lit (true) or dark (false); hazard phases light both sides.
  static inline Channel<void(bool)> GetLeftIndicator;
  static inline Channel<void(bool)> GetRightIndicator;
  // True on the hazard lights' lit phases, false on every dark phase and on switch-off.
  static inline Channel<void(bool)> GetToggleHazard;

  engine::Image* leftBlinkerImage = nullptr;
  engine::Image* rightBlinkerImage = nullptr;
  engine::Image* hazardImage = nullptr;
  engine::Color activeColor = engine::ColorFromHex(0xFFEB04FF);  // amber, lamp lit
  engine::Color inactiveColor = engine::Color::White();          // lamp dark
  float blinkInterval = 0.5f;                                    // seconds lit, then seconds dark
  engine::AudioSource* audioSource = nullptr;                    // the looping tick
  bool isLeftBlinkerOn = false;
  bool isRightBlinkerOn = false;
  bool isHazardLight = false;
  engine::RoutineHandle blinkerRoutine;
  engine::RoutineHandle hazardRoutine;

  // Click handlers of the three buttons.
  void ToggleLeftBlinker();
  void ToggleRightBlinker();
  void ToggleHazardLight();

  void OnFirstFrame() override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  void ToggleSide(bool left);
  void StartIndicators();
  void StopIndicators();
  void StartHazardLights();
  void StopHazardLights();
  void PlayTick();
  void StopTick();
  engine::Routine IndicatorRoutine();
  engine::Routine HazardRoutine();
};

}  // namespace game
