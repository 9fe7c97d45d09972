// The data store driven through the real menu scene: the fresh save, start-up with and
// without a file, coins and health, single instance, and saves that fail or meet bad files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "engine/services/Preferences.h"
#include "game/data/SaveFormat.h"

namespace game_test {
namespace {

using game::MainDataManager;
using game::MainDataModel;

// Starts the game on a data folder and follows what the store does to four things: the model in
// memory, the save file, the host calls and the log. Most tests note the state, call one store
// method and compare again, so both the effect and the absence of side effects are checked. A
// probe on the coin channel reads the file during the announcement and so reveals whether saving
// came before or after it. The later tests damage, remove or block files to see which copy the
// game goes on from.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Records every UpdateCoinBalance raise with the coins the save file held at that moment.
class CoinChannelProbe {
 public:
  // The callback keeps a pointer to this probe and is registered under the same pointer, so the
  // probe must stay where it was built until its destructor removes it. The path is copied into
  // the callback and needs no outside owner.
  explicit CoinChannelProbe(const std::filesystem::path& save) {
    MainDataManager::UpdateCoinBalance.Add(this, [this, save](int coins) {
      raised.push_back(coins);
      // The file is read while the announcement is still running; reading it afterwards couldn't
      // show which came first.
      const auto parsed = game::ParseSaveText(engine::ReadWholeFile(save).value_or(""));
      fileCoinsAtRaise.push_back(parsed.model ? parsed.model->playerDataModel.coins : -999);
    });
  }
  // The channel is static and outlives the probe; without this the next announcement would call
  // into a dead object.
  ~CoinChannelProbe() { MainDataManager::UpdateCoinBalance.Remove(this); }
  std::vector<int> raised;
  // Runs parallel to raised: entry i is the file's balance during announcement i, or -999 if the
  // file couldn't be read.
  std::vector<int> fileCoinsAtRaise;
};

class DataStoreTest : public GameFixture {
 protected:
  // Puts the balance at `coins` through an ordinary save.
  void SetCoins(std::int32_t coins) {
    store().mainDataModel.playerDataModel.coins = coins;
    store().SaveData(store().mainDataModel);
  }
  // Goes to the file and not to memory, so it shows what a restart would load. An unreadable save
  // gives -999, a balance these tests don't use, and so fails the comparison instead of crashing.
  std::int32_t FileCoins() const {
    const auto parsed = game::ParseSaveText(SaveText());
    return parsed.model ? parsed.model->playerDataModel.coins : -999;
  }
  // Counts the log lines that report a save. Tests compare the count before and after a call,
  // since starting the game may already have added one.
  int SavedLines() { return static_cast<int>(run().LinesStartingWith("Drovan Saved data ").size()); }
};

TEST_F(DataStoreTest, FreshSaveIsWrittenInTheGamesOwnLayout) {
  StartGame();
  const std::string text = SaveText();
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find('\n'), std::string::npos) << "compact: one line";
  // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
  EXPECT_EQ(text.rfind(R"({"playerDataModel":{"coins":0,"steeringIndex":0,"instrumentalCluster":0,)"
                       R"("lastSelcetedBus":0,"playerName":"GuestDriver"},"busCustomizationData":[{"busName":")",
                       0),
            0u)
      << text.substr(0, 200);

  // The ordered variant keeps the keys as they stand in the file; the plain json type would sort
  // them by name and hide a wrong order.
  const auto json = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"playerDataModel", "busCustomizationData", "settingsData",
                                            "steeringData", "instrumentalClusterModels"}));
  const auto& settings = json["settingsData"];
  EXPECT_EQ(settings["musicPercent"], 0);
  EXPECT_EQ(settings["soundPercent"], 0);
  EXPECT_EQ(settings["controls"], 2);
  EXPECT_EQ(settings["graphics"], 1);

  // The sizes are compared with the loaded catalogs and not with fixed numbers, so adding a bus
  // doesn't break the test.
  ASSERT_EQ(json["busCustomizationData"].size(), run().assets().buses.size());
  const std::regex colour("#[0-9A-F]{8}");
  for (const auto& bus : json["busCustomizationData"]) {
    EXPECT_EQ(bus["busHealth"], 100) << bus["busName"];
    EXPECT_EQ(bus["maxBusHealth"], 100) << bus["busName"];
    for (const auto& c : bus["busColors"])
      EXPECT_TRUE(std::regex_match(c["colorCode"].get<std::string>(), colour)) << c["colorCode"];
  }
  EXPECT_EQ(json["steeringData"].size(), run().assets().steering.GetSteeringData.size());
  EXPECT_EQ(json["instrumentalClusterModels"].size(), run().assets().steering.GetInstrumentalClusters.size());

  // The records in memory are what was written, and the log carries the same text.
  EXPECT_EQ(game::ToSaveText(store().mainDataModel), text);
  // Comparing the whole list also proves that the first start saves exactly once.
  EXPECT_EQ(run().LinesStartingWith("Drovan Saved data "), (std::vector<std::string>{"Drovan Saved data " + text}));
}

