// Writes and reads the save text through each record's VisitFields, so both directions
// share one field list.
#include "game/data/SaveFormat.h"

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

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

const char* KindName(const SaveJson& j) {
  switch (j.type()) {
    case SaveJson::value_t::null: return "null";
    case SaveJson::value_t::object: return "an object";
    case SaveJson::value_t::array: return "a list";
    case SaveJson::value_t::string: return "a text";
    case SaveJson::value_t::boolean: return "a boolean";
    case SaveJson::value_t::number_integer:
    case SaveJson::value_t::number_unsigned: return "an integer";
    case SaveJson::value_t::number_float: return "a fractional number";
    default: return "something else";
  }
}

// Number of values of each saved enumeration; anything outside is refused.
constexpr std::int64_t EnumValueCount(Controls) { return 3; }
constexpr std::int64_t EnumValueCount(Graphics) { return 3; }

class Reader {
 public:
  std::string error;

  template <class T>
  bool Read(const SaveJson& j, T& out, const std::string& path) {
    if constexpr (Record<T>) {
      if (j.is_null()) return true;
      if (!j.is_object()) return Fail(path, "an object", j);
      bool ok = true;
      T::VisitFields(out, [&](const char* key, auto& field) {
        if (!ok) return;
        auto it = j.find(key);
        if (it != j.end()) ok = Read(*it, field, path.empty() ? key : path + "." + key);
      });
      return ok;
    } else if constexpr (IsVector<T>::value) {
      if (j.is_null()) return true;
      if (!j.is_array()) return Fail(path, "a list", j);
      T items(j.size());
      for (std::size_t i = 0; i < j.size(); ++i)
        if (!Read(j[i], items[i], path + "[" + std::to_string(i) + "]")) return false;
      out = std::move(items);
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (j.is_null()) return true;
      if (!j.is_string()) return Fail(path, "a text", j);
      out = j.template get_ref<const std::string&>();
      return true;
    } else if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) return Fail(path, "a boolean", j);
      out = j.template get<bool>();
      return true;
    } else if constexpr (std::is_same_v<T, float>) {
      if (!j.is_number()) return Fail(path, "a number", j);
      out = j.template get<float>();
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      std::int64_t value = 0;
      if (!ReadInteger(j, value, path)) return false;
      if (value < 0 || value >= EnumValueCount(T{})) {
        error = path + ": " + std::to_string(value) + " is not a known value";
        return false;
      }
      out = static_cast<T>(value);
      return true;
    } else {
      static_assert(std::is_same_v<T, std::int32_t>, "field type the save format does not know");
      std::int64_t value = 0;
      if (!ReadInteger(j, value, path)) return false;
      out = static_cast<std::int32_t>(value);
      return true;
    }
  }

 private:
  // An integral number within 32-bit range; 5.0 counts, 5.5 does not.
  bool ReadInteger(const SaveJson& j, std::int64_t& out, const std::string& path) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    if (j.is_number_unsigned()) {
      std::uint64_t u = j.template get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(kMax)) return OutOfRange(path, j);
      out = static_cast<std::int64_t>(u);
      return true;
    }
    if (j.is_number_integer()) {
      std::int64_t i = j.template get<std::int64_t>();
      if (i < kMin || i > kMax) return OutOfRange(path, j);
      out = i;
      return true;
    }
    if (j.is_number_float()) {
      double f = j.template get<float>();
      if (std::trunc(f) != f) return Fail(path, "an integer", j);
      if (f < static_cast<double>(kMin) || f > static_cast<double>(kMax)) return OutOfRange(path, j);
      out = static_cast<std::int64_t>(f);
      return true;
    }
    return Fail(path, "an integer", j);
  }

  bool Fail(const std::string& path, const char* expected, const SaveJson& found) {
    error = (path.empty() ? std::string("top level") : path) + ": expected " + expected + ", found " +
            KindName(found);
    return false;
  }

  bool OutOfRange(const std::string& path, const SaveJson& found) {
    error = path + ": " + found.dump() + " is outside the 32-bit integer range";
    return false;
  }
};

// The library's own DOM builder, made to keep the parser's message instead of throwing it
// (sax_parse calls parse_error on the static type, so hiding it here is enough).
class QuietDomParser : public nlohmann::detail::json_sax_dom_parser<SaveJson> {
 public:
  explicit QuietDomParser(SaveJson& root) : json_sax_dom_parser(root, false) {}
  std::string message;

  template <class Exception>
  bool parse_error(std::size_t position, const std::string& lastToken, const Exception& ex) {
    // Drop the library's "[json.exception.parse_error.101] " tag.
    const std::string what = ex.what();
    const std::size_t tagEnd = what.find("] ");
    message = "not valid JSON: " + (tagEnd == std::string::npos ? what : what.substr(tagEnd + 2));
    return json_sax_dom_parser::parse_error(position, lastToken, ex);
  }
};

}  // namespace

std::string ToSaveText(const MainDataModel& model) {
  // Invalid UTF-8 in a text is replaced rather than thrown on.
  return ToJson(model).dump(-1, ' ', false, SaveJson::error_handler_t::replace);
}

SaveParse ParseSaveText(std::string_view text) {
  SaveParse result;
  SaveJson root;
  QuietDomParser parser(root);
  const bool parsed = SaveJson::sax_parse(text, &parser, SaveJson::input_format_t::json, true);
  if (!parsed || parser.is_errored()) {
    result.error = parser.message.empty() ? "not a JSON text" : parser.message;
    return result;
  }
  if (!root.is_object()) {
    result.error = std::string("top level: expected an object, found ") + KindName(root);
    return result;
  }
  Reader reader;
  MainDataModel model;
  if (!reader.Read(root, model, "")) {
    result.error = reader.error;
    return result;
  }
  result.model = std::move(model);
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
