// The host bridge in the running menu scene: coin texts from the host, which host method
// each facade call reaches, and a host that is missing, failing or slow.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "game/host/AndroidCallManager.h"
#include "game/host/NativeCallManager.h"

namespace game_test {
namespace {

using game::NativeCallManager;

// The whole text has to be a number: an optional minus and digits, with no spaces, plus sign,
// exponent, fraction or trailing characters.
TEST(ParseHostCoins, AcceptsOnlyPlainDecimal32BitIntegers) {
  struct Case {
    const char* text;
    // An empty optional means the text was refused, which keeps a refusal apart from a valid "0".
    std::optional<std::int32_t> value;
  };
  // Both ends of the 32-bit range are paired with the first value beyond them: 2147483647 is
  // accepted and 2147483648 refused, and likewise -2147483648 and -2147483649. Overflow is thus a
  // refusal, not a wrapped or clamped number.
  const Case cases[] = {
      {"250", 250}, {"-40", -40}, {"0", 0}, {"-0", 0}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
      {"", {}},     {" 1", {}},   {"1 ", {}}, {"+5", {}}, {"1e3", {}}, {"12x", {}}, {"2147483648", {}},
      {"-2147483649", {}}, {"0x10", {}}, {"1.0", {}}, {"-", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(game::ParseHostCoins(c.text), c.value) << '"' << c.text << '"';
}

// Does not start the game in a SetUp of its own, because some tests must configure the host
// between Launch and Start. Each test therefore has to start the game itself before it uses
// bridge().
class HostBridgeTest : public GameFixture {
 protected:
  NativeCallManager& bridge() { return *NativeCallManager::instance; }
  // Returns the log texts from index from onwards. Callers note the line count before an action
  // and pass it here, so earlier output does not disturb the comparison.
  std::vector<std::string> NewLines(size_t from) const {
    std::vector<std::string> out;
    const auto lines = run_->log().lines();
    for (size_t i = from; i < lines.size(); ++i) out.push_back(lines[i].text);
    return out;
  }
};

// The cases share one running game and the balance carries over from one to the next, so balance,
// host calls, save text and log count are all read afresh before each delivery.
TEST_F(HostBridgeTest, TheAddCoinsCallbackCreditsPlainNumbersOnly) {
  struct Case {
    const char* text;
    // Since 0 stands for a refusal here, a case with the text "0" would be checked as refused; it
    // is covered in the parser test instead.
    int added;  // 0: refused
  };
  const Case cases[] = {{"250", 250}, {"-40", -40}, {"12x", 0}, {"", 0}, {"+5", 0}, {"2147483648", 0}};
  StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const int before = store().mainDataModel.playerDataModel.coins;
    const size_t calls = run().HostCalls().size();
    const std::string file = SaveText();
    const size_t credited = run().LinesStartingWith("Drovan IOS added ").size();

    run().host().DeliverCallback("AddCoins", c.text);
    // The callback is given a frame to take effect before anything is checked.
    run().Frames(1);

    const int after = before + c.added;
    EXPECT_EQ(store().mainDataModel.playerDataModel.coins, after);
    const auto now = run().HostCalls();
    if (c.added != 0) {
      // A credit reports the new balance to the host exactly once, with the total and not the
      // amount added.
      ASSERT_EQ(now.size(), calls + 1);
      EXPECT_EQ(now.back(), "SendCoinBalance(" + std::to_string(after) + ")");
      EXPECT_EQ(run().log().Count("Drovan IOS added " + std::to_string(c.added) + " by string " + c.text), 1);
    } else {
      EXPECT_EQ(now.size(), calls);
      // A refused text must leave no trace: no host call, the same save text and no new credit
      // line.
      EXPECT_EQ(SaveText(), file);
      EXPECT_EQ(run().LinesStartingWith("Drovan IOS added ").size(), credited);
    }
  }
  run().host().DeliverCallback("FullAdsOver", "RIDE_COMPLETE_PAGE");
  run().Frames(1);
  EXPECT_EQ(run().log().Count("Drovan IOS RIDE_COMPLETE_PAGE FullAdsOver"), 1);
}

TEST_F(HostBridgeTest, TheNewPlayerGiftArrivesThroughTheCallback) {
  Launch();
  // The responder is installed between Launch and Start because the gift is requested while the
  // game starts. It answers from inside the host call by delivering a callback, so the coins take
  // the same path as any other AddCoins text.
  run().host().SetResponder("GetFreeCoins", [this](const engine::HostCall&) {
    run_->host().DeliverCallback("AddCoins", "500");
  });
  run().Start();
  // The order matters: waiting lets the host work through its calls and deliver the answer, and
  // the frame after it lets the game credit the coins.
  run().host().WaitIdle();
  run().Frames(1);
  EXPECT_EQ(store().mainDataModel.playerDataModel.coins, 500);
  EXPECT_EQ(run().HostCalls().back(), "SendCoinBalance(500)");

  // The answer of a later start finds the coins on disk.
  Restart();
  // Still 500 and not 1000, so the restart does not add the gift to the saved balance again.
  EXPECT_EQ(store().mainDataModel.playerDataModel.coins, 500);
}

TEST_F(HostBridgeTest, FacadeCallsReachTheRightHostMethodsWithTheirLogLines) {
  struct Case {
    const char* name;
    std::function<void(NativeCallManager&)> call;
    std::vector<std::string> host;  // host calls made, as text
    std::vector<std::string> log;   // log lines written
  };
  // The pairings are not all one to one. ShowFullAd reaches the host's ShowBannerAds with a text
  // argument where the banner calls pass a bool, while NavigationFullAds and RateGame make no host
  // call and only write a log line. An empty list is checked as strictly as a filled one.
  const std::vector<Case> cases = {
      {"splash", [](auto& b) { b.StageSplashOver(); }, {"StageSplashOver()"}, {"Drovan IOS Stagesplash"}},
      {"banner on", [](auto& b) { b.ShowBannerAds(true, "DASHBOARD_PAGE"); }, {"ShowBannerAds(true)"},
       {"Drovan IOS ShowBannerAds True DASHBOARD_PAGE"}},
      {"banner off", [](auto& b) { b.ShowBannerAds(false, "DASHBOARD_PAGE"); }, {"ShowBannerAds(false)"},
       {"Drovan IOS ShowBannerAds False DASHBOARD_PAGE"}},
      {"full ad", [](auto& b) { b.ShowFullAd("RIDE_COMPLETE_PAGE"); }, {R"(ShowBannerAds("RIDE_COMPLETE_PAGE"))"},
       {"Drovan IOS ShowFullAds RIDE_COMPLETE_PAGE"}},
      {"navigation ad", [](auto& b) { b.NavigationAds("CITY_SELECTION", false); },
       {R"(NavigationAds("CITY_SELECTION", false))"}, {}},
      {"navigation full ad", [](auto& b) { b.NavigationFullAds("Dashboard"); }, {},
       {"Drovan IOS NavigationFullAds Dashboard"}},
      {"analytics", [](auto& b) { b.SendAnalytics(b.analyticsData.dashboardPlay); },
       {R"(SendAnalytics("DASHBOARD_PLAY_CLICK"))"}, {"Drovan SendAnalytics DASHBOARD_PLAY_CLICK"}},
      {"coins", [](auto& b) { b.SendCoinbalance(-7); }, {"SendCoinBalance(-7)"}, {}},
      {"loaded", [](auto& b) { b.DataLoaded(); }, {"DataLoaded()"}, {}},
      {"gift", [](auto& b) { b.GetFreeCoins(); }, {"GetFreeCoins()"}, {"Drovan Called Free Coins"}},
      {"more games", [](auto& b) { b.MoreGames(); }, {"MoreGames()"}, {"Drovan IOS MoreGames"}},
      {"server value", [](auto& b) { b.ServerValue(); }, {"ServerValue()"}, {}},
      {"rate", [](auto& b) { b.RateGame(); }, {}, {"Drovan IOS RateGames"}},
  };
  StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both counts are taken right before the call, so only what this case adds is compared. An
    // extra call or log line fails the case just as a missing one does.
    const size_t calls = run().HostCalls().size();
    const size_t lines = run().log().lines().size();
    c.call(bridge());
    const auto now = run().HostCalls();
    EXPECT_EQ(std::vector<std::string>(now.begin() + static_cast<long>(calls), now.end()), c.host);
    EXPECT_EQ(NewLines(lines), c.log);
  }
  game::AndroidCallManager::instance->ShareApp();
  EXPECT_EQ(run().HostCalls().back(), "ShareApp()");
  game::AndroidCallManager::instance->showToast("Hello");
  // Compares the complete list of toasts, so this also shows that nothing earlier in the run
  // raised one.
  EXPECT_EQ(run().host().toasts(), std::vector<std::string>{"Hello"});
}

TEST_F(HostBridgeTest, AMissingHostIsLoggedAndTheGameGoesOn) {
  Launch();
  // The host has to be unavailable before Start, because the StageSplashOver and DataLoaded calls
  // whose warnings are checked below are made during startup.
  run().host().SetUnavailable(true);
  run().Start();
  EXPECT_TRUE(run().HostCalls().empty());
  EXPECT_TRUE(run().log().Contains(engine::LogLevel::Warning, "StageSplashOver"));
  EXPECT_TRUE(run().log().Contains(engine::LogLevel::Warning, "DataLoaded"));
  ASSERT_NE(game::MainDataManager::instance, nullptr);
  // Saving does not depend on the host: the save file exists although no host call got through.
  EXPECT_TRUE(engine::FileExists(SavePath()));

  store().AddCoins(30);
  bridge().ShowBannerAds(true, "DASHBOARD_PAGE");
  run().Frames(2);
  EXPECT_EQ(store().mainDataModel.playerDataModel.coins, 30);
  EXPECT_TRUE(run().log().Contains(engine::LogLevel::Warning, "ShowBannerAds"));

  run().host().SetUnavailable(false);
  bridge().MoreGames();
  // Only the call made after the host came back is listed. Those made during the outage are
  // dropped, not queued and sent later.
  EXPECT_EQ(run().HostCalls(), std::vector<std::string>{"MoreGames()"});
}

// Unlike a missing host, this one accepts the call and then fails while running it. The coins must
// stay credited, and the failure must end up in the host's own error list.
TEST_F(HostBridgeTest, AFailureInsideTheHostNeverReachesTheGame) {
  StartGame();
  run().host().SetThrowInside("SendCoinBalance");
  store().AddCoins(10);
  // A second call after the failing one shows that one failure does not block the calls queued
  // behind it.
  bridge().DataLoaded();
  run().Frames(2);
  EXPECT_EQ(store().mainDataModel.playerDataModel.coins, 10);
  const auto calls = run().HostCalls();
  EXPECT_EQ(calls.back(), "DataLoaded()") << "the host thread goes on after a failure";
  EXPECT_EQ(run().host().errors(), std::vector<std::string>{"host failed inside SendCoinBalance"});
}

// Two methods are interleaved so that order is checked across methods and not just within one.
// Every 50th balance is followed by an event, E50, E100, E150 and E200, which makes 204 expected
// calls.
TEST_F(HostBridgeTest, CallsArriveInPostingOrder) {
  StartGame();
  const size_t from = run().HostCalls().size();
  std::vector<std::string> expected;
  for (int i = 1; i <= 200; ++i) {
    bridge().SendCoinbalance(i);
    expected.push_back("SendCoinBalance(" + std::to_string(i) + ")");
    if (i % 50 == 0) {
      bridge().SendAnalytics("E" + std::to_string(i));
      expected.push_back("SendAnalytics(\"E" + std::to_string(i) + "\")");
    }
  }
  const auto calls = run().HostCalls();
  EXPECT_EQ(std::vector<std::string>(calls.begin() + static_cast<long>(from), calls.end()), expected);
}

}  // namespace
}  // namespace game_test
