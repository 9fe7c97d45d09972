// The city screen: each city button records its city and that city's stop
// lists for the ride scene.
#pragma once

#include <string>

#include "game/menus/UIBaseStates.h"

namespace engine {
class Label;
}

namespace game {

struct SelectedBus;
struct CityNameStops;

class CitySelection : public UIBaseStates {
 public:
  SelectedBus* selectedBus = nullptr;
  const CityNameStops* cityNameStops = nullptr;
  engine::Label* coinBalance = nullptr;  // the balance saved when the screen opened
  std::string pageID = "CITY_SELECTION";
  UIStates stateName = UIStates::CitySelection;

  UIStates GetStateName() override { return stateName; }
  void EnterState() override;
  void ExitState() override;
  void UpdateState() override {}

  // Every city button's handler, passing its own name such as "PARIS".
  void SelectCity(const std::string& cityName);
};

}  // namespace game
