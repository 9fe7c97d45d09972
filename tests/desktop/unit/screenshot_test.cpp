// Screenshots: GL hands rows bottom first, the PNG must come out upright.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include <stb_image.h>

#include "app/desktop/Screenshot.h"

namespace fs = std::filesystem;

namespace {

TEST(Screenshot, WritesGlRowsAsAnUprightPng) {
  const fs::path dir = fs::temp_directory_path() / ("busride-shot-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  // Two columns, three rows, bottom row first: red, green, blue from the bottom up.
  const std::vector<std::uint8_t> bottomUp = {255, 0, 0, 255, 0, 0,  0, 255, 0, 0, 255, 0,  0, 0, 255, 0, 0, 255};
  std::string error;
  ASSERT_TRUE(app::WritePng(dir / "shot.png", {2, 3}, bottomUp, error)) << error;

  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load((dir / "shot.png").string().c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 3);
  const int topRight = (0 * w + 1) * 3, bottomLeft = (2 * w + 0) * 3;
  EXPECT_EQ(pixels[topRight + 2], 255) << "top row should be blue";
  EXPECT_EQ(pixels[topRight + 0], 0);
  EXPECT_EQ(pixels[bottomLeft + 0], 255) << "bottom row should be red";
  stbi_image_free(pixels);
  fs::remove_all(dir);
}

TEST(Screenshot, RefusesWhatItCannotWrite) {
  std::string error;
  const std::vector<std::uint8_t> one(3, 128);
  EXPECT_FALSE(app::WritePng("/no/such/folder/shot.png", {1, 1}, one, error));
  EXPECT_NE(error.find("/no/such/folder/shot.png"), std::string::npos);
  EXPECT_FALSE(app::WritePng("/tmp/never.png", {0, 0}, {}, error));  // a minimised window
  EXPECT_FALSE(app::WritePng("/tmp/never.png", {4, 4}, one, error));  // short of pixels
}

}  // namespace
