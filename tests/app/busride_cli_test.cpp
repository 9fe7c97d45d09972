// The busride program as a player or a CI job starts it: the fresh save it
// writes, scripted play and its exit codes, and a garbage save file.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <fstream>
#include <random>

#include "app/RunBusride.h"
#include "engine/services/FileIO.h"
#include "game/data/SaveFormat.h"

namespace fs = std::filesystem;
using testing_support::RunBusride;

namespace {

struct CliTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("busride-cli-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    std::ofstream(p) << text;
    return p;
  }
  std::string SaveText() { return engine::ReadWholeFile(dir / "data" / "MainData" / "MainData.json").value_or(""); }
  testing_support::RunResult Script(const std::string& text) {
    return RunBusride({"--headless", "--data-dir", (dir / "data").string(), "--script", Write("s.txt", text).string()});
  }
};

TEST_F(CliTest, SixtyFramesWriteTheFreshSave) {
  const auto r = RunBusride({"--headless", "--data-dir", (dir / "data").string(), "--frames", "60"});
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string text = SaveText();
  EXPECT_EQ(text.rfind("{\"playerDataModel\":{\"coins\":0,\"steeringIndex\":0,\"instrumentalCluster\":0,"
                       "\"lastSelcetedBus\":0,\"playerName\":\"GuestDriver\"},\"busCustomizationData\":[{",
                       0),
            0u)
      << text.substr(0, 200);
  EXPECT_NE(text.find("\"settingsData\":{\"musicPercent\":0.0,\"soundPercent\":0.0,\"controls\":2,\"graphics\":1}"),
            std::string::npos);
  auto parsed = game::ParseSaveText(text);
  ASSERT_TRUE(parsed.model);
  for (const auto& bus : parsed.model->busCustomizationData) {
    EXPECT_EQ(bus.busHealth, 100);
    EXPECT_EQ(bus.maxBusHealth, 100);
  }
  EXPECT_EQ(text.find('\n'), std::string::npos);  // compact, one line
}

TEST_F(CliTest, HostCoinsAreCreditedOnlyForPlainNumbers) {
  const auto r = Script("host AddCoins 250\nsave\nhost AddCoins 12x\nsave\n");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // Both printed saves show 250: the second callback changed nothing.
  size_t first = r.out.find("{\"playerDataModel\":{\"coins\":250,");
  ASSERT_NE(first, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("{\"playerDataModel\":{\"coins\":250,", first + 1), std::string::npos);
}

TEST_F(CliTest, ScriptsExitWithTheirOutcome) {
  struct Case { const char* script; int code; const char* says; };
  const Case cases[] = {
      {"frames 2\nexpect coinsValue text == 0\n", 0, "all passed"},
      {"expect coinsValue text == 99\nframes 1\n", 1, "expected == '99', actual '0'"},
      {"jump around\n", 2, "unknown command 'jump'"},
      {"click noSuchButton\n", 2, "no active object named 'noSuchButton'"},
      {"expect coinsValue colour == red\n", 2, "shows no property 'colour'"},
      {"# only a comment\n\n", 0, "0 commands"},
  };
  for (const Case& c : cases) {
    const auto r = Script(c.script);
    EXPECT_EQ(r.exitCode, c.code) << c.script << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.script << r.out;
  }
}

TEST_F(CliTest, AGarbageSaveIsKeptAsideAndTheGameStarts) {
  fs::create_directories(dir / "data" / "MainData");
  const std::string garbage = "{\"playerDataModel\": oops";
  Write("data/MainData/MainData.json", garbage);
  const auto r = RunBusride({"--headless", "--data-dir", (dir / "data").string(), "--frames", "10"});
  ASSERT_EQ(r.exitCode, 0) << r.out;
  int kept = 0;
  for (const auto& entry : fs::directory_iterator(dir / "data" / "MainData")) {
    if (entry.path().filename().string().rfind("MainData.json.corrupt-", 0) != 0) continue;
    ++kept;
    EXPECT_EQ(engine::ReadWholeFile(entry.path()).value_or(""), garbage);
  }
  EXPECT_EQ(kept, 1);
  EXPECT_TRUE(game::ParseSaveText(SaveText()).model);
}

TEST_F(CliTest, VersionAndBadFlags) {
  EXPECT_EQ(RunBusride({"--version"}).out, std::string("busride ") + BUSRIDE_VERSION + "\n");
  EXPECT_NE(RunBusride({"--frames", "many"}).exitCode, 0);
}

}  // namespace
