// Cloud save sync: signs the player in at start-up, holds the data store, the
// menus and the audio behind the loading overlay until the cloud copy is
// known, and uploads every save afterwards. Quiet and absent from the start-up
// when there is nothing to sign in with.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/GamesServices.h"
#include "game/data/CloudSync.h"
#include "game/data/MainDataModel.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

namespace game {

class CloudSignInView;

class GPGSManager : public engine::Component, public CloudSync {
 public:
  engine::SceneObject* dataHandler = nullptr;
  std::vector<engine::SceneObject*> UIhandler;  // the menus' roots
  engine::SceneObject* loaderCanvas = nullptr;
  engine::SceneObject* audioManager = nullptr;
  engine::Label* logInName = nullptr;
  CloudSignInView* signInView = nullptr;  // the manual sign-in dialog; none: a prompt counts as cancelled
  double sessionStartTime = 0;
  std::string fileName = "MainData";
  int loginAttempt = 0;
  int attemptLimit = 2;
  // The longest the game waits behind the overlay for the service (time at the dialog not counted).
  double holdLimitSeconds = 10.0;
  // Real seconds for that limit (the service answers in real time even when frames do not);
  // unset: the steady clock. Tests put a clock of their own here.
  static inline std::function<double()> realClock;

  static inline GPGSManager* instance = nullptr;

  bool isSignedIn = false;
  bool isCloudData = false;
  std::string localfileName = "MainData.json";
  std::string folderName = "MainData";
  std::string playerName;
  std::string mainCloudDatastrg;
  MainDataModel mainCloudData;

  void SignIn();
  void ProcessAuthentication(engine::SignInStatus status);
  // Starts reading the cloud copy; the text arrives later (always returns empty).
  std::string LoadSavedGamesData();
  // Takes the cloud copy (empty: none) and lets the game start.
  void CompareDataOnSigned(const std::string& cloudData);
  void SetLogInName();
  // From the settings screen: the sign-in dialog now; the cloud copy is offered on the next start.
  void SignInFromSettings();
  void SignOut();

  // Data store, menus and audio are held back behind the overlay.
  bool holding() const { return holding_; }
  // Held and waiting on the service (not on the player at the dialog).
  bool waitingOnService() const;

  // CloudSync
  bool HasCloudData() const override { return isCloudData; }
  const MainDataModel& CloudData() const override { return mainCloudData; }
  std::string signedInName() const override { return isSignedIn ? playerName : std::string(); }
  void LocalDataReady() override;
  void SaveGameToCloud(const std::string& jsondata) override;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;
  bool ReadProperty(std::string_view name, engine::PropertyValue& out) const override;

 private:
  engine::GamesServices* games();
  void Hold();
  void Release();
  void Toast(const std::string& text);
  void AskManually();
  double RealSeconds() const;
  void Upload(std::string json, double played);
  void UploadDone();
  // Wraps a start-up callback so it is dropped once the start-up has been given up.
  template <typename F>
  auto StartupStep(F f);

  bool active_ = false;    // there is a games service to talk to
  bool holding_ = false;
  int startup_ = 0;        // which start-up sequence callbacks belong to
  bool promptWithoutDialog_ = false;
  double waited_ = 0;
  double lastReal_ = 0;
  double playedBase_ = 0;  // total played time of the copy this run started from
  bool uploading_ = false;
  // The newest save waiting for the upload in flight; the ones it replaced need not go up.
  std::optional<std::pair<std::string, double>> nextUpload_;
};

}  // namespace game
