// Writes and reads the save text through each record's VisitFields, so both directions
// share one field list.
#include "game/data/SaveFormat.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

#include "engine/services/JsonText.h"

namespace game {
namespace {

template <class T>
concept Record = requires(T& t) { T::VisitFields(t, [](const char*, auto&) {}); };

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};

// ---------------------------------------------------------------- writing

template <class T>
SaveJson ToJson(const T& value) {
  if constexpr (Record<T>) {
    SaveJson object = SaveJson::object();
    T::VisitFields(value, [&](const char* key, const auto& field) { object[key] = ToJson(field); });
    return object;
  } else if constexpr (IsVector<T>::value) {
    SaveJson array = SaveJson::array();
    for (const auto& item : value) array.push_back(ToJson(item));
    return array;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return SaveJson(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return SaveJson(value);
  } else if constexpr (std::is_same_v<T, float>) {
    // The serializer writes non-finite numbers as null, which would make the save
    // unreadable; keep the file loadable instead.
    if (std::isnan(value)) return SaveJson(0.0f);
    if (std::isinf(value))
      return SaveJson(value > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest());
    return SaveJson(value);
  } else if constexpr (std::is_enum_v<T>) {
    return SaveJson(static_cast<std::int64_t>(value));
  } else {
    static_assert(std::is_same_v<T, std::int32_t>, "field type the save format does not know");
    return SaveJson(static_cast<std::int64_t>(value));
  }
}

// ---------------------------------------------------------------- reading

// Read with double-precision numbers, so whole numbers up to 2^53 arrive exactly
// (123456789.0 is 123456789, not the float next to it).
using ReadJson = nlohmann::json;

const char* KindName(const ReadJson& j) {
  switch (j.type()) {
    case ReadJson::value_t::null: return "null";
    case ReadJson::value_t::object: return "an object";
    case ReadJson::value_t::array: return "a list";
    case ReadJson::value_t::string: return "a text";
    case ReadJson::value_t::boolean: return "a boolean";
    case ReadJson::value_t::number_integer:
    case ReadJson::value_t::number_unsigned: return "an integer";
    case ReadJson::value_t::number_float: return "a fractional number";
    default: return "something else";
  }
}

// Number of values of each saved enumeration; anything outside is refused.
constexpr std::int64_t EnumValueCount(Controls) { return 3; }
constexpr std::int64_t EnumValueCount(Graphics) { return 3; }

// Reads a JSON tree into records. Strict: the first unreadable field stops it. Salvaging:
// an unreadable field keeps the value `out` already held and reading goes on.
class Reader {
 public:
  explicit Reader(bool salvage) : salvage_(salvage) {}

  std::vector<std::string> errors;  // one per unreadable field, "path: what was wrong"

  template <class T>
  bool Read(const ReadJson& j, T& out, const std::string& path) {
    if constexpr (Record<T>) {
      if (!j.is_object()) return Fail(path, "an object", j);
      bool ok = true;
      T::VisitFields(out, [&](const char* key, auto& field) {
        if (!ok) return;
        auto it = j.find(key);
        if (it != j.end()) ok = Read(*it, field, path.empty() ? key : path + "." + key);
      });
      return ok;
    } else if constexpr (IsVector<T>::value) {
      if (!j.is_array()) return Fail(path, "a list", j);
      // Entries the text cannot give keep what stood at their place (in a salvage, the fresh save's).
      T items(j.size());
      for (std::size_t i = 0; i < j.size() && i < out.size(); ++i) items[i] = out[i];
      for (std::size_t i = 0; i < j.size(); ++i)
        if (!Read(j[i], items[i], path + "[" + std::to_string(i) + "]")) return false;
      out = std::move(items);
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!j.is_string()) return Fail(path, "a text", j);
      out = j.template get_ref<const std::string&>();
      return true;
    } else if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) return Fail(path, "a boolean", j);
      out = j.template get<bool>();
      return true;
    } else if constexpr (std::is_same_v<T, float>) {
      if (!j.is_number()) return Fail(path, "a number", j);
      // Up to half a step past the largest float still rounds to it (the shortest form of
      // the largest float reads back a little above it); further out there is no float.
      constexpr double kLargest = std::numeric_limits<float>::max();
      constexpr double kRoundsToLargest = kLargest * (1.0 + 0x1p-25);
      const double d = j.template get<double>();
      if (!(std::fabs(d) < kRoundsToLargest)) return Problem(path, j.dump() + " is outside the float range");
      out = static_cast<float>(std::clamp(d, -kLargest, kLargest));
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      std::int64_t value = 0;
      if (!ReadInteger(j, value, path)) return !Stopped();
      if (value < 0 || value >= EnumValueCount(T{})) return Problem(path, std::to_string(value) + " is not a known value");
      out = static_cast<T>(value);
      return true;
    } else {
      static_assert(std::is_same_v<T, std::int32_t>, "field type the save format does not know");
      std::int64_t value = 0;
      if (!ReadInteger(j, value, path)) return !Stopped();
      out = static_cast<std::int32_t>(value);
      return true;
    }
  }

 private:
  // An integral number within 32-bit range; 5.0 counts, 5.5 does not. Records the problem otherwise.
  bool ReadInteger(const ReadJson& j, std::int64_t& out, const std::string& path) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    bool inRange = false;
    if (j.is_number_unsigned()) {
      const std::uint64_t u = j.template get<std::uint64_t>();
      inRange = u <= static_cast<std::uint64_t>(kMax);
      out = inRange ? static_cast<std::int64_t>(u) : 0;
    } else if (j.is_number_integer()) {
      const std::int64_t i = j.template get<std::int64_t>();
      inRange = i >= kMin && i <= kMax;
      out = i;
    } else if (j.is_number_float()) {
      const double f = j.template get<double>();
      if (std::trunc(f) != f) {
        Fail(path, "an integer", j);
        return false;
      }
      inRange = f >= static_cast<double>(kMin) && f <= static_cast<double>(kMax);
      if (inRange) out = static_cast<std::int64_t>(f);
    } else {
      Fail(path, "an integer", j);
      return false;
    }
    if (!inRange) Problem(path, j.dump() + " is outside the 32-bit integer range");
    return inRange;
  }

  // Whether the last problem ends the reading (strict) or only the field (salvage).
  bool Stopped() const { return !salvage_; }

  // Records a problem; returns whether reading goes on.
  bool Problem(const std::string& path, const std::string& what) {
    errors.push_back((path.empty() ? std::string("top level") : path) + ": " + what);
    return salvage_;
  }

  bool Fail(const std::string& path, const char* expected, const ReadJson& found) {
    return Problem(path, std::string("expected ") + expected + ", found " + KindName(found));
  }

  bool salvage_;
};

