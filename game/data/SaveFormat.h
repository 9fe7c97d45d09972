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

// Reads a save text. Missing keys keep their defaults, unknown keys are ignored, a null
// record, list or text counts as missing; any other mismatch makes the whole text
// unreadable. Never throws.
SaveParse ParseSaveText(std::string_view text);

// "#RRGGBBAA": each component times 255, clamped to 0..255, truncated, upper-case hex.
std::string ColorCode(float r, float g, float b, float a);

}  // namespace game
