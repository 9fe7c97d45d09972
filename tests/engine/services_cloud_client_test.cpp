// The cloud saved-games client on real storage: a WebDAV server (rclone on
// 127.0.0.1, started here) and a plain folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <mutex>
#include <optional>

#include "engine/services/CloudCredentialsFile.h"
#include "engine/services/CloudSaveClient.h"
#include "engine/services/Log.h"
#include "engine/services/SavedGameVersions.h"
#include "engine/services/WebDavStorage.h"
#include "services_temp_dir.h"
#include "tools/WebDavServer.h"

namespace {

using engine::CloudCredentials;
using engine::RequestStatus;
using engine::SavedGameMeta;
using engine::SignInStatus;
using testing_support::WebDavServer;

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }
std::string Text(const std::vector<std::uint8_t>& b) { return {b.begin(), b.end()}; }

// Every line the log writes, for checking what was (and was not) said.
struct LogLines {
  explicit LogLines(engine::Log& log) : log_(log) {
    log.SetConsole(false);
    id_ = log.AddListener([this](engine::LogLevel, const std::string& line) {
      std::lock_guard lock(m_);
      all_ += line + "\n";
    });
  }
  ~LogLines() { log_.RemoveListener(id_); }
  std::string all() {
    std::lock_guard lock(m_);
    return all_;
  }
  engine::Log& log_;
  int id_;
  std::mutex m_;
  std::string all_;
};

// A client and the steps a game takes with it, each waited for and answered on this thread.
struct Player {
  Player(engine::Log& log, CloudCredentials c, std::filesystem::path keep = {})
      : client(log, engine::CloudClientSettings{std::move(c), std::move(keep)}) {}

  template <typename T>
  T Await(std::optional<T>& slot) {
    for (int i = 0; i < 1000 && !slot; ++i) {
      client.WaitIdle();
      client.DeliverCallbacks();
    }
    EXPECT_TRUE(slot.has_value());
    return slot.value_or(T{});
  }
  SignInStatus SignIn() {
    std::optional<SignInStatus> s;
    client.SignIn([&](SignInStatus v) { s = v; });
    return Await(s);
  }
  std::pair<RequestStatus, SavedGameMeta> Open() {
    std::optional<std::pair<RequestStatus, SavedGameMeta>> s;
    client.OpenSavedGame("MainData", [&](RequestStatus st, SavedGameMeta m) { s.emplace(st, m); });
    return Await(s);
  }
  std::pair<RequestStatus, std::string> Read(const SavedGameMeta& meta) {
    std::optional<std::pair<RequestStatus, std::string>> s;
    client.ReadSavedGame(meta, [&](RequestStatus st, std::vector<std::uint8_t> b) { s.emplace(st, Text(b)); });
    return Await(s);
  }
  RequestStatus Commit(const SavedGameMeta& meta, const std::string& text, double played) {
    std::optional<RequestStatus> s;
    client.CommitSavedGame(meta, Bytes(text), played, "Saved game at noon", [&](RequestStatus st) { s = st; });
    return Await(s);
  }
  // Open and commit, as the game does for every save.
  RequestStatus Save(const std::string& text, double addedSeconds) {
    auto [status, meta] = Open();
    if (status != RequestStatus::Success) return status;
    return Commit(meta, text, meta.totalPlayedSeconds + addedSeconds);
  }
  // What a start-up takes: the longest copy's text.
  std::string Cloud() {
    auto [status, meta] = Open();
    EXPECT_EQ(status, RequestStatus::Success);
    return Read(meta).second;
  }
  engine::CloudSaveClient client;
};

CloudCredentials Dav(const WebDavServer& server, const std::string& password = WebDavServer::kPassword) {
  return {server.Url(), WebDavServer::kUser, password};
}

class WebDavClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::HaveRclone()) GTEST_SKIP() << "rclone is not installed (scripts/install-deps)";
    ASSERT_TRUE(server.Start()) << "rclone serve webdav did not start";
  }
  engine::Log log;
  LogLines lines{log};
  WebDavServer server;
};

