// A games service whose answers a test sets beforehand: sign-in statuses in
// order, one saved game in memory, and request statuses. Answers arrive on a
// later frame on the main thread, as from a real service; `hold` keeps them back.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/GamesServices.h"

namespace game_test {

// Each request only queues a closure in later_, and DeliverCallbacks runs the queue in request
// order. A sign-in's status is fixed when the request is made. The open, read and commit statuses
// and the saved text are looked up in s_ at delivery, so a read queued behind a successful commit
// returns the newly committed text. The closures capture `this`, so the object must stay alive and
// in place until they have run.
class ScriptedGamesServices final : public engine::GamesServices {
 public:
  struct Commit {
    std::string text;
    double playedSeconds;
  };
  struct Script {
    bool canSignInAutomatically = true;
    engine::SignInStatus automatic = engine::SignInStatus::Success;
    std::deque<engine::SignInStatus> manual;  // answers to manual sign-ins, in order
    std::optional<std::string> saved;         // the cloud copy's text; none: no saved game yet
    double savedPlayedSeconds = 0;
    engine::RequestStatus open = engine::RequestStatus::Success;
    engine::RequestStatus read = engine::RequestStatus::Success;
    engine::RequestStatus commit = engine::RequestStatus::Success;
  };

  explicit ScriptedGamesServices(Script script) : s_(std::move(script)) {}

  bool hold = false;  // answers wait until this is false again
  std::vector<Commit> commits;
  std::vector<engine::CloudCredentials> manualSignIns;

  bool IsSignedIn() const override { return signedIn_; }
  std::string DisplayName() const override { return signedIn_ ? "Rider" : ""; }
  std::string ServiceName() const override { return "WebDAV"; }
  bool CanSignInAutomatically() const override { return s_.canSignInAutomatically; }
  void SignIn(std::function<void(engine::SignInStatus)> done) override { Answer(s_.automatic, std::move(done)); }
  // Each call uses up one scripted status, in call order. Once the queue is empty, further calls
  // answer InternalError.
  void SignInManually(engine::CloudCredentials c, std::function<void(engine::SignInStatus)> done) override {
    manualSignIns.push_back(std::move(c));
    engine::SignInStatus status = engine::SignInStatus::InternalError;
    if (!s_.manual.empty()) {
      status = s_.manual.front();
      s_.manual.pop_front();
    }
    Answer(status, std::move(done));
  }
  // Takes effect at once and leaves the queue alone, so a successful sign-in still waiting there
  // signs the player in again when delivered.
  void SignOut() override { signedIn_ = false; }
  void OpenSavedGame(const std::string& name,
                     std::function<void(engine::RequestStatus, engine::SavedGameMeta)> done) override {
    // Filled in at request time: the played time of a commit still in the queue is not in it.
    engine::SavedGameMeta meta;
    meta.name = name;
    meta.totalPlayedSeconds = s_.savedPlayedSeconds;
    later_.push_back([this, meta, done] { done(s_.open, meta); });
  }
  void ReadSavedGame(const engine::SavedGameMeta&,
                     std::function<void(engine::RequestStatus, std::vector<std::uint8_t>)> done) override {
    later_.push_back([this, done] {
      // With no saved game the callback gets zero bytes, still under the scripted read status.
      const std::string text = s_.saved.value_or("");
      done(s_.read, std::vector<std::uint8_t>(text.begin(), text.end()));
    });
  }
  void CommitSavedGame(const engine::SavedGameMeta&, std::vector<std::uint8_t> bytes, double played, std::string,
                       std::function<void(engine::RequestStatus)> done) override {
    later_.push_back([this, text = std::string(bytes.begin(), bytes.end()), played, done] {
      // A failed commit changes neither the record nor the saved copy. On success both are updated
      // before `done`, so the callback already sees them.
      if (s_.commit == engine::RequestStatus::Success) {
        commits.push_back({text, played});
        s_.saved = text;
        s_.savedPlayedSeconds = played;
      }
      done(s_.commit);
    });
  }
  void DeliverCallbacks() override {
    if (hold) return;
    // Takes the queue out first, because a callback may make a new request and so push onto later_
    // during the loop. That answer then waits for the next call.
    auto now = std::move(later_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    later_.clear();
    for (auto& f : now) f();
  }
  int Pending() const override { return static_cast<int>(later_.size()); }

 private:
  void Answer(engine::SignInStatus status, std::function<void(engine::SignInStatus)> done) {
    later_.push_back([this, status, done] {
      // Set before `done`, so a callback that asks IsSignedIn gets the new state. A failed status
      // leaves an earlier sign-in standing.
      if (status == engine::SignInStatus::Success) signedIn_ = true;
      done(status);
    });
  }

  Script s_;
  bool signedIn_ = false;
  std::vector<std::function<void()>> later_;
};

}  // namespace game_test
