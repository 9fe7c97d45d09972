/*
 * Ties each quality to its name and to its value, maximum and step price on a bus record, so
 * callers can treat the qualities alike. A new quality needs a case in each switch here and an
 * entry in kQualities.
 */
#include "game/data/Upgrades.h"

namespace game {

std::optional<Quality> QualityFromKey(std::string_view key) {
  // Compares with QualityKey, so the names are spelled in one place; the match is exact, including
  // case.
  for (Quality q : kQualities)
    if (key == QualityKey(q)) return q;
  return std::nullopt;
}

const char* QualityKey(Quality quality) {
  switch (quality) {
    case Quality::Acceleration: return "Acceleration";
    case Quality::Brake: return "Brake";
    case Quality::Stability: return "Stability";
    case Quality::Comfort: return "Comfort";
  }
  return "";
}

float& QualityValue(BusCustomizationData& bus, Quality quality) {
  switch (quality) {
    case Quality::Acceleration: return bus.acceleration;
    case Quality::Brake: return bus.brake;
    case Quality::Stability: return bus.stability;
    case Quality::Comfort: return bus.comfort;
  }
  return bus.acceleration;
}

float QualityValue(const BusCustomizationData& bus, Quality quality) {
  // The cast picks the reference overload, where a plain call would recurse into this one. The
  // record is only read and the value returned as a copy.
  return QualityValue(const_cast<BusCustomizationData&>(bus), quality);
}

float QualityMax(const BusCustomizationData& bus, Quality quality) {
  switch (quality) {
    case Quality::Acceleration: return bus.maxAcceleration;
    case Quality::Brake: return bus.maxBrake;
    case Quality::Stability: return bus.maxStability;
    case Quality::Comfort: return bus.maxComfort;
  }
  return 0;
}

float QualityStepPrice(const BusCustomizationData& bus, Quality quality) {
  switch (quality) {
    case Quality::Acceleration: return bus.accUpgradePrice;
    case Quality::Brake: return bus.brakeUpgradePrice;
    case Quality::Stability: return bus.stabilityUpgradePrice;
    case Quality::Comfort: return bus.comfortUpgradePrice;
  }
  return 0;
}

}  // namespace game
