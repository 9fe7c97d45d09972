// Killing the game while it saves: the file left behind is always a state that was really
// written and never older than the one before; an unreadable file is kept aside untouched.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "content/GameAssets.h"
#include "engine/services/FileIO.h"
#include "game/data/FreshSave.h"
#include "game/data/SaveFormat.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultRuns = 1000;
constexpr int kMaxWaitMicros = 30000;
constexpr int kFirstRunWaitMicros = 200000;  // long enough for the first launch to save a few times
constexpr int kReadyTimeoutMs = 20000;       // generous: sanitizer builds start slowly

// A fresh folder under the system temp folder, removed with its contents afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "busride-crash-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A save_writer child with pipes on its stdin and stdout, read a line at a time.
// A child still running when this goes away is killed and reaped, so a failed check leaves none.
class WriterProcess {
 public:
  WriterProcess() = default;
  WriterProcess(const WriterProcess&) = delete;
  WriterProcess& operator=(const WriterProcess&) = delete;
  ~WriterProcess() {
    if (toChild_ >= 0) ::close(toChild_);
    if (pid_ > 0) KillAndReap();
    if (fromChild_ >= 0) ::close(fromChild_);
  }

  // Spawns the writer with these arguments (no shell); false with `error` on failure.
  bool Start(const std::string& binary, std::vector<std::string> args, std::string& error) {
    int out[2];
    int in[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(in, O_CLOEXEC) != 0) {
      error = std::string("pipe failed: ") + std::strerror(errno);
      return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    args.insert(args.begin(), binary);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int rc = ::posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
    if (rc != 0) {
      pid_ = -1;
      error = "cannot start " + binary + ": " + std::strerror(rc);
      return false;
    }
    return true;
  }

  // The next line the child prints, without its newline; nullopt on timeout or end of output.
  // A timeout of 0 only takes what is already there.
  std::optional<std::string> ReadLine(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      const std::size_t newline = pending_.find('\n');
      if (newline != std::string::npos) {
        std::string line = pending_.substr(0, newline);
        pending_.erase(0, newline + 1);
        return line;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd p{fromChild_, POLLIN, 0};
      const int n = ::poll(&p, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return std::nullopt;
      char buffer[256];
      const ssize_t got = ::read(fromChild_, buffer, sizeof buffer);
      if (got <= 0) return std::nullopt;
      pending_.append(buffer, static_cast<std::size_t>(got));
    }
  }

  // Sends a line to the child's stdin.
  bool WriteLine(const std::string& line) {
    const std::string text = line + "\n";
    return ::write(toChild_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }

  // Sends SIGKILL and reaps the child; returns its wait status.
  int KillAndReap() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string pending_;
};

// The pid in a "ready <pid>" line, or 0 when the line is anything else.
pid_t ReadyPid(const std::optional<std::string>& line) {
  if (!line || line->rfind("ready ", 0) != 0) return 0;
  return static_cast<pid_t>(std::atol(line->c_str() + 6));
}

// save_writer --serve: launches games on request, each a fork that starts from the save file.
// The games are ours to kill by pid; the server reaps them and reports how they ended.
class GameLauncher {
 public:
  ~GameLauncher() {
    if (game_ > 0 && !server_.ReadLine(0)) ::kill(game_, SIGKILL);
  }
  bool Start(const std::string& binary, const fs::path& dataFolder, std::string& error) {
    return server_.Start(binary, {"--serve", dataFolder.string()}, error);
  }
  // Launches one game and waits until it is saving; its pid, or 0 with `error`.
  pid_t Launch(std::string& error) {
    if (!server_.WriteLine("launch")) {
      error = "the launcher is gone";
      return 0;
    }
    const std::optional<std::string> line = server_.ReadLine(kReadyTimeoutMs);
    game_ = ReadyPid(line);
    if (game_ == 0) error = "no game became ready: " + line.value_or("(nothing)");
    return game_;
  }
  // SIGKILLs the running game; the wait status the launcher reaped, or nullopt.
  std::optional<int> KillGame() {
    // The pid is ours until the launcher reports the end (a zombie keeps it); a game that
    // died on its own may be reaped already, so it is not signalled then.
    std::optional<std::string> line = server_.ReadLine(0);
    if (!line) {
      ::kill(game_, SIGKILL);
      line = server_.ReadLine(kReadyTimeoutMs);
    }
    game_ = 0;
    if (!line || line->rfind("ended ", 0) != 0) return std::nullopt;
    return std::atoi(line->c_str() + 6);
  }

 private:
  WriterProcess server_;
  pid_t game_ = 0;
};

// The exact text save_writer writes for a coin count: the game's fresh save from the same
// catalogs, with the coins and the name that goes with them ("GuestDriver" before any coin).
class ExpectedSave {
 public:
  ExpectedSave() : assets_(content::MakeGameAssets()) {
    std::vector<const game::BusDataContainer*> buses;
    for (const auto& bus : assets_->buses) buses.push_back(bus.get());
    fresh_ = game::MakeFreshSave(buses, assets_->steering, game::kGuestPlayerName);
  }
  std::string TextFor(std::int32_t coins) const {
    game::MainDataModel model = fresh_;
    if (coins != 0) {
      model.playerDataModel.coins = coins;
      model.playerDataModel.playerName = "Driver" + std::to_string(coins);
    }
    return game::ToSaveText(model);
  }

 private:
  std::unique_ptr<content::GameAssets> assets_;
  game::MainDataModel fresh_;
};

std::optional<std::string> WriterBinary() {
  const char* path = std::getenv("BUSRIDE_SAVE_WRITER");
  if (!path || !*path) return std::nullopt;
  return std::string(path);
}

std::string FileText(const fs::path& file) { return engine::ReadWholeFile(file).value_or(""); }

void WriteBytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
  return out;
}

// One save file must parse and be, byte for byte, what the writer writes for its coins.
testing::AssertionResult IsARealSave(const fs::path& file, const ExpectedSave& expected, std::int32_t& coins) {
  const std::optional<std::string> text = engine::ReadWholeFile(file);
  if (!text) return testing::AssertionFailure() << file.filename() << " is missing";
  const game::SaveParse parsed = game::ParseSaveText(*text);
  if (!parsed.model)
    return testing::AssertionFailure() << file.filename() << " does not parse (" << parsed.error << "): "
                                       << text->substr(0, 200);
  coins = parsed.model->playerDataModel.coins;
  if (*text != expected.TextFor(coins))
    return testing::AssertionFailure() << file.filename() << " parses but was never written that way (coins "
                                       << coins << "): " << text->substr(0, 200);
  return testing::AssertionSuccess();
}

// The save and, when present, its backup are real saves; the backup is never the newer one.
testing::AssertionResult SaveFolderHoldsRealSaves(const fs::path& saveFolder, const ExpectedSave& expected,
                                                  std::int32_t atLeast, std::int32_t& coins) {
  testing::AssertionResult main = IsARealSave(saveFolder / "MainData.json", expected, coins);
  if (!main) return main;
  if (coins < atLeast)
    return testing::AssertionFailure() << "the save went back from " << atLeast << " to " << coins << " coins";
  const fs::path backup = saveFolder / "MainData.json.bak";
  if (engine::FileExists(backup)) {
    std::int32_t backupCoins = 0;
    testing::AssertionResult bak = IsARealSave(backup, expected, backupCoins);
    if (!bak) return bak;
    if (backupCoins > coins)
      return testing::AssertionFailure() << "the backup (" << backupCoins << ") is newer than the save (" << coins
                                         << ")";
  }
  return testing::AssertionSuccess();
}

class SaveCrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto binary = WriterBinary();
    if (!binary) GTEST_SKIP() << "BUSRIDE_SAVE_WRITER is not set; run through ctest";
    writer_ = *binary;
    ASSERT_FALSE(folder_.path().empty()) << "cannot make a temp folder";
  }
  fs::path SaveFolder() const { return folder_.path() / "MainData"; }

