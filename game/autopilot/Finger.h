// A touch the game makes itself, as a player's finger would: pressed on a
// point of the screen, moved, lifted. The autopilot drives with these, so it
// can only do what the on-screen controls let a player do.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

class Finger {
 public:
  explicit Finger(int pointerId) : id_(pointerId) {}

  void Press(engine::Engine& engine, glm::vec2 at);
  void MoveTo(engine::Engine& engine, glm::vec2 at);
  void Lift(engine::Engine& engine);
  bool down() const { return down_; }
  glm::vec2 at() const { return at_; }

 private:
  int id_;
  bool down_ = false;
  glm::vec2 at_{0.0f};
};

// The middle of an element on screen, if it is showing and a press there would reach it
// (nothing drawn over it takes the press instead).
std::optional<glm::vec2> TouchPoint(engine::Engine& engine, const engine::SceneObject& element);

}  // namespace game