TEST_F(DataStoreTest, FirstStartAsksForTheGiftOnceAndASecondStartTouchesNothing) {
  StartGame();
  // Every host call of start-up, in order (the splash from the bridge, the store's three, then
  // the menus' splash as they open on the dashboard).
  std::vector<std::string> startup;
  // Only the calls that belong to the start-up sequence are picked out; other host calls may come
  // in between without failing the test.
  for (const std::string& c : run().HostCalls())
    if (c == "StageSplashOver()" || c.rfind("SendCoinBalance", 0) == 0 || c == "GetFreeCoins()" ||
        c == "DataLoaded()")
      startup.push_back(c);
  EXPECT_EQ(startup, (std::vector<std::string>{"StageSplashOver()", "SendCoinBalance(0)", "GetFreeCoins()",
                                               "DataLoaded()", "StageSplashOver()"}));
  EXPECT_EQ(run().log().Count("Drovan Add Free coins 1 Cloud :True Local: True"), 1);
  EXPECT_EQ(run().log().Count("Drovan Added Free coins successfully"), 1);
  // The fallback of -1 tells a stored 0 from a balance that was never stored.
  EXPECT_EQ(run().engine().preferences().GetInt("Coins", -1), 0);
  ASSERT_TRUE(engine::FileExists(SavePath()));

  const std::string bytes = SaveText();
  // Bytes alone wouldn't reveal a rewrite with the same content, so the modification time is
  // compared as well.
  const auto written = std::filesystem::last_write_time(SavePath());
  Restart();
  // Host calls and log start empty after a restart, so these counts cover the second start alone.
  EXPECT_EQ(run().HostCallCount("GetFreeCoins()"), 0);
  EXPECT_EQ(run().log().Count("Drovan Added Free coins successfully"), 0);
  EXPECT_EQ(run().log().Count("Drovan Add Free coins 1 Cloud :True Local: False"), 1);
  EXPECT_EQ(SavedLines(), 0);
  EXPECT_EQ(SaveText(), bytes);
  EXPECT_EQ(std::filesystem::last_write_time(SavePath()), written);
  // A backup appears once a save replaces an earlier one, so its absence is one more sign that
  // nothing was written.
  EXPECT_FALSE(engine::FileExists(BackupPath()));
  EXPECT_EQ(run().HostCallCount("DataLoaded()"), 1);
}

TEST_F(DataStoreTest, AnExistingSaveIsLoadedAndReported) {
  // The model has no buses and no steering entries; such a save is still valid and must be loaded,
  // not replaced by a fresh one.
  MainDataModel saved;
  saved.playerDataModel.coins = 75;
  saved.playerDataModel.playerName = "Ana";
  WriteDataFile(SavePath(), game::ToSaveText(saved));
  StartGame();
  EXPECT_EQ(store().mainDataModel.playerDataModel.coins, 75);
  EXPECT_EQ(store().mainDataModel.playerDataModel.playerName, "Ana");
  EXPECT_EQ(run().HostCallCount("SendCoinBalance(75)"), 1);
  EXPECT_EQ(run().engine().preferences().GetInt("Coins"), 75);
}

