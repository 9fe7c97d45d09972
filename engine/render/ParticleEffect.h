// A particle effect's settings and play state (rain, dust). The renderer
// draws the particles; the model only says what to emit and whether it runs.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class ParticleEffect : public Component {
 public:
  void OnEnable() override;  // joins the engine's renderables
  void OnDisable() override;
  float emissionRate = 200.0f;  // particles per second while playing
  float lifetime = 1.5f;        // seconds each particle lives
  float startSize = 0.05f;      // metres
  float startSpeed = 12.0f;     // metres per second along the emitter's -Y
  Color color{0.8f, 0.85f, 0.95f, 0.6f};
  glm::vec3 emitterCenter{0.0f};             // box emitter, in the object's frame
  glm::vec3 emitterSize{10.0f, 0.0f, 10.0f};  // full extents of the emitter box
  bool loop = true;
  float duration = 5.0f;  // seconds one cycle lasts; without loop emission ends then

  // Starts emitting (again from the start of a cycle).
  void Play();
  // Stops emitting; particles already out fade over their lifetime.
  void Stop();
  // True while the effect emits.
  bool isPlaying() const;
  // Seconds of game time since Play, 0 when stopped.
  double playTime() const;
  // The particles alive now, as a steady emitter would have them.
  int AliveCount() const;

  bool ReadProperty(std::string_view name, PropertyValue& out) const override;

 private:
  bool playing_ = false;
  double startedAt_ = 0;
};

}  // namespace engine