  std::string writer_;
  TempFolder folder_;
  ExpectedSave expected_;
};

TEST_F(SaveCrashTest, KilledAnyMomentWhileSavingLeavesTheLastOrTheNewSave) {
  // Fewer kills only when asked for by name, e.g. for a quick local run.
  static_assert(kDefaultRuns >= 1000);
  int runs = kDefaultRuns;
  if (const char* asked = std::getenv("BUSRIDE_CRASH_RUNS")) {
    runs = std::atoi(asked);
    ASSERT_GE(runs, 1) << "BUSRIDE_CRASH_RUNS=" << asked;
  }
  std::uint64_t seed = std::random_device{}();
  if (const char* asked = std::getenv("BUSRIDE_CRASH_SEED")) seed = std::strtoull(asked, nullptr, 10);
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int> waitMicros(0, kMaxWaitMicros);

  std::int32_t survived = 0;
  std::int32_t firstSurvived = 0;
  int advanced = 0;
  int tmpLeft = 0;
  const auto started = std::chrono::steady_clock::now();
  GameLauncher launcher;
  std::string error;
  ASSERT_TRUE(launcher.Start(writer_, folder_.path(), error)) << error;
  for (int run = 0; run < runs; ++run) {
    const int wait = run == 0 ? kFirstRunWaitMicros : waitMicros(random);
    SCOPED_TRACE(testing::Message() << "run " << run << " of " << runs << ", killed " << wait
                                    << " us after ready; BUSRIDE_CRASH_SEED=" << seed);
    ASSERT_NE(launcher.Launch(error), 0) << error;
    std::this_thread::sleep_for(std::chrono::microseconds(wait));
    const std::optional<int> status = launcher.KillGame();
    ASSERT_TRUE(status) << "the launcher did not report the game's end";
    ASSERT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL)
        << "the game ended on its own, wait status " << *status;

    std::int32_t coins = 0;
    ASSERT_TRUE(SaveFolderHoldsRealSaves(SaveFolder(), expected_, survived, coins));
    ASSERT_EQ(FilesStartingWith(SaveFolder(), "MainData.json.corrupt-"), std::vector<fs::path>{});
    if (run == 0) firstSurvived = coins;
    advanced += coins > survived ? 1 : 0;
    tmpLeft += engine::FileExists(SaveFolder() / "MainData.json.tmp") ? 1 : 0;
    survived = coins;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // Not vacuous: later launches really saved on top of what the first one left.
  EXPECT_GT(survived, firstSurvived);
  std::cout << "[ crash    ] " << runs << " kills in " << seconds << " s, seed " << seed << ": " << survived
            << " coins at the end, " << advanced << " runs saved, " << tmpLeft << " left a .tmp\n";
}

