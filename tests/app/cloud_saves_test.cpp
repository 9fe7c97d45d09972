// Cloud saves as a player runs the game: data folders on different "machines"
// meeting through a real WebDAV server (rclone on 127.0.0.1, started here) or a
// shared folder, a stopped or silent server, and a game killed mid-upload.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include "RunBusride.h"
#include "engine/services/FileIO.h"
#include "engine/services/SavedGameVersions.h"
#include "game/data/SaveFormat.h"
#include "tools/WebDavServer.h"

namespace fs = std::filesystem;

namespace {

using testing_support::RunBusride;
using testing_support::WebDavServer;

// Owns one uniquely named temporary directory for as long as the object lives. Leaving the test's
// scope deletes the tree, early returns from a failed ASSERT included. Keep it where it is
// declared: a copy would hold the same path, and the first destructor to run would delete the
// directory under the other.
class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "busride-cloud-XXXXXX").string();
    // mkdtemp creates the directory and writes the chosen name over the six X's in place, hence
    // the mutable local string.
    path_ = ::mkdtemp(pattern.data());
  }
  ~Folder() {
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing out of a
    // destructor.
    fs::remove_all(path_, ec);
  }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

// No value becomes empty text, so the polling loops below can search a log before the game has
// created it.
std::string Read(const fs::path& file) { return engine::ReadWholeFile(file).value_or(""); }

// "player NAME, N coins; save ..." as the run prints it at the end.
int CoinsPrinted(const std::string& out) {
  std::smatch m;
  // The greedy ".*" lets a player name contain commas: "player Jo, Ann, 1250 coins; save x" still
  // yields 1250. A minus sign is captured too.
  const std::regex re("player .*, (-?[0-9]+) coins; save ");
  return std::regex_search(out, m, re) ? std::stoi(m[1]) : -999999;
}

std::string SaveOf(const fs::path& data) { return Read(data / "MainData" / "MainData.json"); }

// The part of a save that lists the buses.
std::string Buses(const std::string& save) {
  const auto at = save.find("\"busCustomizationData\"");
  // If the end marker is missing, find gives npos and the huge count is cut at the end of the
  // text, so the rest of the save comes back. A missing start marker gives an empty string.
  return at == std::string::npos ? "" : save.substr(at, save.find("\"steeringData\"") - at);
}

// Every stored copy in a cloud folder, which must each be a whole readable save; the longest's text.
std::string LongestCopy(const fs::path& cloud, int* copies = nullptr) {
  std::vector<engine::StoredFile> files;
  // Bare file names are handed over, because the version is read from the name; v.file is joined
  // to the folder again below. A folder that does not exist throws here and fails the test.
  for (const auto& e : fs::directory_iterator(cloud)) files.push_back({e.path().filename().string(), 0});
  const auto versions = engine::VersionsOf("MainData", files);
  if (copies) *copies = static_cast<int>(versions.size());
  for (const auto& v : versions) {
    const std::string text = Read(cloud / v.file);
    // A broken copy fails the test without stopping the loop, so further broken copies are named
    // as well.
    EXPECT_TRUE(game::ParseSaveText(text).model) << v.file << " is not a whole save";
  }
  const auto best = engine::Longest(versions);
  return best ? Read(cloud / best->file) : "";
}

// The seconds between the first log lines starting with `from` and with `to`, from their stamps.
double SecondsBetween(const std::string& log, const std::string& from, const std::string& to) {
  auto stamp = [&](const std::string& what) -> double {
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
      // The message starts after the second "] ". In "[10:02:03.250] [I] Drovan" the first is at
      // 13, the search resumes at 15 and finds 17, and the text is compared from 19.
      const auto at = line.find("] ", line.find("] ") + 2);
      if (at == std::string::npos || line.compare(at + 2, what.size(), what) != 0) continue;
      int h, m;
      double s;
      // 10:02:03.25 becomes 36123.25 seconds since midnight. The stamp carries no day, so both
      // lines have to come from the same one.
      if (std::sscanf(line.c_str(), "[%d:%d:%lf]", &h, &m, &s) == 3) return h * 3600 + m * 60 + s;
    }
    return -1;
  };
  const double a = stamp(from), b = stamp(to);
  return a < 0 || b < 0 ? -1 : b - a;
}

class CloudSavesTest : public ::testing::Test {
 protected:
  // The password travels in the environment the started games inherit, not in Args, so it stays
  // off their command lines.
  void SetUp() override { ::setenv("BUSRIDE_CLOUD_PASSWORD", WebDavServer::kPassword, 1); }
  void TearDown() override { ::unsetenv("BUSRIDE_CLOUD_PASSWORD"); }

