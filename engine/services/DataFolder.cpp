// Data folder resolution by the XDG base-directory rules, and folder creation.
#include "engine/services/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

constexpr const char* kAppFolder = "busride";

// An environment variable's value, or empty when unset.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& override) {
  if (override) return *override;
  // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
  const std::filesystem::path xdg = Env("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.is_absolute()) return xdg / kAppFolder;
  const std::string home = Env("HOME");
  if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
  return std::filesystem::path(".") / "busride-data";
}

bool EnsureFolder(const std::filesystem::path& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!ec && std::filesystem::is_directory(folder, ec)) return true;
  if (error) {
    *error = "cannot create folder " + folder.string() + ": " +
             (ec ? ec.message() : std::string("a file is in the way"));
  }
  return false;
}

}  // namespace engine