TEST_F(WebDavClientTest, FirstUploadThenAnotherMachineReadsItWithItsPlayedTime) {
  Player a(log, Dav(server));
  ASSERT_EQ(a.SignIn(), SignInStatus::Success);  // also makes the missing folder
  EXPECT_EQ(a.client.DisplayName(), WebDavServer::kUser);
  EXPECT_EQ(a.client.ServiceName(), "WebDAV");
  auto [status, empty] = a.Open();
  ASSERT_EQ(status, RequestStatus::Success);
  EXPECT_TRUE(empty.version.empty());
  EXPECT_EQ(a.Read(empty), std::make_pair(RequestStatus::Success, std::string()));
  ASSERT_EQ(a.Commit(empty, R"({"coins":10})", 42.5), RequestStatus::Success);
  ASSERT_EQ(a.Save(R"({"coins":20})", 10), RequestStatus::Success);

  Player b(log, Dav(server));
  ASSERT_EQ(b.SignIn(), SignInStatus::Success);
  auto [opened, meta] = b.Open();
  ASSERT_EQ(opened, RequestStatus::Success);
  EXPECT_DOUBLE_EQ(meta.totalPlayedSeconds, 52.5);
  EXPECT_EQ(meta.description, "Saved game at noon");
  EXPECT_EQ(b.Read(meta).second, R"({"coins":20})");
  // Each commit retires what it opened: one copy on the server, no upload leftovers.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(server.share() / "busride")) {
    ++files;
    EXPECT_TRUE(engine::ParseVersionFileName("MainData", e.path().filename().string())) << e.path();
  }
  EXPECT_EQ(files, 1);
}

TEST_F(WebDavClientTest, WrongPasswordFailsSignInAndIsNeverLogged) {
  Player a(log, Dav(server, "not-the-password"));
  EXPECT_EQ(a.SignIn(), SignInStatus::InternalError);
  EXPECT_FALSE(a.client.IsSignedIn());
  EXPECT_EQ(a.Open().first, RequestStatus::InternalError);  // nothing to open when signed out
  EXPECT_NE(lines.all().find("AuthenticationError"), std::string::npos) << lines.all();
  EXPECT_EQ(lines.all().find("not-the-password"), std::string::npos);
}

TEST_F(WebDavClientTest, StoppedServerFailsRequestsAndTheNextSaveAfterItReturnsUploads) {
  Player a(log, Dav(server));
  ASSERT_EQ(a.SignIn(), SignInStatus::Success);
  ASSERT_EQ(a.Save("one", 5), RequestStatus::Success);
  server.Stop();
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(a.Save("two", 5), RequestStatus::InternalError);  // refused at once
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(20));
  ASSERT_TRUE(server.Start());
  ASSERT_EQ(a.Save("three", 5), RequestStatus::Success);
  EXPECT_EQ(a.Cloud(), "three");
}

TEST_F(WebDavClientTest, ConcurrentCommitsKeepTheLongestPlayedCopyWholeOnBothMachines) {
  Player a(log, Dav(server)), b(log, Dav(server));
  ASSERT_EQ(a.SignIn(), SignInStatus::Success);
  ASSERT_EQ(b.SignIn(), SignInStatus::Success);
  ASSERT_EQ(a.Save("start", 100), RequestStatus::Success);
  // Both open the same copy, then both commit: B played longer.
  auto [sa, ma] = a.Open();
  auto [sb, mb] = b.Open();
  ASSERT_EQ(sa, RequestStatus::Success);
  ASSERT_EQ(sb, RequestStatus::Success);
  ASSERT_EQ(b.Commit(mb, "b-long", 300), RequestStatus::Success);
  ASSERT_EQ(a.Commit(ma, "a-short", 150), RequestStatus::Success);
  EXPECT_EQ(a.Cloud(), "b-long");
  EXPECT_EQ(b.Cloud(), "b-long");
  // The next save from A builds on B's played time and retires both.
  ASSERT_EQ(a.Save("a-after", 1), RequestStatus::Success);
  auto [s, meta] = b.Open();
  EXPECT_DOUBLE_EQ(meta.totalPlayedSeconds, 301);
  EXPECT_EQ(meta.seen.size(), 1u);
}

