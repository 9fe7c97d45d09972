// The swipe gear shifter: a swipe down the screen walks to the next gear button, a swipe up
// to the previous one, a tap on a letter selects its gear (elsewhere it re-selects the
// current one); every selection raises GearShifted.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "game/core/Channel.h"

namespace engine {
class Button;
}

namespace game {

class GearShifter : public engine::Component, public engine::PointerHandler {
 public:
  // The selected gear: "Drive", "Reverse", "Parking" or "Neutral".
  static inline Channel<void(const std::string&)> GearShifted;

  // A release this close to the press, in screen pixels, is a tap rather than a swipe.
  static constexpr float kTapSlop = 12.0f;

  std::vector<engine::Button*> gearButtons;  // in the order a downward swipe walks them
  int driveIndex = 0;                        // index of the drive gear's button
  int gearIndex = 0;                         // index of the current gear
  glm::vec2 startPos{0.0f};                  // pointer position at pointer down

  // Announces a gear selection (the gear buttons' click handlers call it).
  void GearShift(const std::string& pass);
  // Records the current gear's index (the gear buttons' click handlers call it).
  void GearIndex(int pass) { gearIndex = pass; }
  // Makes gearButtons[index]'s click select that gear: GearShift(gear), then GearIndex(index).
  void BindGearButton(int index, const std::string& gear);

  void OnFirstFrame() override;
  void OnPointerDown(const engine::PointerEventData& e) override { startPos = e.position; }
  void OnPointerUp(const engine::PointerEventData& e) override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  void ClickGear(int index);
  // Index of the gear button under a screen point, or -1.
  int GearAt(glm::vec2 screenPoint) const;
};

}  // namespace game