  // Builds the options shared by the runs, without the program name. A shared folder needs no
  // user, so RoundTrip passes false for it; callers that spawn the game themselves put the
  // binary's path in front.
  std::vector<std::string> Args(const fs::path& data, const std::string& cloud, bool user,
                                std::vector<std::string> more) {
    std::vector<std::string> a{"--headless", "--data-dir", data.string(), "--cloud", cloud};
    if (user) a.insert(a.end(), {"--cloud-user", WebDavServer::kUser});
    a.insert(a.end(), more.begin(), more.end());
    return a;
  }
  // Machine A plays three rides, a new machine B takes A's copy and plays one, A takes B's.
  void RoundTrip(const std::string& cloud, bool user, const fs::path& stored) {
    Folder machines;
    const auto a = RunBusride(Args(machines / "A", cloud, user, {"--autoplay", "--rides", "3"}));
    ASSERT_EQ(a.exitCode, 0) << a.out;
    const int coinsA = CoinsPrinted(a.out);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole saves. Equality also
    // shows that the last save of the run had been uploaded before the process exited.
    EXPECT_TRUE(LongestCopy(stored) == SaveOf(machines / "A"));

    // B starts with an empty data folder and plays no ride, so coins equal to A's show that the
    // cloud copy was taken.
    const auto b0 = RunBusride(Args(machines / "B", cloud, user, {"--frames", "120"}));
    ASSERT_EQ(b0.exitCode, 0) << b0.out;
    EXPECT_EQ(CoinsPrinted(b0.out), coinsA);
    EXPECT_TRUE(Buses(SaveOf(machines / "B")) == Buses(SaveOf(machines / "A")));
    // Without this, two saves lacking the bus section would compare equal in the check above.
    EXPECT_FALSE(Buses(SaveOf(machines / "A")).empty());
    const auto b = RunBusride(Args(machines / "B", cloud, user, {"--autoplay", "--rides", "1"}));
    ASSERT_EQ(b.exitCode, 0) << b.out;
    const int coinsB = CoinsPrinted(b.out);
    // B's ride has to change the coins, otherwise A could show its own old balance below and still
    // pass.
    ASSERT_NE(coinsB, coinsA);

    const auto again = RunBusride(Args(machines / "A", cloud, user, {"--frames", "120"}));
    ASSERT_EQ(again.exitCode, 0) << again.out;
    EXPECT_EQ(CoinsPrinted(again.out), coinsB);
    EXPECT_TRUE(SaveOf(machines / "A") == SaveOf(machines / "B"));
  }
};

TEST_F(CloudSavesTest, ThreeRidesOnANewMachineAndBackThroughWebDav) {
  if (!testing_support::HaveRclone()) GTEST_SKIP() << "rclone is not installed (scripts/install-deps)";
  WebDavServer server;
  ASSERT_TRUE(server.Start());
  RoundTrip(server.Url(), true, server.share() / "busride");
}

TEST_F(CloudSavesTest, ThreeRidesOnANewMachineAndBackThroughAFolder) {
  Folder shared;
  // The test does not create "Sync"; the game has to, since LongestCopy lists it afterwards.
  RoundTrip((shared / "Sync").string(), false, shared / "Sync");
}

TEST_F(CloudSavesTest, WithTheServerDownOrSilentTheRideIsPlayedOfflineAndTheGameIsReleasedInTime) {
  Folder machines;
  // Nobody listens on this port.
  const int closed = testing_support::FreeLoopbackPort();
  // This one takes connections and never answers.
  const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // The port is still zero from the initialiser, so the system picks a free one; getsockname then
  // reads it back into addr.
  ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // The system completes connections into the backlog without accept being called, so a client
  // connects and then waits for a reply.
  ASSERT_EQ(::listen(silent, 16), 0);
  ::getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len);
  struct Case {
    std::string what;
    int port;
  } cases[] = {{"stopped", closed}, {"silent", ntohs(addr.sin_port)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A data folder per case keeps the second run's log apart from the first's.
    const fs::path data = machines / c.what;
    const std::string url = "https://127.0.0.1:" + std::to_string(c.port) + "/busride/";
    const auto run = RunBusride(Args(data, url, true, {"--autoplay", "--rides", "1"}));
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("1 rides, 1 completed"), std::string::npos) << run.out;
    const std::string log = Read(data / "logs" / "busride.log");
    EXPECT_NE(log.find("Drovan GPGS logIn InternalError"), std::string::npos);
    EXPECT_NE(log.find("host: toast \"Failed to login with WebDAV\""), std::string::npos);
    EXPECT_EQ(log.find(WebDavServer::kPassword), std::string::npos);
    const double held = SecondsBetween(log, "Drovan Awake GPGS", "Drovan Add Free coins");
    // SecondsBetween gives -1 when either line is missing, which this check catches before the
    // upper limit could let it through. Stamps of 36123.25 and 36131.00, for example, give 7.75
    // and pass both.
    EXPECT_GE(held, 0) << log;
    EXPECT_LE(held, 10.5) << log;
  }
  ::close(silent);
}

