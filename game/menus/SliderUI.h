// The catalog bars of the selected bus: its name and four performance bars,
// each against this component's own maximum.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Label;
class Slider;
}  // namespace engine

namespace game {

struct BusDataContainer;

class SliderUI : public engine::Component {
 public:
  engine::Label* busName = nullptr;
  engine::Slider* accelerartion = nullptr;
  engine::Slider* brake = nullptr;
  engine::Slider* comfort = nullptr;
  engine::Slider* stability = nullptr;
  // The catalog values that fill a bar to 100.
  float m_MaxAcc = 0;
  float m_MaxBrake = 0;
  float m_MaxComfort = 0;
  float m_MaxStability = 0;

  // Handler of busSelectionUI::BusSelected: the bars in percent and the name.
  void SelectedBus(const BusDataContainer& busData);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
