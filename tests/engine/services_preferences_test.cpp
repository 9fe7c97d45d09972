// Preferences: typed values, saved on each change, and recovery from a damaged file.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/FileIO.h"
#include "engine/services/LogCapture.h"
#include "engine/services/Preferences.h"
#include "services_temp_dir.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Preferences;
using services_test::TempDir;

// Gives each test its own folder, a preferences path in it that does not exist yet, and a log that
// stays off the console. Tests build Preferences themselves, often twice on the same path, to see
// what really reached the disk.
class ServicesPreferences : public ::testing::Test {
 protected:
  ServicesPreferences() { log.SetConsole(false); }

  // The rfind call with position 0 matches only at the start of the name. The order of the result
  // is whatever the directory gives, so callers must not rely on it.
  std::vector<std::string> CorruptCopies() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("prefs.json.corrupt-", 0) == 0) names.push_back(name);
    }
    return names;
  }

  // The folder must be declared before the path, because members are initialised in this order and
  // the path is built from it.
  TempDir dir;
  std::filesystem::path file = dir / "prefs.json";
  engine::Log log;
};

TEST_F(ServicesPreferences, ValuesSurviveAReloadWithTheirTypes) {
  {
    Preferences prefs(file, log);
    prefs.SetInt("Coins", 250);
    prefs.SetInt("Negative", -7);
    prefs.SetFloat("MusicVol", -12.5f);
    // 0.1f has no exact binary form, and the reload is compared with plain equality, so the file
    // must hold enough digits to give back the very same float.
    prefs.SetFloat("Tilt", 0.1f);
    prefs.SetString("Name", "Drovan {0} \"q\"");
    prefs.SetString("Gone", "x");
    prefs.DeleteKey("Gone");
  }
  Preferences prefs(file, log);  // nothing is flushed on exit; each change was saved
  EXPECT_EQ(prefs.GetInt("Coins"), 250);
  EXPECT_EQ(prefs.GetInt("Negative"), -7);
  EXPECT_EQ(prefs.GetFloat("MusicVol"), -12.5f);
  EXPECT_EQ(prefs.GetFloat("Tilt"), 0.1f);
  EXPECT_EQ(prefs.GetString("Name"), "Drovan {0} \"q\"");
  EXPECT_FALSE(prefs.HasKey("Gone"));
  EXPECT_TRUE(prefs.HasKey("Coins"));

  prefs.DeleteAll();
  // A new object reads the file again, so this checks that DeleteAll was saved and not just
  // applied in memory.
  EXPECT_FALSE(Preferences(file, log).HasKey("Coins"));
}

TEST_F(ServicesPreferences, MissingOrMistypedValuesGiveTheDefault) {
  Preferences prefs = Preferences::InMemory(log);
  prefs.SetInt("i", 3);
  prefs.SetFloat("f", 2.0f);  // a whole float is still a float, not an int
  prefs.SetString("s", "7");
  EXPECT_EQ(prefs.GetInt("missing", 9), 9);
  EXPECT_EQ(prefs.GetInt("f", 9), 9);
  // Types are not converted: the string "7" does not become 7, and below the int 3 does not become
  // 3.0f.
  EXPECT_EQ(prefs.GetInt("s", 9), 9);
  EXPECT_EQ(prefs.GetFloat("i", 1.5f), 1.5f);
  EXPECT_EQ(prefs.GetString("i", "d"), "d");
  EXPECT_EQ(prefs.GetString("missing"), "");
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ServicesPreferences, HandEditedFileWithForeignTypesIsReadSafely) {
  // 9999999999 is beyond the 32-bit limit of 2147483647, so GetInt must give the default instead
  // of a wrapped or clamped number.
  std::ofstream(file) << R"({"big": 9999999999, "neg": -9999999999, "ok": 42, "arr": [1], "f": 1.25})";
  // The capture comes before the Preferences because the file is loaded, and would be complained
  // about, in the constructor.
  LogCapture capture(log);
  Preferences prefs(file, log);
  EXPECT_EQ(prefs.GetInt("big", -1), -1);
  EXPECT_EQ(prefs.GetInt("neg", -1), -1);
  EXPECT_EQ(prefs.GetInt("ok"), 42);
  EXPECT_EQ(prefs.GetString("arr", "d"), "d");
  EXPECT_EQ(prefs.GetFloat("f"), 1.25f);
  EXPECT_TRUE(capture.lines().empty());
}

TEST_F(ServicesPreferences, GarbageFileIsMovedAsideAndPrefsStartEmpty) {
  const std::vector<std::string> garbage = {
      "{\"Coins\": 25", "[1, 2]", "", "\x01\x02 not json",
      // Valid JSON, but nested far past any file of ours: writing it back would overflow the stack.
      "{\"Coins\": 25, \"deep\": " + std::string(100000, '[') + std::string(100000, ']') + "}"};
  for (const std::string& content : garbage) {
    // Only the first 40 characters go into the trace, or the nested case would print 200000
    // brackets on failure.
    SCOPED_TRACE(content.substr(0, 40));
    std::ofstream(file, std::ios::trunc) << content;
    LogCapture capture(log);
    Preferences prefs(file, log);
    // The first and last contents do mention Coins, so this also shows that nothing is salvaged
    // from a damaged file.
    EXPECT_FALSE(prefs.HasKey("Coins"));
    EXPECT_EQ(capture.Count(LogLevel::Warning, "prefs.json"), 1);
    // The damaged file is moved away while loading, before any value is set.
    EXPECT_FALSE(std::filesystem::exists(file));
    // The new preferences are saved fresh; the damaged copy stays untouched.
    prefs.SetInt("Coins", 1);
    EXPECT_EQ(Preferences(file, log).GetInt("Coins"), 1);
    std::filesystem::remove(file);
  }
  const auto copies = CorruptCopies();
  ASSERT_EQ(copies.size(), garbage.size());  // same-second copies got -1, -2... not overwritten
  std::vector<std::string> contents;
  for (const auto& name : copies) contents.push_back(engine::ReadWholeFile(dir / name).value());
  // The copies come in no fixed order, so each content is searched for among all of them, byte for
  // byte.
  for (const std::string& content : garbage) {
    EXPECT_NE(std::find(contents.begin(), contents.end(), content), contents.end());
  }
}

TEST_F(ServicesPreferences, FailedSaveLogsOneErrorAndKeepsTheValue) {
  // The folder is never created, so there is nothing to load and the save has nowhere to write.
  const auto unwritable = dir / "missing-folder" / "prefs.json";
  Preferences prefs(unwritable, log);
  LogCapture capture(log);
  prefs.SetInt("Coins", 5);
  EXPECT_EQ(prefs.GetInt("Coins"), 5);
  EXPECT_EQ(capture.lines().size(), 1u);
  // The error names the .tmp file because a save writes there first, and that is the step that
  // fails here.
  EXPECT_EQ(capture.Count(LogLevel::Error, "prefs.json.tmp"), 1);
}

}  // namespace
