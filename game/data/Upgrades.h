// The four performance qualities a bus can be upgraded in, read and written
// by name on its saved record, and the size of one upgrade step.
#pragma once

#include <optional>
#include <string_view>

#include "game/data/BusCustomizationData.h"

namespace game {

enum class Quality { Acceleration, Brake, Stability, Comfort };

inline constexpr Quality kQualities[] = {Quality::Acceleration, Quality::Brake, Quality::Stability, Quality::Comfort};

// The name the upgrade buttons pass ("Acceleration", "Brake", "Stability", "Comfort").
std::optional<Quality> QualityFromKey(std::string_view key);
const char* QualityKey(Quality quality);

// The saved value, its upper limit and the price of one step.
float& QualityValue(BusCustomizationData& bus, Quality quality);
float QualityValue(const BusCustomizationData& bus, Quality quality);
float QualityMax(const BusCustomizationData& bus, Quality quality);
float QualityStepPrice(const BusCustomizationData& bus, Quality quality);

// One step is a fifth of the maximum; the last step stops at the maximum.
inline float UpgradedValue(float value, float max) {
  const float raised = value + 0.2f * max;
  return raised < max ? raised : max;
}

}  // namespace game
