/*
 * Signs the player in while the data store, menus and audio are inactive, fetches the cloud copy,
 * then lets the game start and uploads later saves. The start-up runs from OnCreate through SignIn
 * and LoadSavedGamesData to CompareDataOnSigned, which releases the game; the service's answers
 * arrive in callbacks along the way. OnFrame measures the wait and gives up a start-up that takes
 * too long by raising startup_, which turns its remaining callbacks into no-ops. Once released,
 * the data store calls LocalDataReady, and its saves go through SaveGameToCloud, which keeps one
 * upload running and at most one waiting.
 */
#include "game/data/GPGSManager.h"

#include <chrono>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Label.h"
#include "game/core/SingleInstance.h"
#include "game/data/MainDataManager.h"
#include "game/data/SaveFormat.h"
#include "game/host/AndroidCallManager.h"
#include "game/menus/CloudSignInView.h"

namespace game {
namespace {

// A steady clock does not jump when the device's time is set; only the difference between two
// readings means anything.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// "Saved game at " and the UTC date and time, e.g. "12/24/2026 14:05:09".
std::string Description() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  // The format gives 19 characters for a four-digit year, so 32 leave room for the terminator,
  // which the length returned by strftime does not count.
  char text[32];
  const std::size_t n = std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &utc);
  return "Saved game at " + std::string(text, n);
}

