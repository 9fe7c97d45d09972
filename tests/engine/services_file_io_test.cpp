// Atomic whole-file writes with backups, moving damaged files aside, and the UTC stamp.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "engine/services/FileIO.h"
#include "services_temp_dir.h"

namespace {

using engine::FileExists;
using engine::MoveAside;
using engine::ReadWholeFile;
using engine::WriteFileAtomic;
using services_test::TempDir;

std::string Read(const std::filesystem::path& file) { return ReadWholeFile(file).value_or("<missing>"); }

void Put(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// Names in the folder other than the ones a test expects show a leaked tmp.
std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ServicesFileIO, AtomicWriteCreatesThenReplacesAndLeavesNoTmp) {
  TempDir dir;
  const auto file = dir / "MainData.json";
  // Binary content with NULs and no final newline must come back byte for byte.
  const std::string binary("a\0b\nc", 5);
  ASSERT_TRUE(WriteFileAtomic(file, binary, false).ok);
  EXPECT_EQ(Read(file), binary);
  const std::string big(300000, 'x');  // larger than one read or write chunk
  const auto result = WriteFileAtomic(file, big, false);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(result.error.empty());
  EXPECT_EQ(Read(file), big);
  ASSERT_TRUE(WriteFileAtomic(file, "", false).ok);
  EXPECT_EQ(Read(file), "");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"MainData.json"});
}

TEST(ServicesFileIO, BackupHoldsThePreviousContentAndIsNotTheSameFileAfterwards) {
  TempDir dir;
  const auto file = dir / "MainData.json";
  const auto backup = dir / "MainData.json.bak";
  ASSERT_TRUE(WriteFileAtomic(file, "first", true).ok);
  EXPECT_FALSE(FileExists(backup));  // nothing to back up yet
  ASSERT_TRUE(WriteFileAtomic(file, "second", true).ok);
  EXPECT_EQ(Read(file), "second");
  EXPECT_EQ(Read(backup), "first");
  ASSERT_TRUE(WriteFileAtomic(file, "third", true).ok);
  EXPECT_EQ(Read(file), "third");
  EXPECT_EQ(Read(backup), "second");
  // The backup is hard-linked to the old inode; the new file must be a different one, or
  // the next write would change the backup too.
  struct stat a {}, b {};
  ASSERT_EQ(::stat(file.c_str(), &a), 0);
  ASSERT_EQ(::stat(backup.c_str(), &b), 0);
  EXPECT_NE(a.st_ino, b.st_ino);
  // Writing without a backup leaves the existing one alone.
  ASSERT_TRUE(WriteFileAtomic(file, "fourth", false).ok);
  EXPECT_EQ(Read(backup), "second");
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"MainData.json", "MainData.json.bak"}));
}

// These fail even for root, which ignores permission bits.
TEST(ServicesFileIO, FailedWriteKeepsTheOldFileAndReportsWhy) {
  TempDir dir;
  {
    SCOPED_TRACE("folder does not exist");
    const auto file = dir / "missing" / "MainData.json";
    const auto result = WriteFileAtomic(file, "new", true);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "cannot write " + file.string() + ".tmp: No such file or directory");
  }
  {
    SCOPED_TRACE("parent is a regular file");
    Put(dir / "plain", "x");
    const auto result = WriteFileAtomic(dir / "plain" / "MainData.json", "new", false);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("Not a directory"), std::string::npos) << result.error;
  }
  {
    SCOPED_TRACE("target is a folder");
    const auto target = dir / "MainData.json";
    std::filesystem::create_directory(target);
    Put(target / "inside", "old");
    const auto result = WriteFileAtomic(target, "new", false);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("cannot replace " + target.string()), std::string::npos) << result.error;
    EXPECT_EQ(Read(target / "inside"), "old");
    EXPECT_FALSE(std::filesystem::exists(dir / "MainData.json.tmp"));
  }
  {
    SCOPED_TRACE("backup cannot be replaced");
    const auto file = dir / "Save.json";
    Put(file, "old");
    std::filesystem::create_directory(dir / "Save.json.bak");
    Put(dir / "Save.json.bak" / "keep", "k");  // a non-empty folder cannot be unlinked
    const auto result = WriteFileAtomic(file, "new", true);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(Read(file), "old");
    EXPECT_FALSE(std::filesystem::exists(dir / "Save.json.tmp"));
  }
}

TEST(ServicesFileIO, ReadReportsMissingAndFolderTargets) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(ReadWholeFile(dir / "nope", &error));
  EXPECT_EQ(error, "cannot read " + (dir / "nope").string() + ": No such file or directory");
  EXPECT_FALSE(ReadWholeFile(dir.path(), &error));
  EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
  EXPECT_FALSE(FileExists(dir.path()));
  EXPECT_FALSE(FileExists(dir / "nope"));
}

TEST(ServicesFileIO, MoveAsideNeverOverwrites) {
  TempDir dir;
  const auto file = dir / "MainData.json";
  const std::string suffix = ".corrupt-20261223T120304Z";
  const std::string expected[] = {"", "-1", "-2"};
  for (int i = 0; i < 3; ++i) {
    Put(file, "bad" + std::to_string(i));
    const auto moved = MoveAside(file, suffix);
    ASSERT_TRUE(moved);
    EXPECT_EQ(*moved, dir / ("MainData.json" + suffix + expected[i]));
    EXPECT_FALSE(std::filesystem::exists(file));
  }
  // Every earlier copy is still there with its own content.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Read(dir / ("MainData.json" + suffix + expected[i])), "bad" + std::to_string(i));
  }
  EXPECT_FALSE(MoveAside(dir / "absent", suffix));
}

TEST(ServicesFileIO, UtcStampIsFilesystemSafe) {
  const std::string stamp = engine::UtcStamp();
  // Shape "YYYYMMDDTHHMMSSZ": digits only apart from the T and the Z.
  ASSERT_EQ(stamp.size(), 16u) << stamp;
  for (std::size_t i = 0; i < stamp.size(); ++i) {
    const char expected = i == 8 ? 'T' : i == 15 ? 'Z' : '0';
    if (expected == '0') {
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(stamp[i]))) << stamp;
    } else {
      EXPECT_EQ(stamp[i], expected) << stamp;
    }
  }
  EXPECT_EQ(stamp.substr(0, 2), "20") << stamp;
}

}  // namespace