// DeductCoin returns 0 when the cost is covered, otherwise the balance minus the cost, which is
// negative, and then changes nothing.
TEST_F(DataStoreTest, DeductCoinPaysWhenCoveredAndRefusesWithTheShortfall) {
  struct Case {
    std::int32_t balance, cost, result, after;
  };
  // 50 - 50 leaves 0 and is paid, while 49 - 50 gives -1 and is refused. In the last row even a
  // cost of 0 is refused, because a balance of -20 stays below zero.
  const Case cases[] = {{50, 50, 0, 0}, {49, 50, -1, 49}, {500, 120, 0, 380}, {0, 1, -1, 0}, {-20, 0, -20, -20}};
  StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.balance << " - " << c.cost);
    SetCoins(c.balance);
    // The starting counts are taken after SetCoins, which saves as well and would otherwise be
    // counted as part of the deduction.
    const int saves = SavedLines();
    const size_t calls = run().HostCalls().size();
    const std::string before = SaveText();
    CoinChannelProbe probe(SavePath());

    EXPECT_EQ(store().DeductCoin(c.cost), c.result);
    EXPECT_EQ(store().mainDataModel.playerDataModel.coins, c.after);
    const auto calls_after = run().HostCalls();
    if (c.result == 0) {
      EXPECT_EQ(FileCoins(), c.after);
      EXPECT_EQ(SavedLines(), saves + 1);
      // Saved first, then announced.
      EXPECT_EQ(probe.raised, std::vector<int>{c.after});
      EXPECT_EQ(probe.fileCoinsAtRaise, std::vector<int>{c.after});
      ASSERT_EQ(calls_after.size(), calls + 1);
      EXPECT_EQ(calls_after.back(), "SendCoinBalance(" + std::to_string(c.after) + ")");
      EXPECT_EQ(run().engine().preferences().GetInt("Coins", -999), c.after);
    } else {
      EXPECT_EQ(SaveText(), before);
      EXPECT_EQ(SavedLines(), saves);
      // A refusal must be silent: no save, no announcement and no host call, only the return
      // value.
      EXPECT_TRUE(probe.raised.empty());
      EXPECT_EQ(calls_after.size(), calls);
    }
  }
}

// AddCoins announces first and saves afterwards, the reverse of DeductCoin, so a listener that
// reads the file sees the old balance.
TEST_F(DataStoreTest, AddCoinsTakesAnySignAndSaturatesAtTheLimits) {
  struct Case {
    std::int32_t balance, add, after;
  };
  // A sum past either end stops at the limit: kMax - 5 + 10 would be 5 too large and becomes kMax.
  // The last row adds both extremes, which fits and gives exactly -1.
  const Case cases[] = {{10, -30, -20}, {0, 250, 250}, {kMax - 5, 10, kMax}, {kMin + 5, -10, kMin}, {kMax, kMin, -1}};
  StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.balance << " + " << c.add);
    SetCoins(c.balance);
    CoinChannelProbe probe(SavePath());
    store().AddCoins(c.add);
    EXPECT_EQ(store().mainDataModel.playerDataModel.coins, c.after);
    // Announced before the save: the file still held the old balance.
    EXPECT_EQ(probe.raised, std::vector<int>{c.after});
    EXPECT_EQ(probe.fileCoinsAtRaise, std::vector<int>{c.balance});
    EXPECT_EQ(FileCoins(), c.after);
    EXPECT_EQ(run().HostCalls().back(), "SendCoinBalance(" + std::to_string(c.after) + ")");
    EXPECT_EQ(run().engine().preferences().GetInt("Coins"), c.after);
    EXPECT_EQ(run().LinesStartingWith("Drovan Saved data ").back(), "Drovan Saved data " + SaveText());
  }
}

TEST_F(DataStoreTest, ReduceHealthFallsByThreeToMinusTwoAndSavesEveryTime) {
  StartGame();
  std::vector<int> seen;
  // Starting from 100 at 3 a hit, hit 33 leaves 1, hit 34 takes it to -2, and the last three must
  // change nothing.
  for (int hit = 0; hit < 37; ++hit) {
    const int saves = SavedLines();
    store().ReduceHealth(0);
    // A save is written on every hit, even once the health has stopped falling.
    EXPECT_EQ(SavedLines(), saves + 1);
    seen.push_back(game::ParseSaveText(SaveText()).model->busCustomizationData[0].busHealth);
  }
  EXPECT_EQ(seen.front(), 97);
  EXPECT_EQ(seen[32], 1);
  EXPECT_EQ(seen[33], -2);
  EXPECT_EQ(seen.back(), -2);

  // Health 0 stays 0; other buses and the file are otherwise untouched.
  ASSERT_GE(store().mainDataModel.busCustomizationData.size(), 2u);
  // Only health above 0 is reduced. 1 may drop to -2, but 0 must not become -3.
  store().mainDataModel.busCustomizationData[1].busHealth = 0;
  store().ReduceHealth(1);
  EXPECT_EQ(game::ParseSaveText(SaveText()).model->busCustomizationData[1].busHealth, 0);

  // No such bus: nothing changes and nothing breaks.
  const std::string before = SaveText();
  const int size = static_cast<int>(store().mainDataModel.busCustomizationData.size());
  // One below the range, one just past its end and one far beyond.
  for (int bad : {-1, size, 1000}) store().ReduceHealth(bad);
  EXPECT_EQ(SaveText(), before);
  EXPECT_EQ(game::ToSaveText(store().mainDataModel), before);
}

