// Records log lines through a listener for as long as the capture lives.
#include "engine/services/LogCapture.h"

namespace engine {

// Copies each line of a log into a vector, through a listener registered at construction and
// removed at destruction. Lines arrive on whichever thread writes them, so the readers take the
// same mutex as the listener.
LogCapture::LogCapture(Log& log) : log_(log) {
  listenerId_ = log_.AddListener([this](LogLevel level, const std::string& text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, text});
  });
}

// Must come before the members go: the listener holds this object's address.
LogCapture::~LogCapture() { log_.RemoveListener(listenerId_); }

std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  int count = 0;
  for (const LogLine& line : lines_) {
    // A line counts once however often the text occurs in it.
    if (line.text.find(text) != std::string::npos) ++count;
  }
  return count;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  int count = 0;
  for (const LogLine& line : lines_) {
    if (line.level == level && line.text.find(text) != std::string::npos) ++count;
  }
  return count;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine
