// A junction's crossing pad, handed out to one way across at a time: cars
// coming from the same lane may follow each other over it, any other waits
// short of it until it is clear. The bus asks like a car and may follow cars
// of its own lane, but no car follows the bus on; while it waits, no car from
// another lane is let on, so the bus is never starved at a crossing.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class CrossingPad : public engine::Component {
 public:
  // Judges where the vehicles went this step.
  static constexpr engine::StepPhase kStepPhase = engine::StepPhase::Rules;

  glm::vec3 centre{0.0f};   // middle of the pad, on the road
  float halfSize = 5;       // half the pad's side, m
  double claimKeep = 8;     // s a claim lasts while its vehicle has not reached the pad
  double busClaimKeep = 20; // the bus is slower to get there
  double busWaitKeep = 0.5; // s the bus's last refused ask keeps other lanes off

  // Asks for the way over the pad from `entry` (where the vehicle's lane meets the pad)
  // heading `direction`. True when granted or already held; `who` then holds it until it
  // has crossed and left the pad, gives it up, is gone, or never came within the keep time.
  bool Claim(engine::Component& who, glm::vec3 entry, glm::vec3 direction, bool bus);
  // A vehicle found on the pad without the way over it (its claim ran out as it crept up) is
  // registered all the same: it must clear the pad, and the others wait for it.
  void Occupy(engine::Component& who, glm::vec3 entry, glm::vec3 direction);
  void Release(const engine::Component& who);
  bool HeldBy(const engine::Component& who) const;
  // A vehicle that holds the pad and is not `except`, or null.
  engine::Component* OtherHolder(const engine::Component* except) const;
  size_t holders() const { return holders_.size(); }
  // Who holds the pad, for the log.
  std::string Describe() const;

  void OnPhysicsStep() override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  struct Holder {
    engine::Ref<engine::Component> who;
    glm::vec3 entry{0.0f};
    glm::vec3 direction{0.0f};
    double since = 0;
    bool bus = false;
    bool entered = false;
  };
  bool SameLane(const Holder& h, glm::vec3 entry, glm::vec3 direction) const;
  bool On(const engine::Component& who, float margin) const;

  std::vector<Holder> holders_;
  double busWaitingAt_ = -100;
  glm::vec3 busEntry_{0.0f};
  glm::vec3 busDirection_{0.0f};
};

}  // namespace game