TEST_F(DataStoreTest, ASecondStoreDestroysItselfAndLeavesTheFirstAlone) {
  StartGame();
  SetCoins(40);
  MainDataManager* first = MainDataManager::instance;
  const std::string before = SaveText();
  // The totals are noted so that any host call or save made by the second store would show.
  const size_t calls = run().HostCalls().size();

  engine::SceneObject& other = run().engine().CreateObject("MainDataManager (2)");
  other.AddComponent<MainDataManager>().steeringConsoleData = &run().assets().steering;
  // Gives the second object time to start, notice the existing store and be removed before the
  // lookup below.
  run().Frames(2);

  EXPECT_EQ(MainDataManager::instance, first);
  EXPECT_EQ(run().engine().Find("MainDataManager (2)"), nullptr);
  EXPECT_EQ(first->mainDataModel.playerDataModel.coins, 40);
  EXPECT_EQ(SaveText(), before);
  // The second store must stop before its loading steps, or the host would be sent the balance a
  // second time.
  EXPECT_EQ(run().HostCalls().size(), calls);
}

TEST_F(DataStoreTest, ResetdataThrowsProgressAwayButTheGiftIsNotGivenAgain) {
  StartGame();
  SetCoins(900);
  store().Resetdata();
  // The one call comes from StartGame, so Resetdata itself has asked for no gift.
  EXPECT_EQ(run().HostCallCount("GetFreeCoins()"), 1);
  EXPECT_EQ(FileCoins(), 0);
  EXPECT_EQ(store().mainDataModel.playerDataModel.coins, 0);
}

TEST_F(DataStoreTest, TheGiftIsGivenOncePerDataFolderHoweverTheSaveIsLost) {
  StartGame();
  EXPECT_EQ(run().HostCallCount("GetFreeCoins()"), 1);
  Stop();
  // The whole save folder goes, backup included, so whatever remembers the gift has to be kept
  // outside it.
  std::filesystem::remove_all(SaveFolder());
  StartGame();
  EXPECT_EQ(run().HostCallCount("GetFreeCoins()"), 0);
  EXPECT_EQ(run().log().Count("Drovan free coins were already given in this data folder"), 1);
}

