// The save file's text: compact JSON of MainDataModel, keys in field order, and its reader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/MainDataModel.h"

namespace game {

// Ordered keys, and a float number type so floats are written in their shortest form.
using SaveJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                      std::int64_t, std::uint64_t, float>;

// The save text of a model: one line, keys in declaration order, enums as integers.
std::string ToSaveText(const MainDataModel& model);

struct SaveParse {
  std::optional<MainDataModel> model;  // set when the text was readable
  std::string error;                   // why it was not, otherwise empty
};

// Reads a save text. Missing keys keep their defaults and unknown keys are ignored; any
// field of the wrong kind (null included), out of range, or nested past the JSON depth
// limit makes the whole text unreadable. Never throws.
SaveParse ParseSaveText(std::string_view text);

struct SaveSalvage {
  std::optional<MainDataModel> model;  // set when the text is at least a JSON object
  std::vector<std::string> replaced;   // each field that kept its fresh value, "path: why"
  std::string error;                   // why there was nothing to read, otherwise empty
};

// What can be kept of a damaged save: every readable field of the text over `fresh`, so
// unreadable (and missing) fields hold their fresh-save values. Never throws.
SaveSalvage SalvageSaveText(std::string_view text, const MainDataModel& fresh);

// "#RRGGBBAA": each component times 255, clamped to 0..255, truncated, upper-case hex.
std::string ColorCode(float r, float g, float b, float a);

}  // namespace game
