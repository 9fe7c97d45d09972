// The smoke run's picture checks: every screenshot shows a drawn frame (many
// colours, none covering almost all of it) and no two are (nearly) the same.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <stb_image.h>

namespace png_check {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

// A drawn frame has shading, text and sky; a blank one has fewer colours or one all over.
constexpr size_t kMinColours = 16;
constexpr double kMaxCommonest = 0.95;
// Two screens differ in more than this share of their pixels; a channel within kNoise is the same.
constexpr double kMinDifference = 0.05;
constexpr int kNoise = 8;

// Reads a PNG as RGB; false with stb's reason.
inline bool Load(const std::string& file, Picture& p, std::string& why) {
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
  if (!data) {
    why = stbi_failure_reason() ? stbi_failure_reason() : "unknown error";
    return false;
  }
  p.rgb.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
  stbi_image_free(data);
  return true;
}

// How many colours a picture has and the share of its pixels the commonest covers.
inline void Spread(const Picture& p, size_t& colours, double& commonest) {
  std::map<unsigned, size_t> counts;
  const size_t pixels = p.rgb.size() / 3;
  for (size_t i = 0; i < pixels; ++i)
    ++counts[(unsigned{p.rgb[3 * i]} << 16) | (unsigned{p.rgb[3 * i + 1]} << 8) | p.rgb[3 * i + 2]];
  size_t most = 0;
  for (const auto& [colour, n] : counts) most = std::max(most, n);
  colours = counts.size();
  commonest = pixels ? static_cast<double>(most) / static_cast<double>(pixels) : 1.0;
}

// Share of pixels that differ clearly; pictures of different sizes differ everywhere.
inline double Difference(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height) return 1.0;
  size_t differ = 0;
  const size_t pixels = a.rgb.size() / 3;
  for (size_t i = 0; i < pixels; ++i)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(int{a.rgb[3 * i + c]} - int{b.rgb[3 * i + c]}) > kNoise) {
        ++differ;
        break;
      }
  return pixels ? static_cast<double>(differ) / static_cast<double>(pixels) : 0.0;
}

// Checks every file and every pair of them; a line per picture and pair goes to `out`, one
// per fault (naming the files) to `faults`. True when all pass.
inline bool CheckScreenshots(const std::vector<std::string>& files, std::ostream& out, std::ostream& faults) {
  bool good = true;
  std::vector<Picture> pictures(files.size());
  std::vector<bool> loaded(files.size(), false);
  for (size_t i = 0; i < files.size(); ++i) {
    std::string why;
    if (!Load(files[i], pictures[i], why)) {
      faults << "png_check: cannot read " << files[i] << ": " << why << "\n";
      good = false;
      continue;
    }
    loaded[i] = true;
    size_t colours = 0;
    double commonest = 0;
    Spread(pictures[i], colours, commonest);
    out << fmt::format("{}: {}x{}, {} colours, the commonest covers {:.1f}%\n", files[i], pictures[i].width,
                       pictures[i].height, colours, 100.0 * commonest);
    if (colours < kMinColours || commonest > kMaxCommonest) {
      faults << "png_check: " << files[i] << " looks blank\n";
      good = false;
    }
  }
  for (size_t i = 0; i < files.size(); ++i)
    for (size_t j = i + 1; j < files.size(); ++j) {
      if (!loaded[i] || !loaded[j]) continue;
      const double d = Difference(pictures[i], pictures[j]);
      out << fmt::format("{} / {}: {:.1f}% of the pixels differ\n", files[i], files[j], 100.0 * d);
      if (d < kMinDifference) {
        faults << "png_check: " << files[i] << " and " << files[j] << " are (nearly) the same picture\n";
        good = false;
      }
    }
  return good;
}

}  // namespace png_check
