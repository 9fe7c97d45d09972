// The cloud sync at start-up and on every save, on the real menu scene, with a
// games service whose answers each case sets: the sign-in table, the cloud copy
// taken or not, the hold limit, and what is uploaded.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameFixture.h"
#include "ScriptedGamesServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextInput.h"
#include "game/data/GPGSManager.h"
#include "game/data/SaveFormat.h"
#include "game/menus/CloudSignInView.h"

namespace {

using engine::RequestStatus;
using engine::SignInStatus;
using game::GPGSManager;
using game_test::GameRun;
using game_test::ScriptedGamesServices;
using game_test::TempFolder;

// A save text as the game writes it, with this many coins.
std::string SaveWithCoins(int coins) {
  // A short-lived run in its own folder supplies the records, so apart from the coins the text
  // holds what a started game holds. The model is taken by value, so changing the coins leaves the
  // manager's own records alone. Call this before a CloudRun starts, because both runs go through
  // the static MainDataManager::instance.
  TempFolder folder;
  GameRun run(folder.path());
  run.Start();
  game::MainDataModel model = game::MainDataManager::instance->mainDataModel;
  model.playerDataModel.coins = coins;
  return game::ToSaveText(model);
}

// The real time the hold limit reads follows the run's game time, so the test owns it.
struct GameTimeAsRealTime {
  // The clock holds the engine by reference and is stored in a static, so it has to be cleared
  // before that engine goes. The destructor does that, which means this object must not outlive
  // the run it was made from.
  explicit GameTimeAsRealTime(engine::Engine& e) { GPGSManager::realClock = [&e] { return e.time().time; }; }
  ~GameTimeAsRealTime() { GPGSManager::realClock = nullptr; }
};

// One game started against a scripted service, with shortcuts to the sync and its dialog. Tests
// set the script first, start the run, then call Settle to get past sign-in and read the outcome
// from the sync, the host and the service.
struct CloudRun {
  explicit CloudRun(ScriptedGamesServices::Script script, const std::filesystem::path& folder)
      : services(new ScriptedGamesServices(std::move(script))),
        run(folder, std::unique_ptr<engine::GamesServices>(services)),
        clock(run.engine()) {}

  GPGSManager& sync() { return *GPGSManager::instance; }
  // May be null while no dialog exists, so check it before asking it anything, as Settle does.
  game::CloudSignInView* dialog() { return sync().signInView; }
  // Frames until sign-in is settled; each dialog is answered with OK (typing an address) or Cancel.
  void Settle(const std::vector<bool>& okAtPrompts = {}) {
    // Counts the dialogs met so far and picks the matching answer from okAtPrompts. A dialog past
    // the end of the list is cancelled: with {true}, the first gets OK and a second would get
    // Cancel.
    size_t prompt = 0;
    // The cap of 600 frames ends the loop if the hold is not released, so the test fails at its
    // next check instead of hanging. The instance is tested first because sync() dereferences it.
    for (int i = 0; i < 600 && GPGSManager::instance && sync().holding(); ++i) {
      if (dialog() && dialog()->asking()) {
        const bool ok = prompt < okAtPrompts.size() && okAtPrompts[prompt];
        ++prompt;
        if (ok) {
          dialog()->serverField->SetText("https://cloud.example.org/dav/busride");
          dialog()->userField->SetText("rider");
          dialog()->passwordField->SetText("app-pass");
        }
        // OK and Cancel both go through the real buttons, so the dialog's own handlers run just as
        // they would for a player.
        run.engine().Find(ok ? "signInOkButton" : "signInCancelButton")->GetComponent<engine::Button>()->Click();
      }
      // A frame passes after a click so that its result can arrive before the dialog is looked at
      // again.
      run.Frames(1);
    }
    // The menu behind the overlay starts up after the hold ends, so give it a few frames before
    // anything is checked.
    run.Frames(3);
  }
  // Released means more than the hold being over: the records exist, the dashboard has been built
  // and the loading canvas is hidden. The canvas is looked up last because its result is
  // dereferenced, and the earlier conditions stop the check when the scene is not there yet.
  bool Released() {
    return !sync().holding() && game::MainDataManager::instance && run.engine().Find("DashboardView") &&
           !run.engine().Find("SceneLoader/loadingcanvas")->activeSelf();
  }

  // The order of these members matters. The plain pointer is set first, then the run takes
  // ownership through it, then the clock reads the run's engine. Destruction goes the other way,
  // so the clock is unhooked while the engine still exists.
  ScriptedGamesServices* services;  // owned by the run's engine
  GameRun run;
  GameTimeAsRealTime clock;
};

TEST(CloudSyncTest, SignInTable) {
  // Built once, before the cases, because making it starts and ends a game of its own.
  const std::string cloud = SaveWithCoins(4321);
  struct Case {
    const char* what;
    SignInStatus automatic;
    // Answers for the manual sign-ins, in order. A cancelled dialog uses none of them, which is
    // why the last case leaves this empty.
    std::vector<SignInStatus> manual;
    std::vector<bool> okAtPrompts;  // which dialogs the player answers with OK
    bool signedIn;
    // The value left after settling: 1 when the automatic sign-in succeeded, 2 when the first
    // manual one did, and 0 when the game ends up offline.
    int loginAttempt;
    // The complete list in order, so an extra toast fails the case as much as a missing one.
    std::vector<std::string> toasts;
  } cases[] = {
      {"automatic succeeds", SignInStatus::Success, {}, {}, true, 1, {"Successfully loggedin with WebDAV"}},
      {"automatic fails, the first manual prompt succeeds",
       SignInStatus::InternalError,
       {SignInStatus::Success},
       {true},
       true,
       2,
       {"Failed to login with WebDAV", "Successfully loggedin with WebDAV"}},
      {"automatic fails, both prompts answered: offline even though the second succeeds",
       SignInStatus::InternalError,
       {SignInStatus::InternalError, SignInStatus::Success},
       {true, true},
       false,
       0,
       {"Failed to login with WebDAV", "Failed to login with WebDAV"}},
      {"automatic fails, both prompts cancelled",
       SignInStatus::InternalError,
       {},
       {false, false},
       false,
       0,
       {"Failed to login with WebDAV", "Failed to login with WebDAV"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    ScriptedGamesServices::Script script;
    script.automatic = c.automatic;
    script.manual = {c.manual.begin(), c.manual.end()};
    script.saved = cloud;
    script.savedPlayedSeconds = 100;
    CloudRun r(script, folder.path());
    r.run.Start(1);
    // One frame in, even a sign-in that is going to succeed has not let the game go yet.
    EXPECT_TRUE(r.sync().holding());
    EXPECT_EQ(game::MainDataManager::instance, nullptr);  // nothing behind the overlay has started
    r.Settle(c.okAtPrompts);
    EXPECT_TRUE(r.Released());
    EXPECT_EQ(r.sync().isSignedIn, c.signedIn);
    EXPECT_EQ(r.sync().loginAttempt, c.loginAttempt);
    // These two agree here because every case scripts a readable cloud copy; being signed in does
    // not by itself mean that a copy was taken, as the next test shows.
    EXPECT_EQ(r.sync().isCloudData, c.signedIn);
    EXPECT_EQ(r.run.host().toasts(), c.toasts);
    const auto& model = game::MainDataManager::instance->mainDataModel;
    if (c.signedIn) {
      // The cloud copy wins and goes up again; no gift for a returning player.
      EXPECT_EQ(model.playerDataModel.coins, 4321);
      EXPECT_EQ(r.run.HostCallCount("GetFreeCoins()"), 0);
      ASSERT_FALSE(r.services->commits.empty());
      // Compared with the records as they are now rather than with the text that was downloaded,
      // so anything changed since the copy was taken must be in the last upload.
      EXPECT_EQ(r.services->commits.back().text, game::ToSaveText(model));
      EXPECT_EQ(r.run.LinesStartingWith("Drovan Got" + cloud + "CloudData").size(), 1u);
    } else {
      // Offline: a fresh save, the gift, and nothing uploaded or even logged as uploading.
      EXPECT_NE(model.playerDataModel.coins, 4321);
      EXPECT_EQ(r.run.HostCallCount("GetFreeCoins()"), 1);
      EXPECT_TRUE(r.services->commits.empty());
      EXPECT_TRUE(r.run.LinesStartingWith("Drovan Data to be saved on Cloud").empty());
    }
    // Cancelling must not reach the service, so its manual sign-ins equal the OK answers: two for
    // {true, true} and none for {false, false}.
    EXPECT_EQ(r.services->manualSignIns.size(),
              static_cast<size_t>(std::count(c.okAtPrompts.begin(), c.okAtPrompts.end(), true)));
  }
}

TEST(CloudSyncTest, NoUsableCloudCopyReleasesTheGameAndUploadsTheLocalRecords) {
  struct Case {
    const char* what;
    // No value and an empty string are different cases: the first scripts no saved game at all,
    // the second one that exists but holds no bytes.
    std::optional<std::string> saved;
    RequestStatus open, read;
    // The start of the log line that tells this failure from the others.
    const char* logged;
  } cases[] = {
      {"saved game with no bytes", std::string(), RequestStatus::Success, RequestStatus::Success,
       "Drovan converting cloud data success : Success"},
      {"open fails", std::nullopt, RequestStatus::TimeoutError, RequestStatus::Success,
       "Drovan Loading cloud data Failed : TimeoutError"},
      {"read fails", std::string("{}"), RequestStatus::Success, RequestStatus::AuthenticationError,
       "Drovan converting cloud data Failed : AuthenticationError"},
      {"unreadable cloud text", std::string("{\"playerDataModel\":"), RequestStatus::Success,
       RequestStatus::Success, "Drovan GPGS the cloud copy is unreadable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    ScriptedGamesServices::Script script;
    script.saved = c.saved;
    script.open = c.open;
    script.read = c.read;
    CloudRun r(script, folder.path());
    r.run.Start(1);
    r.Settle();
    EXPECT_TRUE(r.Released());
    // The sign-in itself worked in all these cases; what failed is getting a copy, so the player
    // stays signed in and later saves can go up.
    EXPECT_TRUE(r.sync().isSignedIn);
    EXPECT_FALSE(r.sync().isCloudData);
    EXPECT_FALSE(r.run.LinesStartingWith(c.logged).empty());
    EXPECT_TRUE(game::MainDataManager::instance->isCloudNewUser);
    // The fresh local records are uploaded (the open of a failing service fails again, logged).
    if (c.open == RequestStatus::Success) {
      // A failed read does not stop the upload, so that case is checked here too. Uploading opens
      // the saved game again, which is why the scripted open failure is the one that looks for a
      // log line instead.
      ASSERT_FALSE(r.services->commits.empty());
      EXPECT_EQ(r.services->commits.back().text, game::ToSaveText(game::MainDataManager::instance->mainDataModel));
    } else {
      EXPECT_FALSE(r.run.LinesStartingWith("Drovan GPGS Failed to open saved game: TimeoutError").empty());
    }
  }
}

TEST(CloudSyncTest, ASilentServiceHoldsTheGameAtMostTheLimitAndItsLateAnswerIsIgnored) {
  TempFolder folder;
  ScriptedGamesServices::Script script;
  script.saved = SaveWithCoins(4321);
  CloudRun r(script, folder.path());
  // Set before the start so that even the answer to the automatic sign-in is kept back.
  r.services->hold = true;
  r.run.Start(1);
  // At 60 frames a second this is 9 s, still inside the limit of 10 s. The 2 s that follow bring
  // it to about 11 s, so the release has to fall between the two checks.
  r.run.Frames(9 * 60);
  EXPECT_TRUE(r.sync().holding());
  r.run.Frames(2 * 60);
  EXPECT_TRUE(r.Released());
  EXPECT_FALSE(r.sync().isSignedIn);
  EXPECT_FALSE(r.run.LinesStartingWith("Drovan GPGS no answer from the WebDAV within 10 s").empty());
  // Remembered after the release, so that a late answer bringing the 4321 coins of the cloud copy
  // would show as a change.
  const int coins = game::MainDataManager::instance->mainDataModel.playerDataModel.coins;
  r.services->hold = false;
  r.run.Frames(5);
  EXPECT_FALSE(r.sync().isSignedIn);
  EXPECT_EQ(game::MainDataManager::instance->mainDataModel.playerDataModel.coins, coins);
  EXPECT_FALSE(r.run.LinesStartingWith("Drovan GPGS late answer").empty());
}

TEST(CloudSyncTest, TimeAtTheDialogDoesNotCountTowardsTheLimit) {
  TempFolder folder;
  ScriptedGamesServices::Script script;
  script.automatic = SignInStatus::InternalError;
  CloudRun r(script, folder.path());
  r.run.Start(1);
  // Three times the limit of 10 s, so if dialog time counted, the hold would be over by the next
  // check.
  r.run.Frames(30 * 60);  // the player reads the dialog for half a minute
  EXPECT_TRUE(r.sync().holding());
  ASSERT_TRUE(r.dialog()->asking());
  r.run.engine().Find("signInCancelButton")->GetComponent<engine::Button>()->Click();
  // The first dialog was cancelled by the click above; this answers the second one, which follows
  // a failed first prompt.
  r.Settle({false});
  EXPECT_TRUE(r.Released());
}

TEST(CloudSyncTest, EverySaveUploadsWithPlayedTimeCountedOnceOnTopOfTheCopyTaken) {
  TempFolder folder;
  ScriptedGamesServices::Script script;
  script.saved = SaveWithCoins(4321);
  script.savedPlayedSeconds = 1000;
  CloudRun r(script, folder.path());
  r.run.Start(1);
  r.Settle();
  r.run.Frames(6);  // the start-up's uploads are done
  auto& store = *game::MainDataManager::instance;
  // The index of the first upload made by the loop below, and the baseline for counting them.
  const size_t before = r.services->commits.size();
  for (int i = 0; i < 3; ++i) {
    // Ten seconds between saves give the played times a known spacing, and the two frames after
    // the save let its upload finish before the next.
    r.run.Frames(10 * 60);
    store.AddCoins(5);
    r.run.Frames(2);
  }
  auto& commits = r.services->commits;
  ASSERT_EQ(commits.size(), before + 3);
  EXPECT_EQ(commits.back().text, game::ToSaveText(store.mainDataModel));
  const double elapsed = r.run.engine().time().time - r.sync().sessionStartTime;
  EXPECT_NEAR(commits.back().playedSeconds, 1000 + elapsed, 0.5);
  // If t seconds had passed at the first save, the uploads should carry about 1000 + t, 1010 + t
  // and 1020 + t. Adding the session time to a total that already contains it would make these
  // gaps larger than 10 s.
  EXPECT_NEAR(commits[before + 1].playedSeconds - commits[before].playedSeconds, 10.0, 0.5);
  EXPECT_FALSE(r.run.LinesStartingWith("Drovan GPGS Data saved successfully!").empty());
}

TEST(CloudSyncTest, SavesDuringASlowUploadWaitAsOneAndTheNewestGoesUp) {
  TempFolder folder;
  CloudRun r({}, folder.path());
  r.run.Start(1);
  r.Settle();
  r.run.Frames(6);  // the start-up's uploads are done
  auto& store = *game::MainDataManager::instance;
  const size_t before = r.services->commits.size();
  // Log lines are counted apart from uploads, because four saves should log four lines yet lead to
  // just two uploads.
  const size_t logged = r.run.LinesStartingWith("Drovan Data to be saved on Cloud").size();
  r.services->hold = true;  // the server is slow to answer
  for (int i = 0; i < 4; ++i) {
    store.AddCoins(1);
    r.run.Frames(1);
  }
  // Checked while the service is still holding its answers, since a queue would have drained by
  // the end of the test.
  EXPECT_LE(r.services->Pending(), 1);  // one upload under way, not a queue
  r.services->hold = false;
  r.run.Frames(6);
  auto& commits = r.services->commits;
  ASSERT_EQ(commits.size(), before + 2);  // the first save's upload, then the newest
  EXPECT_EQ(commits.back().text, game::ToSaveText(store.mainDataModel));
  // The waiting upload must carry the played time of the newest save along with its text, not the
  // time of the save that first had to wait.
  EXPECT_GT(commits.back().playedSeconds, commits[before].playedSeconds);
  EXPECT_EQ(r.run.LinesStartingWith("Drovan Data to be saved on Cloud").size(), logged + 4);  // every save logged
}

TEST(CloudSyncTest, WithNothingToSignInWithTheStartIsAsWithoutCloudAndSettingsSignInWorks) {
  TempFolder folder;
  ScriptedGamesServices::Script script;
  // With no automatic sign-in to try, there is no hold to settle, so three plain frames are enough
  // to reach the menu.
  script.canSignInAutomatically = false;
  script.manual = {SignInStatus::Success};
  CloudRun r(script, folder.path());
  r.run.Start(3);
  EXPECT_TRUE(r.Released());
  EXPECT_TRUE(r.run.LinesStartingWith("Drovan Awake GPGS").empty());
  EXPECT_TRUE(r.run.host().toasts().empty());
  EXPECT_EQ(r.run.HostCallCount("GetFreeCoins()"), 1);
  // The settings screen's row signs in through the dialog; saves go up from then on.
  r.run.engine().Find("settingsButton")->GetComponent<engine::Button>()->Click();
  r.run.Frames(2);
  auto* row = r.run.engine().Find("cloudAccountButton");
  ASSERT_NE(row, nullptr);
  // ReadProperty fills this in. The std::get calls below throw if it holds something other than a
  // string.
  engine::PropertyValue caption;
  ASSERT_TRUE(r.run.engine().Find("cloudAccountText")->GetComponent<engine::Label>()->ReadProperty("text", caption));
  EXPECT_EQ(std::get<std::string>(caption), "CLOUD SAVES: not signed in");
  row->GetComponent<engine::Button>()->Click();
  r.run.Frames(1);
  ASSERT_TRUE(r.dialog()->asking());
  // A folder path is accepted as the server, and the user and password fields are left as they
  // are.
  r.dialog()->serverField->SetText("/srv/sync/busride");
  r.run.engine().Find("signInOkButton")->GetComponent<engine::Button>()->Click();
  r.run.Frames(2);
  EXPECT_TRUE(r.sync().isSignedIn);
  r.run.engine().Find("cloudAccountText")->GetComponent<engine::Label>()->ReadProperty("text", caption);
  EXPECT_EQ(std::get<std::string>(caption), "CLOUD SAVES: Rider (WebDAV)");
  EXPECT_EQ(r.services->manualSignIns.at(0).address, "/srv/sync/busride");
  game::MainDataManager::instance->AddCoins(1);
  r.run.Frames(2);
  // Exactly one upload, the one for the coin just added: signing in from the settings has not sent
  // anything of its own by now.
  EXPECT_EQ(r.services->commits.size(), 1u);
  row->GetComponent<engine::Button>()->Click();  // now SIGN OUT
  // Signing out takes effect within the click, so no frame is needed before this check. The save
  // after it must leave the count at one.
  EXPECT_FALSE(r.sync().isSignedIn);
  game::MainDataManager::instance->AddCoins(1);
  r.run.Frames(2);
  EXPECT_EQ(r.services->commits.size(), 1u);
}

TEST(CloudSyncTest, ComingHomeAgainAndAgainKeepsOneSignInDialogAndItStillSignsIn) {
  TempFolder folder;
  ScriptedGamesServices::Script script;
  script.canSignInAutomatically = false;
  script.manual = {SignInStatus::Success};
  CloudRun r(script, folder.path());
  r.run.Start(3);
  // The menu scene is built again after every ride; nothing may pile up across those.
  r.run.engine().scenes().LoadSceneNow("UI_Scene");
  r.run.Frames(3);
  // Taken after one reload rather than after the first start, so that the rebuilt scenes below are
  // compared with another rebuilt scene. Equality is exact: one object left behind per ride fails
  // on the first pass.
  const size_t objects = r.run.engine().world().ObjectCount();
  for (int ride = 0; ride < 3; ++ride) {
    r.run.engine().scenes().LoadSceneNow("UI_Scene");
    r.run.Frames(3);
    EXPECT_EQ(r.run.engine().world().ObjectCount(), objects);
  }
  EXPECT_TRUE(r.Released());
  r.run.engine().Find("settingsButton")->GetComponent<engine::Button>()->Click();
  r.run.Frames(2);
  r.run.engine().Find("cloudAccountButton")->GetComponent<engine::Button>()->Click();
  r.run.Frames(1);
  // After all the reloads the settings row must still reach a working dialog, not one that went
  // away with an earlier scene.
  ASSERT_TRUE(r.dialog()->asking());
  r.dialog()->serverField->SetText("/srv/sync/busride");
  r.run.engine().Find("signInOkButton")->GetComponent<engine::Button>()->Click();
  r.run.Frames(2);
  EXPECT_TRUE(r.sync().isSignedIn);
}

}  // namespace
