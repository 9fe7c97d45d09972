// Checks the desktop smoke run's screenshots: each PNG exists and shows a
// picture (many colours, not one flat fill), and the two are different.
// Usage: png_check FIRST.png SECOND.png   (exit 0 good, 1 bad)
//        png_check --skip REASON          (prints the reason, exits 77: ctest's skip)
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <stb_image.h>

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

bool Load(const char* file, Picture& p) {
  int channels = 0;
  unsigned char* data = stbi_load(file, &p.width, &p.height, &channels, 3);
  if (!data) {
    std::fprintf(stderr, "png_check: cannot read %s: %s\n", file, stbi_failure_reason());
    return false;
  }
  p.rgb.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
  stbi_image_free(data);
  return true;
}

// A drawn frame has shading, text and sky: many colours, none covering almost everything.
bool ShowsAPicture(const char* file, const Picture& p) {
  std::map<unsigned, size_t> counts;
  const size_t pixels = p.rgb.size() / 3;
  for (size_t i = 0; i < pixels; ++i)
    ++counts[(unsigned{p.rgb[3 * i]} << 16) | (unsigned{p.rgb[3 * i + 1]} << 8) | p.rgb[3 * i + 2]];
  size_t most = 0;
  for (const auto& [colour, n] : counts) most = std::max(most, n);
  std::printf("%s: %dx%d, %zu colours, the commonest covers %.1f%%\n", file, p.width, p.height, counts.size(),
              100.0 * static_cast<double>(most) / static_cast<double>(pixels));
  if (counts.size() < 16 || static_cast<double>(most) > 0.95 * static_cast<double>(pixels)) {
    std::fprintf(stderr, "png_check: %s looks blank\n", file);
    return false;
  }
  return true;
}

// Share of pixels that differ clearly (more than a little noise in some channel).
double Difference(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height) return 1.0;
  size_t differ = 0;
  const size_t pixels = a.rgb.size() / 3;
  for (size_t i = 0; i < pixels; ++i)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(int{a.rgb[3 * i + c]} - int{b.rgb[3 * i + c]}) > 8) {
        ++differ;
        break;
      }
  return static_cast<double>(differ) / static_cast<double>(pixels);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--skip") == 0) {
    std::printf("skipped: %s\n", argv[2]);
    return 77;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: png_check FIRST.png SECOND.png | --skip REASON\n");
    return 1;
  }
  Picture first, second;
  if (!Load(argv[1], first) || !Load(argv[2], second)) return 1;
  if (!ShowsAPicture(argv[1], first) || !ShowsAPicture(argv[2], second)) return 1;
  const double d = Difference(first, second);
  std::printf("%.1f%% of the pixels differ\n", 100.0 * d);
  if (d < 0.05) {
    std::fprintf(stderr, "png_check: the two screenshots are (nearly) the same\n");
    return 1;
  }
  return 0;
}
