// Presses on-screen controls the way a finger would.
#include "app/desktop/input/ControlPresser.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "app/desktop/input/Shortcuts.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UIElement.h"
#include "game/driving/GearShifter.h"
#include "game/driving/SteeringHandler.h"

namespace app {

// Empty when no active object has the name or the object has no UIElement, so callers must check
// before pressing.
std::optional<glm::vec2> ControlPresser::CentreOf(std::string_view name) const {
  engine::SceneObject* object = engine_.world().FindActive(name);
  if (!object) return std::nullopt;
  const auto* rect = object->GetComponent<engine::UIElement>();
  if (!rect) return std::nullopt;
  return rect->ScreenRect().center();
}

void ControlPresser::Queue(engine::PointerPhase phase, int pointerId, glm::vec2 at) {
  engine_.input().QueuePointer({phase, pointerId, at});
}

void ControlPresser::SetHeld(HeldPointer& finger, std::string_view control, bool held) {
  // Only a change of state queues anything, so the caller may pass the key's state every frame.
  if (held == finger.down) return;
  if (!held) {
    // Lifted where it went down, so the press ends as a tap on the same control.
    Queue(engine::PointerPhase::Up, finger.pointerId, finger.at);
    finger.down = false;
    return;
  }
  const auto centre = CentreOf(control);
  // With the control absent the finger stays up, so a later call with held set tries again.
  if (!centre) return;
  finger.at = *centre;
  finger.down = true;
  Queue(engine::PointerPhase::Down, finger.pointerId, finger.at);
}

int ControlPresser::GearNow() const {
  // Swipes queued earlier in this frame may not show in the shifter yet, so a further request
  // counts from the gear they lead to.
  if (pendingFrame_ == engine_.time().frameCount) return pendingGear_;
  engine::SceneObject* object = engine_.world().FindActive(kGearShifter);
  const auto* shifter = object ? object->GetComponent<game::GearShifter>() : nullptr;
  return shifter ? shifter->gearIndex : 0;
}

void ControlPresser::SwipeGears(int steps, int pointerId) {
  engine::SceneObject* object = engine_.world().FindActive(kGearShifter);
  const auto* shifter = object ? object->GetComponent<game::GearShifter>() : nullptr;
  const auto centre = CentreOf(kGearShifter);
  if (!shifter || !centre || shifter->gearButtons.empty()) return;
  const int last = static_cast<int>(shifter->gearButtons.size()) - 1;
  const int from = GearNow();
  // With four gears, two steps up from gear 2 stop at 3, the last index.
  const int to = std::clamp(from + steps, 0, last);
  const float dy = to > from ? kGearSwipePixels : -kGearSwipePixels;
  // Each gear takes its own press and release, so going from 1 to 3 queues two swipes. Equal gears
  // queue none.
  for (int i = from; i != to; i += to > from ? 1 : -1) {
    Queue(engine::PointerPhase::Down, pointerId, *centre);
    Queue(engine::PointerPhase::Up, pointerId, *centre + glm::vec2(0.0f, dy));
  }
  pendingGear_ = to;
  pendingFrame_ = engine_.time().frameCount;
}

// An index out of range is clamped by SwipeGears.
void ControlPresser::SwipeToGear(int index, int pointerId) { SwipeGears(index - GearNow(), pointerId); }

void ControlPresser::SteerWheel(int direction, int pointerId, double seconds) {
  HeldPointer& finger = wheel_.finger;
  engine::SceneObject* object = engine_.world().FindActive(kSteeringWheel);
  // A first press lands at the top of the wheel and then falls through, so the same call can
  // already queue the first move.
  if (!finger.down) {
    if (direction == 0 || !object) return;
    const auto* rect = object->GetComponent<engine::UIElement>();
    if (!rect) return;
    const engine::Rect r = rect->ScreenRect();
    wheel_.centre = r.center();
    wheel_.radius = 0.35f * std::min(r.w, r.h);
    wheel_.turned = 0.0f;
    finger = {pointerId, true, wheel_.centre - glm::vec2(0.0f, wheel_.radius)};
    Queue(engine::PointerPhase::Down, finger.pointerId, finger.at);
  }
  // Letting go, or losing the wheel object, lifts the finger where it last was on the circle.
  if (direction == 0 || !object) {
    Queue(engine::PointerPhase::Up, finger.pointerId, finger.at);
    finger.down = false;
    return;
  }
  // Twice the lock takes the wheel from one lock to the other; beyond that the finger would only circle.
  const auto* handler = object->GetComponent<game::SteeringHandler>();
  const float lock = 2.0f * (handler ? handler->maxSteeringAngle : 180.0f);
  // A long frame counts as at most 0.1 seconds, so a stall cannot swing the wheel far in one step.
  const float step = static_cast<float>(std::clamp(seconds, 0.0, 0.1)) * kWheelTurnRate * static_cast<float>(direction);
  const float turned = std::clamp(wheel_.turned + step, -lock, lock);
  // Once held at the limit the clamp returns the same value, so no more moves are queued.
  if (turned == wheel_.turned) return;
  wheel_.turned = turned;
  // A turn of 0 gives 90 degrees, the top of the wheel; a turn of 90 gives 0 degrees, its right
  // side. The sine is negated because screen y grows downward.
  const float a = glm::radians(90.0f - turned);  // y up, clockwise turns lower the angle
  finger.at = wheel_.centre + wheel_.radius * glm::vec2(std::cos(a), -std::sin(a));
  Queue(engine::PointerPhase::Move, finger.pointerId, finger.at);
}

}  // namespace app
