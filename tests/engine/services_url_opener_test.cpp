// Which links may be opened, and that the desktop opener passes them without a shell.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/services/FileIO.h"
#include "engine/services/LogCapture.h"
#include "engine/services/UrlOpener.h"
#include "services_temp_dir.h"

namespace {

using engine::IsOpenableUrl;
using engine::LogLevel;

// IsOpenableUrl is a pure check, so a table is enough: the scheme must be http or https in any
// letter case, a host must be present even when a user or port is given, and spaces, control
// characters, backslashes and raw non-ASCII bytes are refused.
TEST(ServicesUrlOpener, OnlyPlainWebLinksAreOpenable) {
  struct Case {
    std::string url;
    bool openable;
  };
  const Case cases[] = {
      {"http://example.com", true},
      {"https://example.com/path?q=1&r=2#top", true},
      {"HTTPS://Example.COM/", true},
      {"hTtP://a", true},
      {"https://user@example.com:8443/x", true},
      {"http://[::1]:8080/", true},
      {"https://example.com/$(id);`id`'x'", true},  // harmless: no shell ever sees it
      {"ftp://example.com", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"mailto:a@b.c", false},
      {"example.com", false},
      {"", false},
      {"http://", false},
      {"https:///path", false},
      {"http://:80/", false},
      {"http://user@/", false},
      {"http:/example.com", false},
      {"http://a b", false},
      {" http://example.com", false},
      {"http://example.com/a b", false},
      {"http://example.com/\tx", false},
      {"http://example.com/\nx", false},
      {std::string("http://example.com/\0x", 21), false},
      {"http://example.com/\x7f", false},
      {"http://ex\xc3\xa4mple.com", false},
      {"http://exa\\mple.com", false},
      {"http://example.com:80a/", false},
      {"https://example.com/" + std::string(2048 - 20, 'a'), true},
      {"https://example.com/" + std::string(2048 - 19, 'a'), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << '"' << c.url.substr(0, 60) << '"';
  }
}

TEST(ServicesUrlOpener, RecordingOpenerRecordsOnlyAcceptedLinks) {
  engine::Log log;
  log.SetConsole(false);
  engine::LogCapture capture(log);
  engine::RecordingUrlOpener opener(log);
  EXPECT_TRUE(opener.Open("https://example.com/a"));
  EXPECT_FALSE(opener.Open("javascript:alert(1)"));
  // A refused link makes Open return false, leaves no record and is named in a warning.
  EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://example.com/a"});
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "javascript:alert(1)"));
}

// Puts a fake xdg-open first on PATH that writes its arguments to a file.
class ServicesSystemUrlOpener : public ::testing::Test {
 protected:
  // The script prints its argument count and then each argument, each followed by a bar, since
  // printf repeats its format. It writes to args.tmp and renames that to args, so a reader never
  // finds a half-written file.
  void SetUp() override {
    const auto script = dir / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" << (dir / "args.tmp").string()
                          << "\"\nmv \"" << (dir / "args.tmp").string() << "\" \"" << (dir / "args").string()
                          << "\"\n";
    ::chmod(script.c_str(), 0755);
    // getenv gives null when PATH is not set, and a string must not be built from null.
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    ::setenv("PATH", (dir.path().string() + ":" + oldPath_).c_str(), 1);
    log.SetConsole(false);
  }
  // PATH belongs to the whole process, so it is put back before the folder with the fake opener
  // goes away.
  void TearDown() override { ::setenv("PATH", oldPath_.c_str(), 1); }

  // The arguments the fake opener got, waiting for it a little.
  std::string Received() {
    // Open may return before the script has finished, so this polls for up to 500 times 10 ms,
    // about 5 seconds. After that the caller gets "<not run>", which makes the comparison fail
    // readably.
    for (int i = 0; i < 500 && !engine::FileExists(dir / "args"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return engine::ReadWholeFile(dir / "args").value_or("<not run>");
  }

  services_test::TempDir dir;
  engine::Log log;
  std::string oldPath_;
};

TEST_F(ServicesSystemUrlOpener, PassesTheLinkAsOneArgumentWithoutAShell) {
  engine::SystemUrlOpener opener(log);
  // A shell would split this link at & and ; and run the part in $( ). Arriving whole with a count
  // of 1 shows that none was involved.
  const std::string url = "https://example.com/?a=1&b=$(touch%20x);c='d'";
  ASSERT_TRUE(opener.Open(url));
  EXPECT_EQ(Received(), "1|" + url + "|");
}

TEST_F(ServicesSystemUrlOpener, RefusesBadLinksWithoutStartingAnything) {
  engine::LogCapture capture(log);
  engine::SystemUrlOpener opener(log);
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  EXPECT_EQ(capture.Count(LogLevel::Warning, "file:///etc/passwd"), 1);
  // Something that should not happen cannot be waited for, so a script started by mistake gets 50
  // ms to leave its file.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(std::filesystem::exists(dir / "args"));
}

}  // namespace
