// Preferences: load with recovery from a damaged file, and an atomic save after each change.
#include "engine/services/Preferences.h"

#include <limits>

#include "engine/services/FileIO.h"
#include "engine/services/JsonText.h"

namespace engine {

// Keeps settings as one JSON object in memory, loaded at construction and written out whole after
// a change. The setters and deletes end in Save, which does nothing when no file was given. The
// typed getters go through Find and fall back to the caller's default when the key is missing or
// holds another type.
Preferences::Preferences(std::filesystem::path file, Log& log)
    : Preferences(std::optional<std::filesystem::path>(std::move(file)), log) {}

Preferences::Preferences(std::optional<std::filesystem::path> file, Log& log) : log_(&log) {
  if (!file) return;
  file_ = std::move(*file);
  persistent_ = true;
  Load();
}

Preferences Preferences::InMemory(Log& log) { return Preferences(std::nullopt, log); }

void Preferences::Load() {
  // exists() follows links, so a link to a missing target looks absent; the second test sends it
  // on to the read instead of passing it off as a first run.
  if (!std::filesystem::exists(file_) && !std::filesystem::is_symlink(file_)) return;
  std::string reason;
  const std::optional<std::string> text = ReadWholeFile(file_, &reason);
  if (text) {
    std::optional<nlohmann::json> parsed = ParseJsonText(*text, &reason);
    if (parsed && parsed->is_object()) {
      values_ = std::move(*parsed);
      return;
    }
    // Text such as [1, 2] parses without an error, so the reason for the warning has to be set
    // here.
    if (parsed) reason = "not a JSON object";
  }
  // Keep the damaged file for a bug report instead of silently overwriting it.
  const auto aside = MoveAside(file_, ".corrupt-" + UtcStamp());
  log_->Warning("preferences " + file_.string() + " unreadable (" + reason + "); " +
                (aside ? "moved to " + aside->string() : std::string("could not move it aside")) +
                "; starting with defaults");
}

void Preferences::Save() {
  if (!persistent_) return;
  // Invalid UTF-8 in a string is replaced rather than throwing from inside a setter.
  const std::string text = values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  const WriteResult result = WriteFileAtomic(file_, text, false);
  // A failed save is only logged; the new value stays in memory and the next change tries the
  // write again.
  if (!result.ok) log_->Error("cannot save preferences: " + result.error);
}

const nlohmann::json* Preferences::Find(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &*it;
}

void Preferences::SetInt(std::string_view key, int value) {
  values_[std::string(key)] = value;
  Save();
}

int Preferences::GetInt(std::string_view key, int def) const {
  const nlohmann::json* value = Find(key);
  if (!value || !value->is_number_integer()) return def;
  // A hand-edited file may hold any size of integer; only ones that fit are ours.
  if (value->is_number_unsigned()) {
    // Large values are compared unsigned: 18446744073709551615 read as signed 64-bit would become
    // -1 and pass the range test below.
    const auto u = value->get<std::uint64_t>();
    return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : def;
  }
  const auto i = value->get<std::int64_t>();
  // Negative numbers from the file and values stored by SetInt arrive here; -3000000000 is below
  // the int range and gives the default.
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return def;
  return static_cast<int>(i);
}

void Preferences::SetFloat(std::string_view key, float value) {
  values_[std::string(key)] = value;
  Save();
}

float Preferences::GetFloat(std::string_view key, float def) const {
  const nlohmann::json* value = Find(key);
  // Only numbers stored as floating point count: 2.0 in the file is returned, while 2 is an
  // integer and gives the default.
  if (!value || !value->is_number_float()) return def;
  return value->get<float>();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
  Save();
}

std::string Preferences::GetString(std::string_view key, std::string_view def) const {
  const nlohmann::json* value = Find(key);
  if (!value || !value->is_string()) return std::string(def);
  return value->get<std::string>();
}

bool Preferences::HasKey(std::string_view key) const { return Find(key) != nullptr; }

void Preferences::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  // An absent key returns before Save, so the file is not rewritten for nothing.
  if (it == values_.end()) return;
  values_.erase(it);
  Save();
}

void Preferences::DeleteAll() {
  // An empty object rather than a null value, which would be saved as the text null and refused by
  // Load.
  values_ = nlohmann::json::object();
  Save();
}

}  // namespace engine
