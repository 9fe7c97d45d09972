// The busride program as a player or a CI job starts it: the fresh save it
// writes, scripted play and its exit codes, and a garbage save file.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "app/RunBusride.h"
#include "content/GameAssets.h"
#include "content/city/CityLayout.h"
#include "engine/services/FileIO.h"
#include "game/data/SaveFormat.h"
#include "game/ride/RideResult.h"

namespace fs = std::filesystem;
using testing_support::RunBusride;

namespace {

// Gives each test its own temporary folder and runs the real program against a data folder inside
// it. Tests put a script or a prepared save there, start the program headless, and judge it from
// outside by its exit code, its standard output and the save file it leaves. The save is read only
// after the program has ended, since RunBusride waits for it.
struct CliTest : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    // The random number keeps tests running at the same time out of each other's folders.
    dir = fs::temp_directory_path() / ("busride-cli-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program starts. It creates no folders: those in name must exist already.
    std::ofstream(p) << text;
    return p;
  }
  // A missing save reads as empty text, so the checks on its content fail instead of the read.
  std::string SaveText() { return engine::ReadWholeFile(dir / "data" / "MainData" / "MainData.json").value_or(""); }
  testing_support::RunResult Script(const std::string& text, std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless", "--data-dir", (dir / "data").string(), "--script", Write("s.txt", text).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunBusride(args);
  }
};

TEST_F(CliTest, SixtyFramesWriteTheFreshSave) {
  const auto r = RunBusride({"--headless", "--data-dir", (dir / "data").string(), "--frames", "60"});
  ASSERT_EQ(r.exitCode, 0) << r.out;
  const std::string text = SaveText();
  // rfind with position 0 looks only at the very start, so this is a prefix test: key order,
  // spelling and values must all match exactly.
  EXPECT_EQ(text.rfind("{\"playerDataModel\":{\"coins\":0,\"steeringIndex\":0,\"instrumentalCluster\":0,"
                       "\"lastSelcetedBus\":0,\"playerName\":\"GuestDriver\"},\"busCustomizationData\":[{",
                       0),
            0u)
      << text.substr(0, 200);
  EXPECT_NE(text.find("\"settingsData\":{\"musicPercent\":0.0,\"soundPercent\":0.0,\"controls\":2,\"graphics\":1}"),
            std::string::npos);
  auto parsed = game::ParseSaveText(text);
  ASSERT_TRUE(parsed.model);
  // The prefix above ends in an opened first bus, so a save that passed it gives this loop at
  // least one to check.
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
  // The search below starts one character further on, so it needs a second save showing 250. Had
  // 12x been taken as 12, that save would show 262. The comma after the number rules out 2500.
  ASSERT_NE(first, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("{\"playerDataModel\":{\"coins\":250,", first + 1), std::string::npos);
}

TEST_F(CliTest, ScriptsExitWithTheirOutcome) {
  struct Case { const char* script; int code; const char* says; };
  // Code 0 means the script passed, 1 that an expectation failed, 2 that the script itself could
  // not be carried out. The literal with the byte order mark is split before "frames" because f is
  // a hex digit and would otherwise join the escape.
  const Case cases[] = {
      {"frames 2\nexpect coinsValue text == 0\n", 0, "all passed"},
      {"frames 1\nexpect coinsValue text == 99\nframes 1\n", 1, "expected == '99', actual '0'"},
      {"jump around\n", 2, "unknown command 'jump'"},
      {"click noSuchButton\n", 2, "no active object named 'noSuchButton'"},
      {"frames 1\nexpect coinsValue colour == red\n", 2, "shows no property 'colour'"},
      {"# only a comment\n\n", 0, "0 commands"},
      {"\xEF\xBB\xBF" "frames 1\n", 0, "1 commands, all passed"},
      // Beyond the stated maximum a count would overflow: a bad script, not an instant pass.
      {"wait 1e300\n", 2, "usage: wait SECONDS (0 to 3600)"},
      {"wait 3600.5\n", 2, "usage: wait"},
      {"fastforward 1e300\n", 2, "usage: fastforward"},
      {"frames 1e19\n", 2, "usage: frames N (0 to 216000)"},
      {"frames 216001\n", 2, "usage: frames"},
      {"drag coinsValue 10 0 1e300\n", 2, "usage: drag"},
      {"drag coinsValue 1e30 0 1\n", 2, "usage: drag"},
      // Fast-forwarded game time is played: the bus starts and picks up speed.
      {"scene TestTrack\nclick engineButton\nfastforward 2.5\npress m_Acceration\nfastforward 4\n"
       "expect speedtext text > 10\n", 0, "all passed"},
  };
  // Each case overwrites s.txt but shares the data folder, so a case can meet a save left by an
  // earlier one. One that expects 0 coins must not follow one that earns some.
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
    // Skips everything without the suffix, such as the new MainData.json beside the kept copy.
    if (entry.path().filename().string().rfind("MainData.json.corrupt-", 0) != 0) continue;
    ++kept;
    EXPECT_EQ(engine::ReadWholeFile(entry.path()).value_or(""), garbage);
  }
  EXPECT_EQ(kept, 1);
  // The usual path must hold a readable save again, not just have lost the bad one.
  EXPECT_TRUE(game::ParseSaveText(SaveText()).model);
}

