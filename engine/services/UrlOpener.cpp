// The link check, and the xdg-open launcher that never goes through a shell.
#include "engine/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace engine {

namespace {

constexpr std::size_t kMaxUrlLength = 2048;

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

bool IsHostChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

// Checks "[user@]host[:port]": a host name or a bracketed IPv6 address, digits for a port.
bool IsValidAuthority(std::string_view authority) {
  // The last '@' ends the user part, so "a@b@host" has the host "host".
  const std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  std::string_view port;
  if (!host.empty() && host.front() == '[') {
    const std::size_t close = host.find(']');
    // A close of 1 means "[]", an empty address. For "[::1]:8080" close is 4, leaving "[::1]" as
    // the host and "8080" as the port.
    if (close == std::string_view::npos || close == 1) return false;
    for (char c : host.substr(1, close - 1)) {
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    }
    std::string_view rest = host.substr(close + 1);
    host = host.substr(0, close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      port = rest.substr(1);
    }
  } else {
    // Splits at the first colon, so a second one lands in the port and fails the digit check
    // below. An empty port, as in "host:", passes.
    const std::size_t colon = host.find(':');
    if (colon != std::string_view::npos) {
      port = host.substr(colon + 1);
      host = host.substr(0, colon);
    }
    if (host.empty()) return false;
    for (char c : host) {
      if (!IsHostChar(c)) return false;
    }
  }
  for (char c : port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  if (url.size() > kMaxUrlLength) return false;
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f) return false;  // spaces, controls, DEL and raw non-ASCII
  }
  std::string_view rest;
  if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else {
    return false;
  }
  return IsValidAuthority(rest.substr(0, rest.find_first_of("/?#")));
}

// True means that the child process started; how xdg-open ends is not looked at. An accepted link
// begins with "http" in some case, so xdg-open cannot take it for an option.
bool SystemUrlOpener::Open(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    log_.Warning("refusing to open link: " + url);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // stdout belongs to the game's own output; the opener's chatter goes to stderr.
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  // argv needs writable char pointers, so both strings are held in locals that outlast the spawn
  // call.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp searches PATH and returns the error number itself, which is why err and not errno
  // goes to strerror.
  const int err = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    log_.Error("cannot start xdg-open for " + url + ": " + std::strerror(err));
    return false;
  }
  // Reap the child whenever it ends, without making the game wait for the browser.
  std::thread([pid] {
    // Only pid is captured, by value, so this detached thread may outlive the opener. Without the
    // wait an ended child would stay a zombie; an interrupted wait is retried, any other error
    // ends the loop.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  log_.Info("opening link: " + url);
  return true;
}

bool RecordingUrlOpener::Open(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    log_.Warning("refusing to open link: " + url);
    return false;
  }
  {
    // The lock guards the list alone and is released before logging.
    std::lock_guard lock(mutex_);
    opened_.push_back(url);
  }
  log_.Info("opening link: " + url);
  return true;
}

std::vector<std::string> RecordingUrlOpener::opened() const {
  std::lock_guard lock(mutex_);
  return opened_;
}

}  // namespace engine
