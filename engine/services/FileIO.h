// Whole-file helpers: reading, crash-safe atomic replacing with a backup, moving aside.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads a whole file; nullopt on failure, with a readable reason in `error` if given.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error = nullptr);

struct WriteResult {
  bool ok = false;
  std::string error;  // empty when ok, e.g. "cannot write /x/MainData.json.tmp: Permission denied"
};

// Replaces `file` with `data` so that it is never missing or half written: writes and syncs
// `file`.tmp, keeps the previous content as `file`.bak when `keepBackup`, renames the tmp
// over `file` and syncs the folder. On failure the old file is untouched and the tmp is gone.
WriteResult WriteFileAtomic(const std::filesystem::path& file, std::string_view data, bool keepBackup);

// Whether a regular file (or a link to one) exists at `file`.
bool FileExists(const std::filesystem::path& file);

// Renames `file` to `file`+suffix, or `file`+suffix+"-1", "-2"... if taken; never replaces
// anything. Returns the new path, or nullopt if `file` could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view suffix);

// The current UTC time as a filesystem-safe stamp, e.g. "20261223T120304Z".
std::string UtcStamp();

}  // namespace engine
