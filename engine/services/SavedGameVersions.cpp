/*
 * Packs a saved game's played time and description into a file name and reads them back, so a
 * folder listing is enough to choose between copies. VersionsOf keeps the names that
 * ParseVersionFileName accepts, and Longest picks one of them. Temporary upload names end in
 * ".part", which the parser rejects, so an upload still in progress is not taken for a copy.
 */
#include "engine/services/SavedGameVersions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include <fmt/format.h>

namespace engine {
namespace {

// Each byte becomes two hex digits, so a description takes at most 200 characters of the name.
constexpr std::size_t kDescriptionLimit = 100;  // bytes; keeps names well inside 255
constexpr const char* kPartPrefix = ".upload-";
constexpr const char* kPartSuffix = ".part";

std::string Hex(const std::string& s) {
  std::string out;
  for (unsigned char c : s) out += fmt::format("{:02x}", c);
  return out;
}

// Accepts only what Hex writes, pairs of lower-case digits; an empty string gives an empty
// description.
std::optional<std::string> Unhex(const std::string& s) {
  if (s.size() % 2) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < s.size(); i += 2) {
    auto digit = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      return -1;
    };
    const int hi = digit(s[i]), lo = digit(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

std::vector<std::string> SplitDots(const std::string& s) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    // On the last piece dot is npos, and substr cuts the huge count to the end. At least one piece
    // is returned, so the caller may use back().
    const std::size_t dot = s.find('.', start);
    parts.push_back(s.substr(start, dot - start));
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

bool AllDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

}  // namespace

std::string VersionFileName(const std::string& game, double playedSeconds, const std::string& description,
                            const std::string& id) {
  // The cap keeps the number within 16 digits: 123.456 seconds becomes p0000000000123456. NaN and
  // infinity are replaced by 0 first, since clamp would pass NaN on to llround.
  const double ms = std::isfinite(playedSeconds) ? std::clamp(playedSeconds * 1000.0, 0.0, 9.9e15) : 0.0;
  return fmt::format("{}.p{:016d}.d{}.{}.json", game, static_cast<long long>(std::llround(ms)),
                     Hex(description.substr(0, kDescriptionLimit)), id);
}

std::optional<SavedGameVersion> ParseVersionFileName(const std::string& game, const std::string& file) {
  if (file.size() <= game.size() + 1 || file.compare(0, game.size() + 1, game + ".") != 0) return std::nullopt;
  const std::vector<std::string> parts = SplitDots(file.substr(game.size() + 1));
  // p<ms>, d<hex>, <id>, then the ending a sync tool may have changed.
  if (parts.size() < 4 || parts.back().rfind("json", 0) != 0) return std::nullopt;
  if (parts[0].size() < 2 || parts[0][0] != 'p' || !AllDigits(parts[0].substr(1))) return std::nullopt;
  if (parts[1].empty() || parts[1][0] != 'd') return std::nullopt;
  std::optional<std::string> description = Unhex(parts[1].substr(1));
  if (!description || parts[2].empty()) return std::nullopt;
  SavedGameVersion v;
  v.file = file;
  // Reading at most 17 digits keeps the value inside 64 bits, so stoll cannot throw on a longer
  // run of digits.
  v.playedSeconds = static_cast<double>(std::stoll(parts[0].substr(1, 17))) / 1000.0;
  v.description = std::move(*description);
  return v;
}

std::vector<SavedGameVersion> VersionsOf(const std::string& game, const std::vector<StoredFile>& files) {
  std::vector<SavedGameVersion> out;
  for (const StoredFile& f : files)
    if (auto v = ParseVersionFileName(game, f.name)) out.push_back(std::move(*v));
  return out;
}

std::optional<SavedGameVersion> Longest(const std::vector<SavedGameVersion>& versions) {
  // Comparing names on equal times makes the result independent of the listing order.
  const SavedGameVersion* best = nullptr;
  for (const SavedGameVersion& v : versions)
    if (!best || v.playedSeconds > best->playedSeconds ||
        (v.playedSeconds == best->playedSeconds && v.file > best->file))
      best = &v;
  if (!best) return std::nullopt;
  return *best;
}

std::string RandomId() {
  // One generator per thread, so no lock is needed.
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  return fmt::format("{:016x}", rng());
}

bool IsUploadPart(const std::string& file) {
  const std::string prefix = kPartPrefix, suffix = kPartSuffix;
  // Strictly longer, so a name with nothing between prefix and suffix does not count.
  return file.size() > prefix.size() + suffix.size() && file.compare(0, prefix.size(), prefix) == 0 &&
         file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string UploadPartName() { return kPartPrefix + RandomId() + kPartSuffix; }

}  // namespace engine
