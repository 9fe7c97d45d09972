// A closed course of checkpoints for a car that heads for one checkpoint at a
// time: when the car comes near its checkpoint (or has just passed it), the next
// one round the course becomes its target; a lap counts each time round.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/StepPhase.h"

namespace engine {
class Transform;
}

namespace game {

class NPCCarDriver;

class LapCourse : public engine::Component {
 public:
  static constexpr engine::StepPhase kStepPhase = engine::StepPhase::Controls;

  NPCCarDriver* driver = nullptr;
  std::vector<engine::Transform*> checkpoints;  // in driving order; the last leads back to the first
  float reachDistance = 8;  // m, in the horizontal plane
  int current = 0;          // index of the driver's checkpoint
  int laps = 0;             // times round since the course began

  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  // "laps" and "current" for scripts.
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;
};

}  // namespace game
