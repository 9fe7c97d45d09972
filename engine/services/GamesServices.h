// The games services: sign-in and cloud saved games. Every request answers
// through its callback, later, on the main thread (DeliverCallbacks).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class SignInStatus { Success, InternalError, Canceled };
enum class RequestStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };

// The status name, e.g. "Success", "Canceled".
const char* ToString(SignInStatus status);
// The status name, e.g. "Success", "TimeoutError".
const char* ToString(RequestStatus status);

// Where the cloud copy lives: a WebDAV folder (https://..., or http:// to this machine)
// with a user and app password, or a plain folder path (user and password empty).
struct CloudCredentials {
  std::string address;
  std::string user;
  std::string password;
  bool empty() const { return address.empty(); }
};

// A saved game as opened: the copy with the longest played time.
struct SavedGameMeta {
  std::string name;
  double totalPlayedSeconds = 0.0;
  std::string description;
  std::string version;             // the stored copy that was opened; empty when there is none yet
  std::vector<std::string> seen;   // every stored copy present at the open (a commit retires them)
};

class GamesServices {
 public:
  virtual ~GamesServices() = default;

  // Whether a player is signed in now.
  virtual bool IsSignedIn() const = 0;
  // The signed-in player's name; empty when signed out.
  virtual std::string DisplayName() const = 0;
  // What the service is called on screen and in toasts, e.g. "WebDAV" or "cloud folder".
  virtual std::string ServiceName() const = 0;
  // Whether there are credentials to sign in with without asking (given, or kept from
  // the last manual sign-in).
  virtual bool CanSignInAutomatically() const = 0;
  // Signs in with the credentials given or kept, without asking the player.
  virtual void SignIn(std::function<void(SignInStatus)> done) = 0;
  // Signs in with what the player typed; on success they are kept for automatic sign-in.
  virtual void SignInManually(CloudCredentials credentials, std::function<void(SignInStatus)> done) = 0;
  // Signs out and forgets the kept credentials.
  virtual void SignOut() = 0;
  // Opens the saved game called `name`: the stored copy with the longest played time, or an
  // empty one when there is none.
  virtual void OpenSavedGame(const std::string& name,
                             std::function<void(RequestStatus, SavedGameMeta)> done) = 0;
  // Reads the bytes of an opened saved game (none for an empty one).
  virtual void ReadSavedGame(const SavedGameMeta& meta,
                             std::function<void(RequestStatus, std::vector<std::uint8_t>)> done) = 0;
  // Stores new bytes for an opened saved game with its total played time and a description.
  virtual void CommitSavedGame(const SavedGameMeta& meta, std::vector<std::uint8_t> bytes,
                               double playedSeconds, std::string description,
                               std::function<void(RequestStatus)> done) = 0;

  // Runs the callbacks of finished requests; the engine calls it once a frame on the main thread.
  virtual void DeliverCallbacks() {}
  // Requests sent and not yet answered.
  virtual int Pending() const { return 0; }
};

}  // namespace engine