struct BrokenSaveCase {
  const char* name;
  std::optional<std::string> garbage;  // the bytes in MainData.json before the launch; none: no file
  std::optional<std::int32_t> bak;     // coins of a good MainData.json.bak, if one is there
  std::int32_t atLeast;                // the coins the game must go on from
};

TEST_F(SaveCrashTest, ABrokenSaveIsKeptAsideByteForByteAndTheGameGoesOnFromTheBestCopy) {
  const std::string binaryGarbage("\x00\xff\xfe{\"playerDataModel\":\n\x00junk", 28);
  const std::string halfSave = expected_.TextFor(700).substr(0, 150);
  const std::vector<BrokenSaveCase> cases = {
      {"binary garbage, no backup: a fresh save", binaryGarbage, std::nullopt, 0},
      {"half-written save, good backup: the backup", halfSave, 500, 500},
      // What a kill leaves between keeping a bad file aside and writing the backup's state back.
      {"no save, good backup: the backup", std::nullopt, 500, 500},
  };
  for (const BrokenSaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TempFolder folder;
    const fs::path saveFolder = folder.path() / "MainData";
    fs::create_directories(saveFolder);
    if (c.garbage) WriteBytes(saveFolder / "MainData.json", *c.garbage);
    if (c.bak) WriteBytes(saveFolder / "MainData.json.bak", expected_.TextFor(*c.bak));

    // A plain launch in a process of its own, as a player's would be.
    WriterProcess game;
    std::string error;
    ASSERT_TRUE(game.Start(writer_, {folder.path().string()}, error)) << error;
    ASSERT_NE(ReadyPid(game.ReadLine(kReadyTimeoutMs)), 0) << "the game never became ready";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const int status = game.KillAndReap();
    ASSERT_TRUE(WIFSIGNALED(status)) << "save_writer ended on its own, wait status " << status;

    const std::vector<fs::path> aside = FilesStartingWith(saveFolder, "MainData.json.corrupt-");
    ASSERT_EQ(aside.size(), c.garbage ? 1u : 0u);
    if (c.garbage) {
      EXPECT_EQ(FileText(aside[0]), *c.garbage);
    }
    std::int32_t coins = 0;
    EXPECT_TRUE(SaveFolderHoldsRealSaves(saveFolder, expected_, c.atLeast, coins));
  }
}

}  // namespace
