// The kept sound bank: it reads back sample for sample as synthesized, and a file
// that is missing, damaged, cut short or of another version is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "content/SoundBank.h"
#include "content/SoundBankCache.h"
#include "engine/services/FileIO.h"

namespace {

namespace fs = std::filesystem;

// Saves the synthesized bank to a file, loads it back and compares the clips, then spoils that
// file in several ways and expects each load to fail with a fitting reason. The fixture gives
// every test its own randomly named folder, which TearDown deletes. Write replaces the whole file,
// so a case does not depend on the damage done before it.
struct SoundCacheTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("busride-sounds-" + std::to_string(std::random_device{}()));
  fs::path file = dir / "cache" / "sounds.bin";
  void TearDown() override { fs::remove_all(dir); }
  void Write(const std::string& bytes) { ASSERT_TRUE(engine::WriteFileAtomic(file, bytes, false).ok); }
};

TEST_F(SoundCacheTest, KeptBankReadsBackAsSynthesizedAndSpoiltFilesAreRefused) {
  const content::SoundBank& made = content::Sounds();
  std::string error;
  ASSERT_TRUE(content::SaveSoundBankFile(made, file, &error)) << error;  // makes the folder too
  const auto kept = content::LoadSoundBankFile(file, &error);
  ASSERT_TRUE(kept) << error;
  const auto a = made.All(), b = kept->All();
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i]->name, b[i]->name);
    EXPECT_EQ(a[i]->sampleRate, b[i]->sampleRate);
    EXPECT_EQ(a[i]->channels, b[i]->channels);
    EXPECT_TRUE(a[i]->samples == b[i]->samples) << a[i]->name;
  }

  // Read before any case runs, because the first one deletes the file; the later ones are made
  // from this copy.
  const std::string good = *engine::ReadWholeFile(file);
  std::string stale = good;
  stale[8] ^= 1;  // the version just after the magic
  std::string flipped = good;
  // One bit changes near the end while the length stays the same, so a size check alone would not
  // catch it.
  flipped[good.size() - 7] ^= 0x20;
  struct Case {
    const char* name;
    std::function<void()> spoil;
    const char* why;
  };
  // Each reason is only a fragment looked for in the error, so the rest of the message may change
  // freely.
  const Case cases[] = {
      {"no file", [&] { fs::remove(file); }, "no file"},
      {"not ours", [&] { Write("RIFF....WAVE"); }, "not a sound file"},
      {"other version", [&] { Write(stale); }, "stale"},
      {"cut short", [&] { Write(good.substr(0, good.size() - 100)); }, "damaged"},
      {"one byte flipped", [&] { Write(flipped); }, "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil();
    EXPECT_FALSE(content::LoadSoundBankFile(file, &error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
  }
}

}  // namespace
