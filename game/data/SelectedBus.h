// The choices the menus hand to a ride: which bus, which city and its stop
// names, and a few flags between the two scenes. Lives for the whole run; never saved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Template;
}

namespace game {

struct SelectedBus {
  const engine::Template* selectedBus = nullptr;  // the bus template to spawn for the ride
  std::string cityName;                           // as the city button passes it, e.g. "PARIS"
  std::vector<std::string> sourceStation;         // the city's source stop names
  std::vector<std::string> destinationStation;    // the city's destination stop names
  bool isCityPage = false;  // set when leaving the route screen: the menus open on city selection
  bool isRepair = false;    // the garage opens on the repair tab
  std::int32_t selectedIndex = 0;  // the bus chosen for the ride or for repair
};

}  // namespace game