TEST(WebDavAddress, OnlyHttpsOrLoopbackHttpWithoutCredentialsInTheUrl) {
  struct Case {
    const char* url;
    const char* folder;  // nullptr: refused
  } cases[] = {
      {"https://cloud.example.org/remote.php/dav/files/me/busride", "https://cloud.example.org/remote.php/dav/files/me/busride/"},
      {"http://127.0.0.1:8080/busride/", "http://127.0.0.1:8080/busride/"},
      {"http://localhost:8080", "http://localhost:8080/"},
      {"http://[::1]:9/x", "http://[::1]:9/x/"},
      {"http://example.org/busride", nullptr},
      {"http://127.0.0.1.example.org/busride", nullptr},
      {"https://me:secret@cloud.example.org/", nullptr},
      {"ftp://127.0.0.1/busride", nullptr},
      {"https:///busride", nullptr},
      {"https://cloud.example.org/a b", nullptr},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto folder = engine::CheckWebDavUrl(c.url, why);
    if (c.folder) {
      EXPECT_EQ(folder.value_or("refused: " + why), c.folder) << c.url;
    } else {
      EXPECT_FALSE(folder) << c.url;
      EXPECT_FALSE(why.empty()) << c.url;
    }
  }
}

TEST(WebDavAddress, StatusMapping) {
  EXPECT_EQ(engine::WebDavStatus(207, 0), RequestStatus::Success);
  EXPECT_EQ(engine::WebDavStatus(401, 0), RequestStatus::AuthenticationError);
  EXPECT_EQ(engine::WebDavStatus(403, 0), RequestStatus::AuthenticationError);
  EXPECT_EQ(engine::WebDavStatus(409, 0), RequestStatus::BadInputError);
  EXPECT_EQ(engine::WebDavStatus(507, 0), RequestStatus::InternalError);
  EXPECT_EQ(engine::WebDavStatus(302, 0), RequestStatus::InternalError);  // redirects are not followed
  EXPECT_EQ(engine::WebDavStatus(0, 28 /* CURLE_OPERATION_TIMEDOUT */), RequestStatus::TimeoutError);
  EXPECT_EQ(engine::WebDavStatus(0, 7 /* CURLE_COULDNT_CONNECT */), RequestStatus::InternalError);
}

TEST(WebDavAddress, SilentServerCostsTheTimeOutNotMinutes) {
  // A listener that never answers: the connection is accepted by the kernel, then nothing.
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(s, 4), 0);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  engine::WebDavStorage storage("http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/x/", "u", "p",
                                engine::WebDavSettings{1, 1});
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(storage.Connect().status, RequestStatus::TimeoutError);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
  ::close(s);
}

