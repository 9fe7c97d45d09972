// Scale tweens: an object's scale eased to a target over a duration, on
// real time by default so they run while the game is paused.
#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

enum class Ease { Linear, OutQuad, OutBack, InOutQuad };

// Eased fraction for a linear fraction t in 0..1.
float ApplyEase(Ease ease, float t);

class Tweens {
 public:
  // Eases the object's local scale to a target; replaces a tween already running on it.
  void Scale(SceneObject& object, glm::vec3 to, double seconds, Ease ease = Ease::OutQuad, bool realTime = true,
             std::function<void()> onComplete = {});
  // Stops the object's tween where it is.
  void Cancel(SceneObject& object);
  bool IsTweening(const SceneObject& object) const;
  // Advances every tween (the frame loop calls this).
  void Update(double deltaTime, double realDeltaTime);
  size_t count() const { return tweens_.size(); }

 private:
  struct Entry {
    Ref<SceneObject> object;
    glm::vec3 from, to;
    double duration, elapsed;
    Ease ease;
    bool realTime;
    std::function<void()> onComplete;
  };
  std::vector<Entry> tweens_;
};

}  // namespace engine
