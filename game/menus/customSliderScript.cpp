// The segmented health bar.
#include "game/menus/customSliderScript.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"

namespace game {

// Restarts the fill from nothing, even in the middle of an earlier one. With a maximum of 100 and
// 10 segments, a value of 25 gives a target of 2.5; the readout drops the fraction, so 25.9 reads
// 25.
void customSliderScript::ValueChange(float value) {
  if (!object().activeInHierarchy()) return;
  if (textMesh) textMesh->text = std::to_string(static_cast<int>(value));
  const float segments = static_cast<float>(transform().childCount());
  // A bar without a maximum has nothing to cover.
  targetValue = m_SliderMaxValue != 0 ? value / static_cast<float>(m_SliderMaxValue) * segments : 0.0f;
  activeChildCount = 0;
  fillTimer = 0;
  isAnimating = true;
  for (engine::Transform* child : transform().children()) child->object().SetActive(false);
}

void customSliderScript::OnFrame() {
  if (!isAnimating) return;
  fillTimer += static_cast<float>(engine().time().deltaTime);
  const int segments = static_cast<int>(transform().childCount());
  // A fractional target rounds up: 2.5 is still above 2, so a third segment shows before the fill
  // stops.
  if (fillTimer >= fillInterval && targetValue > static_cast<float>(activeChildCount) &&
      activeChildCount < segments) {
    transform().GetChild(static_cast<size_t>(activeChildCount))->object().SetActive(true);
    // Drops any time beyond the interval, so a slow frame shows one segment at most and the fill
    // takes longer instead of jumping.
    fillTimer = 0;
    ++activeChildCount;
  }
  // A value above the maximum stops once every segment shows.
  if (targetValue <= static_cast<float>(activeChildCount) || activeChildCount >= segments) isAnimating = false;
}

}  // namespace game
