// The credentials of the last successful manual sign-in, kept in the
// preferences folder in a file only the user can read (mode 0600).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/services/GamesServices.h"

namespace engine {

// The kept credentials, or nothing when there is no usable file. A file others can read is
// tightened to 0600 first.
std::optional<CloudCredentials> LoadCloudCredentials(const std::filesystem::path& file, std::string* error = nullptr);
// Replaces the file (created 0600, written aside and renamed in). False with the reason in `error`.
bool SaveCloudCredentials(const std::filesystem::path& file, const CloudCredentials& credentials,
                          std::string* error = nullptr);
// Removes the file; true when it is gone.
bool ForgetCloudCredentials(const std::filesystem::path& file);

}  // namespace engine
