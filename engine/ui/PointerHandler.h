// Components that answer the pointer implement this; the UI system sends the
// events of a press to the nearest object under the pointer that has one.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class SceneObject;

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};       // screen pixels
  glm::vec2 pressPosition{0.0f};  // where the press began
  glm::vec2 delta{0.0f};          // movement since the last event
  SceneObject* pressed = nullptr;  // the object that took the press
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  // Down and up on the same object.
  virtual void OnPointerClick(const PointerEventData&) {}
  // The pointer moved while this object held its press.
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}
};

}  // namespace engine
