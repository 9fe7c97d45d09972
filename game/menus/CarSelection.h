// A small standalone picker: shows one of its cars at a time, remembers the
// choice under the preference "carIndex" and starts the scene "Game".
// Not tied to the bus selection screen or to the saved data.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace game {

class CarSelection : public engine::Component {
 public:
  std::vector<engine::SceneObject*> cars;  // set by the scene builder
  engine::Button* next = nullptr;
  engine::Button* prev = nullptr;
  int index = 0;  // the car shown

  // Shows the next or previous car and stores the choice; nothing past either end.
  void Next();
  void Prev();
  // Loads the scene "Game" in the background.
  void Race();

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void ShowOnly(int shown);
  void Step(int by);
};

}  // namespace game
