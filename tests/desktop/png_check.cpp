// Checks the desktop smoke run's screenshots: each PNG exists and shows a
// picture (many colours, not one flat fill), and every two of them differ.
// Usage: png_check FIRST.png [MORE.png ...]   (exit 0 good, 1 bad)
//        png_check --skip REASON               (prints the reason, exits 77: ctest's skip)
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "PngCheck.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--skip") == 0) {
    std::printf("skipped: %s\n", argv[2]);
    return 77;
  }
  if (argc < 2 || std::strncmp(argv[1], "--", 2) == 0) {
    std::fprintf(stderr, "usage: png_check FIRST.png [MORE.png ...] | --skip REASON\n");
    return 1;
  }
  const std::vector<std::string> files(argv + 1, argv + argc);
  return png_check::CheckScreenshots(files, std::cout, std::cerr) ? 0 : 1;
}
