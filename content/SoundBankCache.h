// The synthesized sound bank kept in a file, so a start-up reads it instead of
// synthesizing it again. The file names the synthesis version and carries a
// checksum; a damaged or stale one is refused and written again, never trusted.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "content/SoundBank.h"

namespace content {

// Raise when any sound recipe changes its samples.
inline constexpr std::uint32_t kSoundBankVersion = 1;

// The bank kept in `file`, when it is whole and of this version; else nullopt with a reason.
std::optional<SoundBank> LoadSoundBankFile(const std::filesystem::path& file, std::string* error = nullptr);
// Keeps the bank in `file`, written atomically, its folder made when missing.
bool SaveSoundBankFile(const SoundBank& bank, const std::filesystem::path& file, std::string* error = nullptr);

// Where Sounds() keeps its bank between runs (DATA/cache); empty keeps none. Takes effect
// only before the first Sounds() call.
void KeepSoundsIn(const std::filesystem::path& cacheDir);

}  // namespace content
