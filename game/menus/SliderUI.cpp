// The catalog bars of the selected bus.
#include "game/menus/SliderUI.h"

#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/data/BusDataContainer.h"
#include "game/menus/busSelectionUI.h"

namespace game {
namespace {

void Percent(engine::Slider* bar, float value, float max) {
  // A bar without a range set stays empty rather than taking a division by zero.
  if (bar) bar->SetValue(max != 0 ? value / max * 100.0f : 0.0f);
}

}  // namespace

void SliderUI::OnEnable() {
  busSelectionUI::BusSelected.Add(this, [this](const BusDataContainer& data) { SelectedBus(data); });
}

void SliderUI::OnDisable() { busSelectionUI::BusSelected.Remove(this); }

void SliderUI::SelectedBus(const BusDataContainer& busData) {
  Percent(accelerartion, busData.acceleration, m_MaxAcc);
  Percent(brake, busData.brakeForce, m_MaxBrake);
  Percent(comfort, busData.comfort, m_MaxComfort);
  Percent(stability, busData.stability, m_MaxStability);
  if (busName) busName->text = busData.busName;
}

}  // namespace game