// The text as a JSON object, or nothing with the reason.
std::optional<ReadJson> ParseObject(std::string_view text, std::string& error) {
  std::optional<ReadJson> root = engine::ParseJsonText<ReadJson>(text, &error);
  if (root && !root->is_object()) {
    error = std::string("top level: expected an object, found ") + KindName(*root);
    root.reset();
  }
  return root;
}

}  // namespace

std::string ToSaveText(const MainDataModel& model) {
  // Invalid UTF-8 in a text is replaced rather than thrown on.
  return ToJson(model).dump(-1, ' ', false, SaveJson::error_handler_t::replace);
}

SaveParse ParseSaveText(std::string_view text) {
  SaveParse result;
  std::optional<ReadJson> root = ParseObject(text, result.error);
  if (!root) return result;
  Reader reader(false);
  MainDataModel model;
  if (!reader.Read(*root, model, "")) {
    result.error = reader.errors.empty() ? "unreadable" : reader.errors.front();
    return result;
  }
  result.model = std::move(model);
  return result;
}

SaveSalvage SalvageSaveText(std::string_view text, const MainDataModel& fresh) {
  SaveSalvage result;
  std::optional<ReadJson> root = ParseObject(text, result.error);
  if (!root) return result;
  Reader reader(true);
  MainDataModel model = fresh;
  reader.Read(*root, model, "");
  result.model = std::move(model);
  result.replaced = std::move(reader.errors);
  return result;
}

std::string ColorCode(float r, float g, float b, float a) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string code = "#";
  for (float c : {r, g, b, a}) {
    float v = c * 255.0f;
    if (!(v >= 0.0f)) v = 0.0f;  // also catches NaN
    if (v > 255.0f) v = 255.0f;
    const int byte = static_cast<int>(v);
    code += kHex[byte >> 4];
    code += kHex[byte & 15];
  }
  return code;
}

}  // namespace game
