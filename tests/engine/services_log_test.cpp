// Log lines reach stderr and the file unchanged, listeners and captures see every line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>
#include <utility>
#include <thread>

#include "engine/services/FileIO.h"
#include "engine/services/Log.h"
#include "engine/services/LogCapture.h"
#include "services_temp_dir.h"

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

// The text mixes JSON braces, brace and percent placeholders and a lone opening brace at the end.
// A log that took the message as a format pattern would change it or fail on it, so finding it
// whole shows that the text is handled purely as data.
const std::string kTricky =
    R"(Drovan Saved data {"Coins":250,"Buses":[{"id":0}],"fmt":"{0} {} {:>10} %s %v"} {)";

TEST(ServicesLog, TextReachesConsoleAndFileUnchanged) {
  services_test::TempDir dir;
  const auto file = dir / "logs" / "nested" / "busride.log";
  std::string err;
  std::string out;
  {
    // The log lives only in this block and is destroyed before the file is read, so the file
    // checks do not depend on when lines are flushed.
    Log log;
    ASSERT_TRUE(log.OpenFile(file));
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    log.Info(kTricky);
    log.Warning("careful");
    log.Error("broken {");
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
  }
  EXPECT_EQ(out, "") << "stdout carries the game's own output";
  const std::string written = engine::ReadWholeFile(file).value_or("");
  // as_const gives both addresses the type const std::string*. Without it the braced list would
  // hold two different pointer types and the loop would not compile.
  for (const std::string* text : {&std::as_const(err), &written}) {
    // The search starts at the bracket closing whatever precedes the level, so that varying part
    // is not checked. The newline in the searched text proves that nothing was added after the
    // message.
    EXPECT_NE(text->find("] [info] " + kTricky + "\n"), std::string::npos) << *text;
    EXPECT_NE(text->find("] [warning] careful\n"), std::string::npos) << *text;
    EXPECT_NE(text->find("] [error] broken {\n"), std::string::npos) << *text;
  }
}

TEST(ServicesLog, ConsoleCanBeSilencedAndFileFailureIsReported) {
  services_test::TempDir dir;
  // An ordinary file stands where OpenFile needs a folder, so opening fails whatever permissions
  // the test runs with. The temporary stream closes at the end of this statement.
  std::ofstream(dir / "plain") << "x";
  Log log;
  log.SetConsole(false);
  LogCapture capture(log);
  testing::internal::CaptureStderr();
  log.Info("quiet");
  EXPECT_FALSE(log.OpenFile(dir / "plain" / "busride.log"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The failure arrives as one Error line naming the file, although the console is off: silencing
  // stderr does not silence listeners.
  EXPECT_EQ(capture.Count(LogLevel::Error, "busride.log"), 1);

  log.SetConsole(true);
  testing::internal::CaptureStderr();
  log.Info("loud");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("loud"), std::string::npos);
}

TEST(ServicesLog, CaptureRecordsLevelsAndTextWhileAlive) {
  Log log;
  log.SetConsole(false);
  {
    LogCapture capture(log);
    log.Info(kTricky);
    log.Warning("Save failed once");
    log.Error("Save failed twice");
    // This must stop the test on failure, because the next checks index into the lines.
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.lines()[0].text, kTricky);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Info);
    // Without a level, Count matches the text at all levels: the warning and the error make 2.
    // With LogLevel::Error only the second one counts.
    EXPECT_EQ(capture.Count("Save failed"), 2);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Save failed"), 1);
    EXPECT_TRUE(capture.Contains("{0} {}"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "Save failed"));
    capture.Clear();
    EXPECT_TRUE(capture.lines().empty());
  }
  int calls = 0;
  // The log outlives the capture above, so the next line would reach a dead object if the capture
  // had stayed registered. This listener then counts one call, as the line after RemoveListener
  // must not reach it.
  const int id = log.AddListener([&](LogLevel, const std::string&) { ++calls; });
  log.Info("after the capture is gone");
  log.RemoveListener(id);
  log.Info("after removal");
  EXPECT_EQ(calls, 1);
}

