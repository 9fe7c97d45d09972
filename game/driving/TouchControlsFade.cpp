/*
 * Moves one shared opacity each frame towards full or faded, depending on the last input device
 * used, and writes it to every listed control.
 */
#include "game/driving/TouchControlsFade.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Property.h"
#include "engine/input/Input.h"
#include "engine/ui/UIElement.h"

namespace game {

void TouchControlsFade::OnFrame() {
  const bool touching = engine().input().lastDevice() == engine::InputDevice::Touch;
  const float target = touching ? 1.0f : fadedAlpha;
  // Real time: the fade goes on under the pause screen too.
  const float step = fadeSeconds > 0 ? static_cast<float>(engine().time().unscaledDeltaTime) / fadeSeconds : 1.0f;
  // The min and max stop exactly at the target. With fadeSeconds at 0.4, a 0.02 s frame moves
  // alpha by 0.05; a zero duration jumps there in one frame.
  alpha_ = alpha_ < target ? std::min(target, alpha_ + step) : std::max(target, alpha_ - step);
  for (engine::UIElement* c : controls)
    if (c) c->alpha = alpha_;
}

bool TouchControlsFade::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name != "alpha") return false;
  out = static_cast<double>(alpha_);
  return true;
}

}  // namespace game
