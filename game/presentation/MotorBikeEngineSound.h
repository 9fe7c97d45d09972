// The motorbike's engine: the engine loop runs from the first frame (the bike
// stands ready, engine running) and its note climbs with the road speed and
// the throttle, as a bike revs.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

class MotorBikeController;

class MotorBikeEngineSound : public engine::Component {
 public:
  engine::AudioSource* source = nullptr;
  MotorBikeController* bike = nullptr;
  float idlePitch = 1.4f;
  float topPitch = 3.0f;      // at fullSpeed and beyond
  float fullSpeed = 30;       // m/s
  float throttlePitch = 0.3f; // added at full throttle

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace game
