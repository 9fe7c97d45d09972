/*
 * Keeps a list of running scale animations, at most one per object, and sets each object's scale
 * from its start, target and eased time on every update. An entry whose Ref has gone null is
 * skipped, then dropped at the end of the update.
 */
#include "engine/ui/Tween.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      const float u = t - 1;
      // Overshoots, then settles: t = 0.5 gives u = -0.5 and 1 - 0.338 + 0.425 = 1.088; t = 1
      // gives exactly 1.
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

void Tweens::Scale(SceneObject& object, glm::vec3 to, double seconds, Ease ease, bool realTime,
                   std::function<void()> onComplete) {
  // The replaced tween's onComplete is dropped uncalled.
  Cancel(object);
  tweens_.push_back({&object, object.transform().localScale, to, std::max(seconds, 0.0), 0.0, ease, realTime,
                     std::move(onComplete)});
}

void Tweens::Cancel(SceneObject& object) {
  std::erase_if(tweens_, [&](const Entry& e) { return e.object.get() == &object; });
}

bool Tweens::IsTweening(const SceneObject& object) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Entry& e) { return e.object.get() == &object; });
}

void Tweens::Update(double deltaTime, double realDeltaTime) {
  std::vector<std::function<void()>> finished;
  for (Entry& e : tweens_) {
    SceneObject* o = e.object.get();
    if (!o) continue;
    e.elapsed += e.realTime ? realDeltaTime : deltaTime;
    // A zero duration ends on the first update, without a division by zero.
    const float t = e.duration <= 0 ? 1.0f : static_cast<float>(e.elapsed / e.duration);
    const float k = ApplyEase(e.ease, t);
    o->transform().localScale = e.from + (e.to - e.from) * k;
    if (t >= 1.0f) {
      o->transform().localScale = e.to;
      if (e.onComplete) finished.push_back(e.onComplete);
      e.object = Ref<SceneObject>();
    }
  }
  std::erase_if(tweens_, [](const Entry& e) { return !e.object; });
  // Runs after the loop and the erase, because a callback may call Scale or Cancel and change
  // tweens_.
  for (auto& fn : finished) fn();
}

}  // namespace engine