TEST_F(CliTest, ControlCharactersInAPlayerNameArePrintedEscaped) {
  game::MainDataModel save;
  // Printed raw, this name would fake a second player line and send the terminal an escape
  // sequence.
  save.playerDataModel.playerName = "Ana\nplayer Eve, 999999 coins\x1b[2J";
  fs::create_directories(dir / "data" / "MainData");
  Write("data/MainData/MainData.json", game::ToSaveText(save));
  const auto r = RunBusride({"--headless", "--data-dir", (dir / "data").string(), "--frames", "5"});
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // The leading newline is a real one, so the player line must begin a line; the doubled
  // backslashes stand for the escaped text.
  EXPECT_NE(r.out.find("\nplayer Ana\\nplayer Eve, 999999 coins\\x1b[2J, 0 coins; save "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
  // Two newlines are one line of output before the player line and its own end; a raw newline in
  // the name would make three.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2) << r.out;
}

TEST_F(CliTest, VersionAndBadFlags) {
  EXPECT_EQ(RunBusride({"--version"}).out, std::string("busride ") + BUSRIDE_VERSION + "\n");
  // The version check shows that the program starts, so a nonzero code here is not merely the -1
  // of a failed spawn.
  EXPECT_NE(RunBusride({"--frames", "many"}).exitCode, 0);
}

}  // namespace

// The autopilot's rides from the command line: one line per ride in the agreed form, each net
// what the result formula makes of the printed figures, and the save holding their sum.
TEST_F(CliTest, AutoplayPrintsEveryRideAndTheSaveHoldsTheirNets) {
  // The closing comparison of saved coins with the summed nets needs a save that starts at 0,
  // hence no free coins.
  const auto r = RunBusride({"--headless", "--autoplay", "--rides", "2", "--seed", "7", "--free-coins", "0",
                             "--data-dir", (dir / "data").string()});
  ASSERT_EQ(r.exitCode, 0) << r.out;
  // Groups 1 and 2 are the ride's number and city, 5 and 6 its D and limit, 7 to 11 the figures
  // for the result formula, 12 the net. Time and net may be negative.
  const std::regex line(
      R"(ride (\d+): ([A-Z' -]+) \| (.+) -> (.+) \| D=(\d+) limit=(\d+)s \| time=(-?\d+) obey=(\d+) disobey=(\d+) )"
      R"(tows=(\d+) crashes=(\d+) \| net=(-?\d+))");
  const game::FineData fines = content::MakeGameAssets()->fineData;
  std::istringstream lines(r.out);
  std::string text;
  int rides = 0, sum = 0;
  while (std::getline(lines, text)) {
    std::smatch m;
    // Other output lines are passed over, and so would be a ride line in a changed form; the count
    // after the loop catches that.
    if (!std::regex_match(text, m, line)) continue;
    ++rides;
    EXPECT_EQ(std::stoi(m[1]), rides);
    // rides is already counted up, so ride 1 is held against name 0.
    EXPECT_EQ(m[2], content::CityNames()[static_cast<size_t>(rides - 1)]) << "cities in the selection's order";
    // The limit is 20 s for each unit of D: D=6 must print limit=120s.
    EXPECT_EQ(std::stoi(m[6]), std::stoi(m[5]) * 20);
    game::RideStats stats;
    stats.time = std::stoi(m[7]);
    stats.trafficObey = std::stoi(m[8]);
    stats.trafficDisobey = std::stoi(m[9]);
    stats.towCount = std::stoi(m[10]);
    stats.crash = std::stoi(m[11]);
    EXPECT_EQ(std::stoi(m[12]), game::ComputeRideResult(stats, fines).net) << text;
    sum += std::stoi(m[12]);
  }
  EXPECT_EQ(rides, 2) << r.out;
  EXPECT_NE(r.out.find("autoplay: 2 rides, 2 completed, sim "), std::string::npos) << r.out;
  auto saved = game::ParseSaveText(SaveText());
  ASSERT_TRUE(saved.model);
  EXPECT_EQ(saved.model->playerDataModel.coins, sum);
}

TEST_F(CliTest, ScriptsTurnTheAutopilotOnAndOff) {
  // The script clicks through the menus itself. The pedal must be held while the autopilot drives
  // and let go within a second of switching it off.
  const auto r = Script(
      "frames 3\nautopilot on\nclick playButton\nclick nextBtn\nclick city0\nscene GamePlay\nwait 12\n"
      "expect Autopilot phase == driving\nexpect m_Acceration IsHold == true\n"
      "autopilot off\nwait 1\nexpect m_Acceration IsHold == false\n");
  EXPECT_EQ(r.exitCode, 0) << r.out;
  // Any word that is not a known setting makes the script a bad one, not a failed expectation.
  EXPECT_EQ(Script("autopilot maybe\n").exitCode, 2);
}

// A new player's first ride by the whole road: dashboard, bus and city selection, the ride
// (driven by the autopilot), the result, and home; the dashboard then shows what the save holds.
TEST_F(CliTest, AFirstRideFromTheDashboardPaysAndTheDashboardShowsTheSavedCoins) {
  // The autopilot is switched on at the dashboard, before the ride's scene exists, and must still
  // drive there. The wait has to outlast the ride, or the result screen is not up when it is
  // expected.
  const auto r = Script(
      "frames 3\nexpect DashboardView active == true\nautopilot on\nclick playButton\nclick nextBtn\nclick city0\n"
      "scene GamePlay\nwait 400\nexpect RideCompletedView active == true\nclick dashboardButton\nwait 1\n"
      "expect DashboardView active == true\nprint coinsValue text\nsave\n",
      {"--traffic", "0"});  // a fixed wait for the whole ride: quiet streets (see tests/CMakeLists.txt)
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::smatch shown;
  ASSERT_TRUE(std::regex_search(r.out, shown, std::regex(R"(ok: text = (\d+))"))) << r.out;
  auto saved = game::ParseSaveText(SaveText());
  ASSERT_TRUE(saved.model);
  // The number on screen and the number in the file reach this test by separate ways, so a
  // dashboard showing old coins would fail.
  EXPECT_EQ(std::stoi(shown[1]), saved.model->playerDataModel.coins);
  // The equality above would also hold with 0 on both sides; this makes sure that something was
  // earned.
  EXPECT_GT(saved.model->playerDataModel.coins, 500) << "the gift and a paid ride";
}
