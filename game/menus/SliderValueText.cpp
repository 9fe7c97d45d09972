/*
 * Each frame writes the slider's normalized value to the label as a rounded percent; a missing
 * slider or label skips the frame.
 */
#include "game/menus/SliderValueText.h"

#include <cmath>
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace game {

void SliderValueText::OnFrame() {
  if (!slider || !label) return;
  // Rounds to nearest: 0.756 gives 76, where a plain cast would give 75.
  const int percent = static_cast<int>(std::lround(slider->normalizedValue() * 100.0f));
  std::string text = std::to_string(percent) + " %";
  if (label->text != text) label->text = std::move(text);
}

}  // namespace game