// A damaged save: kept aside, and the game goes on from the backup when that reads, else from
// every readable field of the damaged file, else from a fresh save, and says which. A damaged
// backup is kept aside the same way. Neither brings the new player's gift back.
TEST_F(DataStoreTest, AnUnreadableSaveIsKeptAsideAndTheGameGoesOnFromTheBestCopy) {
  MainDataModel backup;
  backup.playerDataModel.coins = 321;
  const std::string garbage = "{\"playerDataModel\": oops";
  // Valid JSON with two unusable fields, coins as text and an unknown control, which is where the
  // "2 replaced" in the warnings comes from. The name stays readable and must be kept.
  const std::string oddCoins = R"({"playerDataModel":{"coins":"123","playerName":"Ana"},"settingsData":{"controls":5}})";
  // An empty optional for save or bak means that no such file is put in the folder. The warning is
  // the part of the log text that tells which copy was used.
  struct Case {
    const char* name;
    std::optional<std::string> save, bak;
    std::int32_t coins;
    const char* playerName;
    const char* warning;
  };
  // A readable backup wins over a save that could only be salvaged, as the "odd field, good
  // backup" row shows: 321 coins and no name, although "Ana" was readable. Salvage comes next,
  // from the save or else from the backup, and a fresh save is the last resort.
  const Case cases[] = {
      {"no backup", garbage, std::nullopt, 0, "GuestDriver", "going on from a fresh save"},
      {"good backup", garbage, game::ToSaveText(backup), 321, "", "going on from the backup"},
      {"bad backup", garbage, std::string("[1,2"), 0, "GuestDriver", "going on from a fresh save"},
      {"odd field, no backup", oddCoins, std::nullopt, 0, "Ana", "2 replaced with fresh-save values: playerDataModel.coins"},
      {"odd field, good backup", oddCoins, game::ToSaveText(backup), 321, "", "going on from the backup"},
      {"garbage, odd backup", garbage, oddCoins, 0, "Ana", "playerDataModel.coins: expected an integer, found a text"},
      {"only a bad backup", std::nullopt, std::string("[1,2"), 0, "GuestDriver", "going on from a fresh save"},
      {"only an odd backup", std::nullopt, oddCoins, 0, "Ana", "damaged backup; 2 replaced"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stop();
    // Every row starts from an empty folder, otherwise the copies kept aside by earlier rows would
    // be counted again.
    std::filesystem::remove_all(SaveFolder());
    if (c.save) WriteDataFile(SavePath(), *c.save);
    if (c.bak) WriteDataFile(BackupPath(), *c.bak);

    StartGame();
    EXPECT_EQ(store().mainDataModel.playerDataModel.coins, c.coins);
    EXPECT_EQ(store().mainDataModel.playerDataModel.playerName, c.playerName);
    EXPECT_TRUE(run().log().Contains(engine::LogLevel::Warning, c.warning));
    EXPECT_TRUE(run().log().Contains(engine::LogLevel::Warning, "unreadable"));
    // A damaged save or backup shows that this isn't a new player, so even the rows that end in a
    // fresh save bring no gift.
    EXPECT_EQ(run().HostCallCount("GetFreeCoins()"), 0);

    const auto aside = SaveFilesStartingWith("MainData.json.corrupt-");
    ASSERT_EQ(aside.size(), c.save ? 1u : 0u);
    if (c.save) {
      // The copy kept aside must match the damaged file byte for byte, so that nothing in it is
      // lost.
      EXPECT_EQ(engine::ReadWholeFile(aside[0]), *c.save);
    }
    // A backup with odd fields counts as damaged too, even where its readable fields were used to
    // go on.
    const bool badBackup = c.bak && *c.bak != game::ToSaveText(backup);
    const auto backupAside = SaveFilesStartingWith("MainData.json.bak.corrupt-");
    ASSERT_EQ(backupAside.size(), badBackup ? 1u : 0u);
    if (badBackup) {
      EXPECT_EQ(engine::ReadWholeFile(backupAside[0]), *c.bak);
    }
    // The game's own save is back in place and readable, and later saves keep the copies aside.
    EXPECT_EQ(FileCoins(), c.coins);
    // Two saves, because each one puts the previous save in the backup's place; the copies set
    // aside must survive that.
    store().AddCoins(1);
    store().AddCoins(1);
    EXPECT_EQ(SaveFilesStartingWith("MainData.json.bak.corrupt-").size(), backupAside.size());
  }
}

// Saving goes through a temporary file, so a write that fails at that stage can't touch the last
// good save. The failure is logged and not thrown.
TEST_F(DataStoreTest, ASaveThatCannotBeWrittenKeepsTheOldFileAndTheGameRunning) {
  StartGame();
  SetCoins(10);
  const std::string good = SaveText();
  // A folder where the temporary file goes makes every write fail, even as root.
  const auto tmp = SaveFolder() / "MainData.json.tmp";
  std::filesystem::create_directory(tmp);

  store().AddCoins(5);
  store().AddCoins(5);
  // One error for each of the two failed saves: the store tries again every time and doesn't give
  // up after the first.
  EXPECT_EQ(run().log().Count(engine::LogLevel::Error, "Drovan save failed"), 2);
  EXPECT_EQ(SaveText(), good);
  // Memory runs ahead of the file: 10 + 5 + 5 is 20, while the file still says 10.
  EXPECT_EQ(store().mainDataModel.playerDataModel.coins, 20);
  run().Frames(2);

  std::filesystem::remove(tmp);
  store().AddCoins(1);
  EXPECT_EQ(run().log().Count(engine::LogLevel::Error, "Drovan save failed"), 2);
  // The next save that works writes the whole model, so the coins of both failed saves arrive with
  // it: 20 + 1.
  EXPECT_EQ(FileCoins(), 21);
}

TEST_F(DataStoreTest, BackupHoldsThePreviousGoodSave) {
  StartGame();
  store().AddCoins(5);
  const std::string previous = SaveText();
  store().AddCoins(6);
  // The backup is exactly one save behind: it holds 5 coins while the save file has 11.
  EXPECT_EQ(engine::ReadWholeFile(BackupPath()), previous);
  EXPECT_EQ(FileCoins(), 11);
}

}  // namespace
}  // namespace game_test
