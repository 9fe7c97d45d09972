// The route figures shown on the route screen, already formatted as texts.
#pragma once

#include <string>

namespace game {

struct RouteData {
  std::string source;
  std::string destination;
  std::string distance;
  std::string earning;
  std::string timeLimit;
  std::string fuelConsumption;
};

}  // namespace game
