/*
 * Queues pointer events under one id, keeping Down and Up paired, and finds where a press would
 * reach a given element.
 */
#include "game/autopilot/Finger.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UISystem.h"

namespace game {

void Finger::Press(engine::Engine& engine, glm::vec2 at) {
  // A held touch is released first, so two Downs never follow each other without an Up.
  if (down_) Lift(engine);
  engine.input().QueuePointer({engine::PointerPhase::Down, id_, at});
  down_ = true;
  at_ = at;
}

void Finger::MoveTo(engine::Engine& engine, glm::vec2 at) {
  if (!down_) return;
  engine.input().QueuePointer({engine::PointerPhase::Move, id_, at});
  at_ = at;
}

void Finger::Lift(engine::Engine& engine) {
  if (!down_) return;
  // The release happens at the last pressed or moved position.
  engine.input().QueuePointer({engine::PointerPhase::Up, id_, at_});
  down_ = false;
}

std::optional<glm::vec2> TouchPoint(engine::Engine& engine, const engine::SceneObject& element) {
  if (!element.activeInHierarchy()) return std::nullopt;
  const auto* rect = element.GetComponent<engine::UIElement>();
  if (!rect) return std::nullopt;
  const glm::vec2 at = rect->ScreenRect().center();
  const engine::SceneObject* target = engine.ui().PressTargetAt(at);
  if (!target) return std::nullopt;
  // The hit may be a child drawn on the element, or a parent that takes presses for it.
  const bool reaches = target == &element || target->transform().IsChildOf(element.transform()) ||
                       element.transform().IsChildOf(target->transform());
  if (!reaches) return std::nullopt;
  return at;
}

}  // namespace game