void SetActive(engine::SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

engine::GamesServices* GPGSManager::games() { return engine().games(); }

double GPGSManager::RealSeconds() const { return realClock ? realClock() : SteadySeconds(); }

// Answers reach only the live instance (it lives for the whole run; only it sends requests).
template <typename F>
auto GPGSManager::StartupStep(F f) {
  // The startup copy is taken when the request is made. If OnFrame gives up sequence 0 and
  // startup_ becomes 1, an answer still carrying 0 is logged and dropped.
  return [this, f = std::move(f), startup = startup_](auto&&... args) mutable {
    // Tested first because instance is static: no member of a manager that may already be gone is
    // read before this passes.
    if (instance != this) return;
    if (startup != startup_) {
      engine().log().Info("Drovan GPGS late answer after going on offline; ignored");
      return;
    }
    f(std::forward<decltype(args)>(args)...);
  };
}

void GPGSManager::OnCreate() {
  // No games service, or nothing to sign in with: the game starts as it always has.
  engine::GamesServices* service = games();
  if (!service) return;
  if (!ClaimSingleInstance(instance, this)) return;
  object().SurviveSceneChanges();
  active_ = true;
  // Set before the test for automatic sign-in, so the data store hands its saves here even when
  // the player signs in only later, from the settings.
  MainDataManager::cloud = this;
  if (!service->CanSignInAutomatically()) return;
  engine().log().Info("Drovan Awake GPGS");
  sessionStartTime = engine().time().time;
  // Held from the start, so nothing behind the overlay gets a first frame before sign-in is settled.
  Hold();
}

// When OnCreate returned before Hold, holding_ is false and no sign-in is started by itself.
void GPGSManager::OnFirstFrame() {
  if (holding_) SignIn();
}

// A manager that is not the live instance leaves the shared pointers alone, and the cloud pointer
// is cleared only if it still points here.
void GPGSManager::OnDestroy() {
  if (instance != this) return;
  if (MainDataManager::cloud == this) MainDataManager::cloud = nullptr;
  ReleaseSingleInstance(instance, this);
}

void GPGSManager::Hold() {
  SetActive(dataHandler, false);
  for (engine::SceneObject* o : UIhandler) SetActive(o, false);
  SetActive(audioManager, false);
  SetActive(loaderCanvas, true);
  holding_ = true;
  waited_ = 0;
  // The first OnFrame adds the time since this reading, so it must be fresh whenever waited_
  // starts from 0.
  lastReal_ = RealSeconds();
}

// The data store asks for the cloud copy once it runs, so isCloudData and mainCloudData must be
// final before this is called. A second call does nothing.
void GPGSManager::Release() {
  if (!holding_) return;
  holding_ = false;
  SetActive(dataHandler, true);
  for (engine::SceneObject* o : UIhandler) SetActive(o, true);
  SetActive(audioManager, true);
  SetActive(loaderCanvas, false);
}

bool GPGSManager::waitingOnService() const {
  return holding_ && !(signInView && signInView->asking()) && !promptWithoutDialog_;
}

void GPGSManager::OnFrame() {
  if (!holding_) return;
  const double now = RealSeconds();
  // lastReal_ moves on every frame but waited_ grows only while the service is awaited. Held at
  // 100, a frame at 103 adds 3, one at 120 with the dialog open adds nothing, and one at 122 after
  // it closed adds 2, so 5 seconds count.
  if (waitingOnService()) waited_ += now - lastReal_;
  lastReal_ = now;
  if (promptWithoutDialog_) {
    // No dialog to ask with: the prompt answers as cancelled, a frame later like any answer.
    promptWithoutDialog_ = false;
    // The flag is cleared before this call because AskManually, reached from it, may set it again
    // for the next frame.
    ProcessAuthentication(engine::SignInStatus::Canceled);
    return;
  }
  if (waited_ < holdLimitSeconds) return;
  engine().log().Warning(fmt::format(
      "Drovan GPGS no answer from the {} within {:g} s; going on offline, the cloud copy is offered on the next start",
      games()->ServiceName(), holdLimitSeconds));
  ++startup_;  // whatever answers later belongs to a start-up given up
  // Sign-in may have succeeded while the cloud copy was still being read. With isSignedIn cleared,
  // SaveGameToCloud returns early and this run does not upload over a copy it never saw.
  isSignedIn = false;
  isCloudData = false;
  loginAttempt = 0;
  // Closed after startup_ was raised, so an answer the dialog gives from here on is dropped by
  // StartupStep.
  if (signInView) signInView->Close();
  Release();
}

void GPGSManager::Toast(const std::string& text) {
  if (AndroidCallManager::instance) AndroidCallManager::instance->showToast(text);
}

void GPGSManager::SignIn() {
  engine::GamesServices* service = games();
  if (!service) return;
  // A player already signed in skips ProcessAuthentication, so no attempt is counted.
  if (service->IsSignedIn()) {
    isSignedIn = true;
    playerName = service->DisplayName();
    LoadSavedGamesData();
    Toast("Successfully loggedin with " + service->ServiceName());
    return;
  }
  service->SignIn(StartupStep([this](engine::SignInStatus s) { ProcessAuthentication(s); }));
}

void GPGSManager::ProcessAuthentication(engine::SignInStatus status) {
  engine::GamesServices* service = games();
  auto& log = engine().log();
  log.Info(fmt::format("Drovan GPGS logIn {}", engine::ToString(status)));
  // With attemptLimit 2 and failures throughout, the answers at loginAttempt 0 and 1 each ask
  // again, and the third releases the game without a sign-in.
  if (loginAttempt >= attemptLimit) {
    isSignedIn = false;
    Release();
    loginAttempt = 0;
    return;
  }
  if (status != engine::SignInStatus::Success) {
    log.Info(fmt::format("Drovan GPGS logInattempt {} failed {}", loginAttempt, engine::ToString(status)));
    Toast("Failed to login with " + service->ServiceName());
    AskManually();
  } else {
    isSignedIn = true;
    Toast("Successfully loggedin with " + service->ServiceName());
    playerName = service->DisplayName();
    LoadSavedGamesData();
  }
  ++loginAttempt;
}

// Without a dialog only a flag is set; OnFrame turns it into a cancelled answer. Calling
// ProcessAuthentication from here would nest it inside itself before loginAttempt is raised.
void GPGSManager::AskManually() {
  if (!signInView) {
    promptWithoutDialog_ = true;
    return;
  }
  signInView->Ask(StartupStep([this](engine::SignInStatus s) { ProcessAuthentication(s); }));
}

// Opens the saved game, then reads it. Each answer that is not dropped, failures included, leads
// to CompareDataOnSigned, because nothing else on this path releases the overlay.
std::string GPGSManager::LoadSavedGamesData() {
  auto& log = engine().log();
  log.Info("Drovan converting cloud data Failed : line 1 ");
  log.Info("Drovan converting cloud data Failed : line 2 ");
  games()->OpenSavedGame(fileName, StartupStep([this](engine::RequestStatus status, engine::SavedGameMeta meta) {
    auto& log = engine().log();
    log.Info(fmt::format("Drovan converting cloud data Failed : line 3 {}", engine::ToString(status)));
    if (status != engine::RequestStatus::Success) {
      log.Info(std::string("Drovan Loading cloud data Failed : ") + engine::ToString(status));
      CompareDataOnSigned({});  // the game goes on as for an empty cloud copy
      return;
    }
    const double total = meta.totalPlayedSeconds;
    // Wrapped again because the start-up can also be given up between the opening and the reading.
    games()->ReadSavedGame(meta, StartupStep([this, total](engine::RequestStatus status,
                                                           std::vector<std::uint8_t> bytes) {
      auto& log = engine().log();
      if (status != engine::RequestStatus::Success) {
        log.Info(std::string("Drovan converting cloud data Failed : ") + engine::ToString(status));
        CompareDataOnSigned({});
        return;
      }
      log.Info(std::string("Drovan converting cloud data success : ") + engine::ToString(status));
      // An empty copy counts as no earlier play, so uploads then carry this run's time alone.
      playedBase_ = bytes.empty() ? 0.0 : total;
      CompareDataOnSigned(std::string(bytes.begin(), bytes.end()));
    }));
  }));
  return {};
}

void GPGSManager::CompareDataOnSigned(const std::string& cloudData) {
  engine().log().Info("Drovan Got" + cloudData + "CloudData");
  isCloudData = false;
  if (!cloudData.empty()) {
    SaveParse parsed = ParseSaveText(cloudData);
    if (parsed.model) {
      mainCloudDatastrg = cloudData;
      mainCloudData = std::move(*parsed.model);
      // Raised only after the parsed model has been moved in, so HasCloudData never promises
      // records that are not there.
      isCloudData = true;
    } else {
      // Unreadable: the game goes on as for an empty cloud copy; the next save replaces it.
      engine().log().Warning("Drovan GPGS the cloud copy is unreadable (" + parsed.error + "); going on without it");
      playedBase_ = 0;
    }
  }
  Release();
}

void GPGSManager::LocalDataReady() {
  MainDataManager* store = MainDataManager::instance;
  if (!store) return;
  if (isCloudData) {
    // The cloud copy replaces the local records as a whole, nothing is merged. SaveData also
    // writes it to the local file and passes the text back to SaveGameToCloud.
    store->SaveData(mainCloudData);
  } else {
    store->isCloudNewUser = true;
    SaveGameToCloud(ToSaveText(store->mainDataModel));
  }
  // Comes after the branches because the gift depends on isCloudNewUser, which is set here only
  // when there is no cloud copy.
  store->AddFreeCoins();
}

// The played time goes with the text: with 3600 seconds in the starting copy and a session begun
// at 5, a save at 65 carries 3660. A save that has to wait keeps the time at which it was made.
void GPGSManager::SaveGameToCloud(const std::string& jsondata) {
  if (!isSignedIn || !games()) return;
  engine().log().Info("Drovan Data to be saved on Cloud " + jsondata);
  // The run's own time on top of the copy it started from: each upload counts this run once,
  // and later saves always carry a longer played time than earlier ones.
  const double played = playedBase_ + (engine().time().time - sessionStartTime);
  // One upload at a time: each carries the whole state, so while one is under way only the
  // newest save waits, and a slow server never builds a queue of stale ones.
  if (uploading_) {
    nextUpload_.emplace(jsondata, played);
    return;
  }
  Upload(jsondata, played);
}

// Works in two steps, since committing needs the metadata that opening delivers. A failed opening
// and every commit answer must reach UploadDone; otherwise uploading_ would stay true and later
// saves would only wait.
void GPGSManager::Upload(std::string json, double played) {
  uploading_ = true;
  std::vector<std::uint8_t> bytes(json.begin(), json.end());
  // Not wrapped in StartupStep: an upload belongs to the run, not to one start-up sequence.
  games()->OpenSavedGame(fileName, [this, played, bytes = std::move(bytes)](
                                       engine::RequestStatus status, engine::SavedGameMeta meta) mutable {
    if (instance != this) return;
    if (status != engine::RequestStatus::Success) {
      engine().log().Warning(std::string("Drovan GPGS Failed to open saved game: ") + engine::ToString(status));
      UploadDone();
      return;
    }
    games()->CommitSavedGame(meta, std::move(bytes), played, Description(),
                             [this](engine::RequestStatus status) {
                               if (instance != this) return;
                               if (status == engine::RequestStatus::Success)
                                 engine().log().Info("Drovan GPGS Data saved successfully!");
                               else
                                 engine().log().Warning(std::string("Drovan GPGS Failed to save data: ") +
                                                        engine::ToString(status));
                               UploadDone();
                             });
  });
}

// A failed upload is not repeated, since the next save carries the whole state anyway. A save that
// waited while the player signed out is dropped.
void GPGSManager::UploadDone() {
  uploading_ = false;
  if (!nextUpload_ || !isSignedIn || !games()) {
    nextUpload_.reset();
    return;
  }
  auto [json, played] = std::move(*nextUpload_);
  // Emptied before Upload, so that an answer arriving at once does not find the same save waiting
  // again.
  nextUpload_.reset();
  Upload(std::move(json), played);
}

void GPGSManager::SetLogInName() {
  if (logInName) logInName->text = playerName;
}

// Refused while the start-up is held, because the dialog may then be serving the start-up's own
// question.
void GPGSManager::SignInFromSettings() {
  engine::GamesServices* service = games();
  if (!service || !signInView || holding_) return;
  signInView->Ask([this, service](engine::SignInStatus status) {
    if (instance != this) return;
    engine().log().Info(fmt::format("Drovan GPGS logIn {}", engine::ToString(status)));
    if (status == engine::SignInStatus::Canceled) return;
    if (status != engine::SignInStatus::Success) {
      Toast("Failed to login with " + service->ServiceName());
      return;
    }
    // Nothing is read or uploaded at this moment; the next save is the first to go up.
    isSignedIn = true;
    playerName = service->DisplayName();
    // This run's records go up from now on; a longer cloud copy still wins on the next start.
    sessionStartTime = engine().time().time;
    // Goes together with the new start time: after signing in at 500, a save at 560 carries 60
    // seconds.
    playedBase_ = 0;
    Toast("Successfully loggedin with " + service->ServiceName());
  });
}

void GPGSManager::SignOut() {
  if (engine::GamesServices* service = games()) service->SignOut();
  isSignedIn = false;
  playerName.clear();
  engine().log().Info("Drovan GPGS signed out");
}

// An unknown name returns false and leaves out untouched.
bool GPGSManager::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  if (name == "isSignedIn") out = isSignedIn;
  else if (name == "isCloudData") out = isCloudData;
  else if (name == "loginAttempt") out = static_cast<double>(loginAttempt);
  else if (name == "holding") out = holding_;
  else if (name == "playerName") out = playerName;
  else return false;
  return true;
}

}  // namespace game
