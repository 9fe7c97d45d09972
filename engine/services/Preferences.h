// Key-value preferences (ints, floats, strings) kept in one JSON file, saved on every change.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/services/Log.h"

namespace engine {

// Used from the main thread. A value read as the wrong type answers the caller's default.
class Preferences {
 public:
  // Loads `file` if present; a garbage or unreadable file is moved aside (".corrupt-<UTC>")
  // with a warning, and the preferences start empty. `log` must outlive this.
  Preferences(std::filesystem::path file, Log& log);
  // Preferences kept in memory only, never written (tests, headless runs).
  static Preferences InMemory(Log& log);

  // Stores an int and saves.
  void SetInt(std::string_view key, int value);
  // The int under `key`, or `def` if missing or not an int.
  int GetInt(std::string_view key, int def = 0) const;
  // Stores a float and saves.
  void SetFloat(std::string_view key, float value);
  // The float under `key`, or `def` if missing or not a float.
  float GetFloat(std::string_view key, float def = 0.0f) const;
  // Stores a string and saves.
  void SetString(std::string_view key, std::string_view value);
  // The string under `key`, or `def` if missing or not a string.
  std::string GetString(std::string_view key, std::string_view def = "") const;
  // Whether any value is stored under `key`.
  bool HasKey(std::string_view key) const;
  // Removes `key` and saves (nothing is written if it was absent).
  void DeleteKey(std::string_view key);
  // Removes every key and saves.
  void DeleteAll();

  // The file behind these preferences; empty for in-memory ones.
  const std::filesystem::path& file() const { return file_; }

 private:
  Preferences(std::optional<std::filesystem::path> file, Log& log);
  void Load();
  void Save();
  const nlohmann::json* Find(std::string_view key) const;

  std::filesystem::path file_;
  bool persistent_ = false;
  Log* log_;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
