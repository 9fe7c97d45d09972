// The game's shared enumerations and the gear-name conversions used between parts.
#pragma once

#include <optional>
#include <string_view>

namespace game {

// Driving control mode; saved as its integer value.
enum class Controls { Buttons = 0, Gyro = 1, steeringWheels = 2 };

// Graphics quality level; saved as its integer value.
enum class Graphics { Low = 0, Medium = 1, High = 2 };

enum class GearState { Reverse = 0, Drive = 1, Parking = 2, Neutral = 3 };

enum class CameraState { DriverView = 0, ArialView = 1, view360 = 2, ReverseCamera = 3 };

enum class SignalStatus { GreenLight = 0, YellowLight = 1, RedLight = 2 };

enum class UIStates {
  Dashboard = 0,
  Garage = 1,
  BusSelection = 2,
  CitySelection = 3,
  RouteGeneration = 4,
  Settings = 5,
  Pause = 6,
  GameplayUI = 7
};

enum class PurchaseLogo { NotEnoughCoins = 0, AssuranceLogo = 1, SuccessLogo = 2 };

// Gears travel between parts as these names ("Reverse", "Drive", "Parking", "Neutral").
inline const char* GearName(GearState gear) {
  switch (gear) {
    case GearState::Reverse: return "Reverse";
    case GearState::Drive: return "Drive";
    case GearState::Parking: return "Parking";
    case GearState::Neutral: return "Neutral";
  }
  return "";
}

// The gear a name stands for; exact, case-sensitive names only.
inline std::optional<GearState> GearFromName(std::string_view name) {
  for (GearState gear : {GearState::Reverse, GearState::Drive, GearState::Parking, GearState::Neutral})
    if (name == GearName(gear)) return gear;
  return std::nullopt;
}

}  // namespace game
