// One instrument cluster design: crash count, remaining distance, a 12-hour clock, the two
// indicator lamps and the tell-tales for cruise control, head lights and hazard lights.
#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {
class Image;
class Label;
class Toggle;
}  // namespace engine

namespace game {

class InstrumentalClusterView : public engine::Component {
 public:
  static constexpr engine::StepPhase kStepPhase = engine::StepPhase::Views;
  engine::Label* crashesUI = nullptr;
  engine::Label* distanceText = nullptr;
  engine::Label* timeText = nullptr;
  engine::Image* leftIndicator = nullptr;
  engine::Image* rightIndicator = nullptr;
  engine::Color activeColor = engine::ColorFromHex(0xFFEB04FF);
  engine::Color inActiveColor = engine::Color::White();
  engine::Toggle* cruiseControll = nullptr;
  engine::Toggle* passLight = nullptr;
  engine::Toggle* hazardLight = nullptr;
  // Where the clock's local time comes from (the device's clock unless a test sets one).
  std::function<std::tm()> localTime = SystemLocalTime;

  void CrashCount(int count);
  void UpdateDistance(int distance);
  void LeftIndicator(bool status);
  void RightIndicator(bool status);
  void HazardLight(bool pass);
  void PassLight(bool pass);
  void CruiseControll(bool pass);

  void OnEnable() override;
  void OnDisable() override;
  void OnPhysicsStep() override;

  // The device's local time now.
  static std::tm SystemLocalTime();
};

// A time as the clock shows it: "hh:mm AM" / "hh:mm PM" (12-hour, "12" for noon and midnight).
std::string FormatClock(const std::tm& time);

}  // namespace game