TEST_F(CloudSavesTest, AServerStoppedMidRideIsLoggedAndTheNextSaveUploadsAgain) {
  if (!testing_support::HaveRclone()) GTEST_SKIP() << "rclone is not installed (scripts/install-deps)";
  WebDavServer server;
  ASSERT_TRUE(server.Start());
  Folder machines;
  const fs::path data = machines / "A";
  // The game is signed in and playing when the server goes away.
  const fs::path log = data / "logs" / "busride.log";
  // Spawned directly because RunBusride returns the finished run's output, while this test has to
  // stop the server during the ride.
  pid_t pid = 0;
  std::vector<std::string> args{testing_support::BusrideBinary()};
  for (auto& a : Args(data, server.Url(), true, {"--autoplay", "--rides", "2"})) args.push_back(a);
  std::vector<char*> argv;
  // argv points into the strings of args, so args must be complete before this loop and must
  // outlive the spawn call.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // The log is polled until a first upload has succeeded. The deadline keeps a run that never gets
  // there from looping forever.
  while (Read(log).find("Drovan GPGS Data saved successfully!") == std::string::npos &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  server.Stop();
  // Up again once a save has failed to go up; the second ride's result still comes after.
  const auto failedBy = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (Read(log).find("Drovan GPGS Failed to open saved game: InternalError") == std::string::npos &&
         std::chrono::steady_clock::now() < failedBy)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The running game keeps the URL it was started with, so the restarted server has to answer at
  // that same address.
  ASSERT_TRUE(server.Start());
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string text = Read(log);
  EXPECT_NE(text.find("Drovan GPGS Failed to open saved game: InternalError"), std::string::npos);
  // The cloud copy is the game's last save, uploaded after the server came back.
  EXPECT_TRUE(LongestCopy(server.share() / "busride") == SaveOf(data));
}

TEST_F(CloudSavesTest, TwoMachinesAtOnceKeepTheLongestPlayedCopyWhole) {
  if (!testing_support::HaveRclone()) GTEST_SKIP() << "rclone is not installed (scripts/install-deps)";
  WebDavServer server;
  ASSERT_TRUE(server.Start());
  Folder machines;
  std::string outA, outB;
  // Each thread writes its own string, and both are joined before either is read.
  std::thread a([&] { outA = RunBusride(Args(machines / "A", server.Url(), true, {"--autoplay", "--rides", "2"})).out; });
  std::thread b([&] { outB = RunBusride(Args(machines / "B", server.Url(), true, {"--autoplay", "--rides", "1", "--seed", "9"})).out; });
  a.join();
  b.join();
  ASSERT_NE(outA.find("2 rides, 2 completed"), std::string::npos) << outA;
  ASSERT_NE(outB.find("1 rides, 1 completed"), std::string::npos) << outB;
  // A played longer; its last save is the copy both machines will take, and it is whole.
  int copies = 0;
  EXPECT_TRUE(LongestCopy(server.share() / "busride", &copies) == SaveOf(machines / "A"));
  EXPECT_GE(copies, 1);
  // B has a shorter save of its own here, and a start without a ride must replace it with A's.
  const auto next = RunBusride(Args(machines / "B", server.Url(), true, {"--frames", "120"}));
  EXPECT_TRUE(SaveOf(machines / "B") == SaveOf(machines / "A"));
}

TEST_F(CloudSavesTest, AGameKilledWhileUploadingLeavesACloudCopyThatParses) {
  if (!testing_support::HaveRclone()) GTEST_SKIP() << "rclone is not installed (scripts/install-deps)";
  WebDavServer server;
  ASSERT_TRUE(server.Start());
  Folder machines;
  const fs::path data = machines / "A";
  // The fixed seed repeats the first k. Later ones vary from run to run, because the polling
  // pauses draw from the same generator.
  std::mt19937 rng(14);
  // A's data and the server's share are kept between rounds, so later uploads meet whatever
  // earlier kills left behind.
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Killed at once after its k-th upload started: mid-request, or between two requests.
    const int k = 1 + static_cast<int>(rng() % 5);
    std::vector<std::string> args{testing_support::BusrideBinary()};
    for (auto& a : Args(data, server.Url(), true, {"--autoplay", "--rides", "1", "--log-file", (machines / "run.log").string()}))
      args.push_back(a);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The upload count below covers the whole log, so the previous round's lines must be gone
    // before the new game starts.
    fs::remove(machines / "run.log");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      const std::string log = Read(machines / "run.log");
      int uploads = 0;
      for (size_t at = 0; (at = log.find("Drovan Data to be saved on Cloud", at)) != std::string::npos; ++at) ++uploads;
      int status = 0;
      // One ride may end before k uploads have started; WNOHANG notices that exit without
      // blocking.
      if (uploads >= k || std::chrono::steady_clock::now() > until || ::waitpid(pid, &status, WNOHANG) == pid) break;
      std::this_thread::sleep_for(std::chrono::microseconds(200 + rng() % 3000));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // Whatever was cut off, every copy on the server is a whole save, and the next start takes one.
    LongestCopy(server.share() / "busride");
    const auto next = RunBusride(Args(machines / "B", server.Url(), true, {"--frames", "120"}));
    EXPECT_EQ(next.exitCode, 0);
    EXPECT_TRUE(game::ParseSaveText(SaveOf(machines / "B")).model);
    // Removed so that the next round's B again starts with no save.
    fs::remove_all(machines / "B");
  }
}

}  // namespace