TEST(ServicesLog, LinesFromManyThreadsAreWholeAndAllArrive) {
  services_test::TempDir dir;
  Log log;
  log.SetConsole(false);
  ASSERT_TRUE(log.OpenFile(dir / "busride.log"));
  LogCapture capture(log);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The thread number is captured by value because the loop changes t while earlier threads are
    // still running.
    threads.emplace_back([&log, t] {
      for (int i = 0; i < 200; ++i) log.Info("thread " + std::to_string(t) + " line {" + std::to_string(i) + "}");
    });
  }
  // All threads must end before counting: 4 threads with 200 lines each give 800.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(capture.Count("thread "), 800);
  const std::string written = engine::ReadWholeFile(dir / "busride.log").value_or("");
  // The log is still open here, so the lines must already be readable in the file. A lost line
  // would lower the count.
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 800);
  EXPECT_NE(written.find("thread 3 line {199}\n"), std::string::npos);
}

}  // namespace

namespace {

TEST(ServicesLog, ControlCharactersAreEscapedInEveryLine) {
  services_test::TempDir dir;
  const auto file = dir / "busride.log";
  // Each case pairs the logged text with its expected form. The bytes c2 9b encode the control
  // character U+009B, which is escaped, while c2 a0 is U+00A0, just past the control range, and is
  // kept. Some literals are split because a hex escape would otherwise swallow following
  // characters such as the "de" of "del".
  const struct {
    std::string raw, shown;
  } cases[] = {
      {"name Ana\nDrovan Saved data {}", "name Ana\\nDrovan Saved data {}"},
      {"red \x1b[31mtext\x1b[0m", "red \\x1b[31mtext\\x1b[0m"},
      {"tab\tcr\rbell\x07" "del\x7f", "tab\\tcr\\rbell\\x07del\\x7f"},
      {"csi \xc2\x9b" "2J and \xc2\xa0 kept", "csi \\u009b2J and \xc2\xa0 kept"},
      {"plain \\n stays, caf\xc3\xa9", "plain \\n stays, caf\xc3\xa9"},
  };
  std::string err;
  {
    Log log;
    ASSERT_TRUE(log.OpenFile(file));
    LogCapture capture(log);
    testing::internal::CaptureStderr();
    for (const auto& c : cases) log.Info(c.raw);
    err = testing::internal::GetCapturedStderr();
    // The capture is searched for the escaped form, so listeners get the same text as the console
    // and the file.
    for (const auto& c : cases) EXPECT_EQ(capture.Count(c.shown), 1) << c.shown;
  }
  const std::string written = engine::ReadWholeFile(file).value_or("");
  for (const std::string* text : {&std::as_const(err), &written}) {
    // Five messages must give exactly five newlines; an unescaped one in the first case would make
    // six.
    EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), static_cast<long>(std::size(cases))) << *text;
    EXPECT_EQ(text->find('\x1b'), std::string::npos);
    for (const auto& c : cases) EXPECT_NE(text->find("] [info] " + c.shown + "\n"), std::string::npos) << c.shown;
  }
}

TEST(ServicesLog, TheFileIsRotatedAndOnlyAFewOldFilesAreKept) {
  services_test::TempDir dir;
  Log log;
  log.SetConsole(false);
  ASSERT_TRUE(log.OpenFile(dir / "busride.log", engine::LogRotation{2000, 2}));
  // Each line is over 500 characters long, so at most three fit into 2000 bytes. The 40 lines
  // therefore need at least 14 files, far more than the three that may remain.
  const std::string save(500, 'x');
  for (int i = 0; i < 40; ++i) log.Info("Drovan Saved data " + std::to_string(i) + " " + save);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
    EXPECT_LE(entry.file_size(), 2000u) << names.back();
  }
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"busride.1.log", "busride.2.log", "busride.log"}));
  // The newest line must be in the file without a number; the numbered ones hold older lines.
  EXPECT_NE(engine::ReadWholeFile(dir / "busride.log").value_or("").find("data 39 "), std::string::npos);
}

}  // namespace
