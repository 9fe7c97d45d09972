// Where the game keeps its persistent data (saves, preferences, logs).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The data folder: `override` if given (--data-dir), else $XDG_DATA_HOME/busride when that
// is set and absolute, else $HOME/.local/share/busride, else ./busride-data. Creates nothing.
std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& override);

// Creates `folder` with its parents if missing; false with a readable reason in `error`.
bool EnsureFolder(const std::filesystem::path& folder, std::string* error);

}  // namespace engine