TEST(SavedGameVersions, NamesCarryPlayedTimeAndDescriptionAndSyncConflictCopiesCount) {
  const std::string name = engine::VersionFileName("MainData", 1234.5678, "Saved game at 12/24/2026 10:00:00", "ab12");
  auto v = engine::ParseVersionFileName("MainData", name);
  ASSERT_TRUE(v);
  EXPECT_DOUBLE_EQ(v->playedSeconds, 1234.568);
  EXPECT_EQ(v->description, "Saved game at 12/24/2026 10:00:00");
  const std::string stem = name.substr(0, name.size() - 5);
  struct Case {
    std::string file;
    bool counts;
  } cases[] = {
      {stem + ".sync-conflict-20261224-101010-ABCDEFG.json", true},
      {stem + ".json.tmp", false},
      {".upload-0011.part", false},
      {"MainData.json", false},
      {"Other.p0000000000000001.d.x.json", false},
      {"MainData.pxyz.d.x.json", false},
      {"MainData.p0000000000000001.dzz.x.json", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ParseVersionFileName("MainData", c.file).has_value(), c.counts) << c.file;
  auto longest = engine::Longest({{"a", 10, ""}, {"b", 30, ""}, {"c", 20, ""}});
  ASSERT_TRUE(longest);
  EXPECT_EQ(longest->file, "b");
}

class FolderClientTest : public ::testing::Test {
 protected:
  engine::Log log;
  LogLines lines{log};
  services_test::TempDir dir;
};

TEST_F(FolderClientTest, TwoMachinesApartThenSyncedTakeTheLongestIncludingConflictCopies) {
  const std::string folder = (dir / "Sync").string();
  Player a(log, {folder, "", ""});
  ASSERT_EQ(a.SignIn(), SignInStatus::Success);  // the last step of the path is made
  EXPECT_EQ(a.client.DisplayName(), "Sync");
  EXPECT_EQ(a.client.ServiceName(), "cloud folder");
  ASSERT_EQ(a.Save("a1", 50), RequestStatus::Success);
  // Machine B wrote while apart; the sync tool delivered its copy as a conflict copy.
  const std::string theirs = engine::VersionFileName("MainData", 80, "Saved game at dawn", "b0");
  {
    std::ofstream(std::filesystem::path(folder) / (theirs.substr(0, theirs.size() - 5) +
                                                   ".sync-conflict-20261224-101010-B.json"))
        << "b-longer";
  }
  // Leftovers of a cut-off write are never taken.
  { std::ofstream(std::filesystem::path(folder) / (theirs + ".tmp")) << "{half"; }
  EXPECT_EQ(a.Cloud(), "b-longer");
  ASSERT_EQ(a.Save("a2", 1), RequestStatus::Success);
  auto [s, meta] = a.Open();
  EXPECT_DOUBLE_EQ(meta.totalPlayedSeconds, 81);
  EXPECT_EQ(a.Read(meta).second, "a2");
  EXPECT_EQ(meta.seen.size(), 1u);
}

TEST_F(FolderClientTest, UnusableFoldersFailSignIn) {
  Player relative(log, {"relative/path", "", ""});
  EXPECT_EQ(relative.SignIn(), SignInStatus::InternalError);
  Player deep(log, {(dir / "no" / "such" / "folder").string(), "", ""});
  EXPECT_EQ(deep.SignIn(), SignInStatus::InternalError);
  EXPECT_FALSE(std::filesystem::exists(dir / "no"));
  Player none(log, {});
  EXPECT_FALSE(none.client.CanSignInAutomatically());
  EXPECT_EQ(none.SignIn(), SignInStatus::InternalError);
}

TEST_F(FolderClientTest, ManualSignInIsKeptOwnerOnlyForAutomaticSignInAndSignOutForgetsIt) {
  const auto keep = dir / "cloud-signin.json";
  const CloudCredentials typed{(dir / "Sync").string(), "me", "secret-app-pass"};
  {
    Player first(log, {}, keep);
    EXPECT_FALSE(first.client.CanSignInAutomatically());
    std::optional<SignInStatus> s;
    first.client.SignInManually(typed, [&](SignInStatus v) { s = v; });
    ASSERT_EQ(first.Await(s), SignInStatus::Success);
  }
  struct stat st;
  ASSERT_EQ(::stat(keep.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ::chmod(keep.c_str(), 0644);
  Player next(log, {}, keep);
  ASSERT_TRUE(next.client.CanSignInAutomatically());
  ASSERT_EQ(::stat(keep.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // tightened on reading
  EXPECT_EQ(next.SignIn(), SignInStatus::Success);
  next.client.SignOut();
  next.client.WaitIdle();
  EXPECT_FALSE(next.client.IsSignedIn());
  EXPECT_FALSE(std::filesystem::exists(keep));
  EXPECT_EQ(lines.all().find("secret-app-pass"), std::string::npos);
}

TEST_F(FolderClientTest, KeptCredentialsNestedPastTheJsonLimitAreUnreadable) {
  const auto keep = dir / "cloud-signin.json";
  std::ofstream(keep) << R"({"address":"/x","deep":)" << std::string(100000, '[') << std::string(100000, ']') << "}";
  std::string error;
  EXPECT_FALSE(engine::LoadCloudCredentials(keep, &error));
  EXPECT_EQ(error, "the credentials file is unreadable");
  std::ofstream(keep, std::ios::trunc) << R"({"address":"/x","deep":[[1]]})";
  EXPECT_EQ(engine::LoadCloudCredentials(keep, &error).value_or(CloudCredentials{}).address, "/x");
}

}  // namespace
