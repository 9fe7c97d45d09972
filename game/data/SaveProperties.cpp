/*
 * Resolves a text name to one value of the save by trying fixed names first, then a prefix with a
 * number, then a bus and its field. A lookup that misses returns false and leaves out unwritten,
 * so the next can be tried and a stored false stays distinct from an unknown name.
 */
#include "game/data/SaveProperties.h"

#include <charconv>
#include <optional>
#include <string>

namespace game {
namespace {

// The number after `prefix` in `name` ("color3" -> 3), if that is all there is.
std::optional<size_t> Indexed(std::string_view name, std::string_view prefix) {
  // One to six characters must follow the prefix, which keeps the number at 999999 or below.
  if (name.substr(0, prefix.size()) != prefix || name.size() == prefix.size() || name.size() > prefix.size() + 6)
    return std::nullopt;
  size_t i = 0;
  const char* begin = name.data() + prefix.size();
  // Parsing stops at the first non-digit without an error, so "3x" yields 3 and only the end check
  // refuses it.
  const auto [end, ec] = std::from_chars(begin, name.data() + name.size(), i);
  if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return i;
}

template <class List>
bool Bought(const List& list, std::optional<size_t> i, engine::PropertyValue& out) {
  // Indexes count from 0: in a list of four, "color3" is the last entry and "color4" a miss.
  if (!i || *i >= list.size()) return false;
  out = list[*i].isPurchased;
  return true;
}

bool ReadBus(const BusCustomizationData& b, std::string_view field, engine::PropertyValue& out) {
  auto number = [&out](double v) {
    out = v;
    return true;
  };
  if (field == "selectedColor") return number(b.selectedColor);
  if (field == "selectedRim") return number(b.selectedRim);
  if (field == "selectedSticker") return number(b.selectedSticker);
  if (field == "busHealth") return number(b.busHealth);
  if (field == "acceleration") return number(b.acceleration);
  if (field == "brake") return number(b.brake);
  if (field == "stability") return number(b.stability);
  if (field == "comfort") return number(b.comfort);
  if (field == "isPurchased") {
    out = b.isPurchased;
    return true;
  }
  if (Bought(b.busColors, Indexed(field, "color"), out)) return true;
  if (Bought(b.wheelRims, Indexed(field, "rim"), out)) return true;
  return Bought(b.stickers, Indexed(field, "sticker"), out);
}

}  // namespace

bool ReadSaveProperty(const MainDataModel& model, std::string_view name, engine::PropertyValue& out) {
  if (name == "steeringIndex") {
    out = static_cast<double>(model.playerDataModel.steeringIndex);
    return true;
  }
  if (name == "instrumentalCluster") {
    out = static_cast<double>(model.playerDataModel.instrumentalCluster);
    return true;
  }
  if (Bought(model.steeringData, Indexed(name, "steering"), out)) return true;
  if (Bought(model.instrumentalClusterModels, Indexed(name, "cluster"), out)) return true;
  // "bus0.color3" splits at position 4 into "bus0", giving bus 0, and "color3", which ReadBus
  // resolves within that bus.
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) return false;
  const std::optional<size_t> bus = Indexed(name.substr(0, dot), "bus");
  if (!bus || *bus >= model.busCustomizationData.size()) return false;
  return ReadBus(model.busCustomizationData[*bus], name.substr(dot + 1), out);
}

}  // namespace game
