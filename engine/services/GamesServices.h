// The seam for sign-in and cloud saved games; implementations plug in per platform.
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

struct SavedGameMeta {
  std::string name;
  double totalPlayedSeconds = 0.0;
};

// Every request answers through its callback, possibly later and on the main thread.
class GamesServices {
 public:
  virtual ~GamesServices() = default;

  // Whether a player is signed in now.
  virtual bool IsSignedIn() const = 0;
  // The signed-in player's name; empty when signed out.
  virtual std::string DisplayName() const = 0;
  // Signs in; `interactive` may show the platform's sign-in screen.
  virtual void SignIn(bool interactive, std::function<void(SignInStatus)> done) = 0;
  // Opens (creating if missing) the saved game called `name`.
  virtual void OpenSavedGame(const std::string& name,
                             std::function<void(RequestStatus, SavedGameMeta)> done) = 0;
  // Reads the bytes of an opened saved game.
  virtual void ReadSavedGame(const SavedGameMeta& meta,
                             std::function<void(RequestStatus, std::vector<std::uint8_t>)> done) = 0;
  // Replaces the bytes of an opened saved game, with its play time and a description.
  virtual void CommitSavedGame(const SavedGameMeta& meta, std::vector<std::uint8_t> bytes,
                               double playedSeconds, std::string description,
                               std::function<void(RequestStatus)> done) = 0;
};

}  // namespace engine
