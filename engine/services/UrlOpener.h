// Opening web links in the user's browser, with a strict check of what may be opened.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Log.h"

namespace engine {

// True only for an http:// or https:// link (scheme in any case) with a non-empty host,
// printable ASCII without spaces or control characters, at most 2048 characters long.
bool IsOpenableUrl(std::string_view url);

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Asks for `url` to be opened; false if it was refused or could not be started.
  virtual bool Open(const std::string& url) = 0;
};

// Desktop: hands the link to xdg-open (no shell involved) and does not wait for it.
class SystemUrlOpener : public UrlOpener {
 public:
  // `log` must outlive the opener.
  explicit SystemUrlOpener(Log& log) : log_(log) {}
  // Refuses links that are not openable (warning logged), else starts xdg-open.
  bool Open(const std::string& url) override;

 private:
  Log& log_;
};

// Headless and tests: checks like the desktop opener and records what it accepted.
class RecordingUrlOpener : public UrlOpener {
 public:
  // `log` must outlive the opener.
  explicit RecordingUrlOpener(Log& log) : log_(log) {}
  // Records and logs an openable link; refuses others with a warning.
  bool Open(const std::string& url) override;
  // The links accepted so far, in order.
  std::vector<std::string> opened() const;

 private:
  Log& log_;
  mutable std::mutex mutex_;
  std::vector<std::string> opened_;
};

}  // namespace engine
