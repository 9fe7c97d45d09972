// Stored copies of a saved game: each commit adds a file whose name carries the
// played time and the description, so bytes and metadata arrive together in
// one move and can never disagree. The copy with the longest played time wins.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/services/CloudStorage.h"

namespace engine {

struct SavedGameVersion {
  std::string file;
  double playedSeconds = 0;
  std::string description;
};

// "MainData.p0000000123456.d<hex of the description>.<id>.json".
std::string VersionFileName(const std::string& game, double playedSeconds, const std::string& description,
                            const std::string& id);
// The copy a file name stands for. Names a sync tool gave its conflict copies
// ("...<id>.sync-conflict-20261224-101010-ABC.json", "... (conflicted copy).json") count too.
std::optional<SavedGameVersion> ParseVersionFileName(const std::string& game, const std::string& file);
// Every copy of `game` among the files.
std::vector<SavedGameVersion> VersionsOf(const std::string& game, const std::vector<StoredFile>& files);
// The copy with the longest played time (ties: the greater name), if any.
std::optional<SavedGameVersion> Longest(const std::vector<SavedGameVersion>& versions);
// A fresh random id for a new copy or an upload's temporary name.
std::string RandomId();
// Whether a file is an upload's temporary file.
bool IsUploadPart(const std::string& file);
// The temporary name an upload is written under before it is moved into place.
std::string UploadPartName();

}  // namespace engine
