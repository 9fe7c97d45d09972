// Names of the games-services status values, for log lines.
#include "engine/services/GamesServices.h"

namespace engine {

// Turns the two status enums into fixed text, one overload each. The results are string literals,
// so the pointers stay valid for the whole run and are not to be freed.
const char* ToString(SignInStatus status) {
  switch (status) {
    case SignInStatus::Success:
      return "Success";
    case SignInStatus::InternalError:
      return "InternalError";
    case SignInStatus::Canceled:
      return "Canceled";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "Unknown";
}

const char* ToString(RequestStatus status) {
  switch (status) {
    case RequestStatus::Success:
      return "Success";
    case RequestStatus::TimeoutError:
      return "TimeoutError";
    case RequestStatus::InternalError:
      return "InternalError";
    case RequestStatus::AuthenticationError:
      return "AuthenticationError";
    case RequestStatus::BadInputError:
      return "BadInputError";
  }
  return "Unknown";
}

}  // namespace engine
