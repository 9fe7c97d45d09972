// The games services on cloud storage the player already has: a WebDAV share
// or a synced folder. Every network and disk step runs on one worker thread;
// every callback runs on the main thread from DeliverCallbacks.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/CloudStorage.h"
#include "engine/services/GamesServices.h"
#include "engine/services/HostThread.h"

namespace engine {

class Log;

struct CloudClientSettings {
  CloudCredentials given;                 // from the command line: automatic sign-in uses these first
  std::filesystem::path credentialsFile;  // where a manual sign-in's credentials are kept; empty: not kept
  std::function<std::unique_ptr<CloudStorage>(const CloudCredentials&, std::string&)> makeStorage =
      MakeCloudStorage;
};

class CloudSaveClient final : public GamesServices {
 public:
  CloudSaveClient(Log& log, CloudClientSettings settings);
  // Finishes the requests already sent (each bounded by its time-outs); their callbacks are dropped.
  ~CloudSaveClient() override;

  bool IsSignedIn() const override { return signedIn_; }
  std::string DisplayName() const override { return signedIn_ ? displayName_ : std::string(); }
  std::string ServiceName() const override;
  bool CanSignInAutomatically() const override { return !automatic_.empty(); }
  void SignIn(std::function<void(SignInStatus)> done) override;
  void SignInManually(CloudCredentials credentials, std::function<void(SignInStatus)> done) override;
  void SignOut() override;
  void OpenSavedGame(const std::string& name, std::function<void(RequestStatus, SavedGameMeta)> done) override;
  void ReadSavedGame(const SavedGameMeta& meta,
                     std::function<void(RequestStatus, std::vector<std::uint8_t>)> done) override;
  void CommitSavedGame(const SavedGameMeta& meta, std::vector<std::uint8_t> bytes, double playedSeconds,
                       std::string description, std::function<void(RequestStatus)> done) override;
  void DeliverCallbacks() override;
  int Pending() const override { return pending_.load(); }

  // Blocks until every request sent so far has run on the worker (tests, orderly shutdown).
  void WaitIdle() { worker_.WaitIdle(); }

 private:
  // Runs `work` on the worker; what it returns runs on the main thread.
  void Send(std::function<std::function<void()>()> work);
  void StartSignIn(CloudCredentials credentials, bool keep, std::function<void(SignInStatus)> done);

  Log& log_;
  CloudClientSettings settings_;
  // Main thread.
  CloudCredentials automatic_;
  bool signedIn_ = false;
  std::string displayName_;
  std::string serviceName_;
  // Worker thread.
  std::unique_ptr<CloudStorage> storage_;
  // Between the two.
  std::mutex readyMutex_;
  std::vector<std::function<void()>> ready_;
  std::atomic<int> pending_{0};
  HostThread worker_;  // last: it stops first, while everything its jobs use still exists
};

// "WebDAV" for a URL, "cloud folder" for a folder path.
std::string CloudServiceName(const CloudCredentials& credentials);

}  // namespace engine
