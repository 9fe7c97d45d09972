// The smoke run's picture checks: a blank or unreadable screenshot and any two
// (nearly) alike fail, each named; distinct drawn pictures pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <sstream>

#include "app/desktop/Screenshot.h"
#include "desktop/PngCheck.h"

namespace fs = std::filesystem;

namespace {

constexpr glm::ivec2 kSize{64, 48};

// Noise from a seed: thousands of colours, none common.
std::vector<std::uint8_t> Noise(unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> rgb(static_cast<size_t>(kSize.x * kSize.y * 3));
  for (auto& c : rgb) c = static_cast<std::uint8_t>(random() & 0xFF);
  return rgb;
}

class PngCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("busride-pngcheck-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
    const auto scene = Noise(1);
    Write("scene.png", scene);
    Write("copy.png", scene);
    Write("other.png", Noise(2));
    Write("third.png", Noise(3));
    Write("flat.png", std::vector<std::uint8_t>(scene.size(), 90));
    // A grey fill with 4% of noise: many colours, but one covers nearly everything.
    auto specks = std::vector<std::uint8_t>(scene.size(), 90);
    std::copy(scene.begin(), scene.begin() + static_cast<long>(scene.size() / 25), specks.begin());
    Write("specks.png", specks);
    // The scene with 3% of its pixels changed.
    auto touched = scene;
    for (size_t i = 0; i < touched.size() * 3 / 100; ++i) touched[i] = static_cast<std::uint8_t>(touched[i] ^ 0x80);
    Write("touched.png", touched);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::vector<std::uint8_t>& rgb) {
    std::string error;
    ASSERT_TRUE(app::WritePng(dir_ / name, kSize, rgb, error)) << error;
  }

  fs::path dir_;
};

TEST_F(PngCheckTest, EveryPictureAndEveryPairIsCheckedAndEachFaultNamed) {
  const std::string copy = (dir_ / "copy.png").string();
  struct Case {
    std::vector<std::string> files;
    std::vector<std::string> faults;  // what the fault lines must say; none: the set passes
  };
  const Case cases[] = {
      {{"scene.png", "other.png", "third.png"}, {}},
      {{"scene.png"}, {}},
      {{"scene.png", "flat.png", "other.png"}, {"flat.png looks blank"}},
      {{"specks.png", "other.png"}, {"specks.png looks blank"}},
      // The first and the last: every pair is compared, not only neighbours.
      {{"scene.png", "other.png", "copy.png"}, {"scene.png and " + copy + " are (nearly) the same"}},
      {{"scene.png", "touched.png"}, {"touched.png are (nearly) the same"}},
      {{"scene.png", "missing.png", "other.png"}, {"cannot read " + (dir_ / "missing.png").string()}},
      // A blank picture does not stop the pairs being compared.
      {{"flat.png", "scene.png", "copy.png"}, {"flat.png looks blank", copy + " are (nearly) the same"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> files;
    for (const auto& f : c.files) files.push_back((dir_ / f).string());
    std::ostringstream out, faults;
    EXPECT_EQ(png_check::CheckScreenshots(files, out, faults), c.faults.empty()) << files[0] << "...\n" << faults.str();
    for (const auto& fault : c.faults) EXPECT_NE(faults.str().find(fault), std::string::npos) << faults.str();
    if (c.faults.empty()) {
      EXPECT_EQ(faults.str(), "");
    }
  }
}

}  // namespace
