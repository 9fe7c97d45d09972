// Records the lines written to a Log while alive (tests, the in-game inspector).
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Log.h"

namespace engine {

struct LogLine {
  LogLevel level;
  std::string text;
};

class LogCapture {
 public:
  // Starts recording every line written to `log`; `log` must outlive the capture.
  explicit LogCapture(Log& log);
  // Stops recording.
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // A copy of the lines recorded so far, in the order written.
  std::vector<LogLine> lines() const;
  // Whether any recorded line contains `text`.
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  // Whether any recorded line of `level` contains `text`.
  bool Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
  // How many recorded lines contain `text`.
  int Count(std::string_view text) const;
  // How many recorded lines of `level` contain `text`.
  int Count(LogLevel level, std::string_view text) const;
  // Forgets the lines recorded so far.
  void Clear();

 private:
  Log& log_;
  int listenerId_ = 0;
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

}  // namespace engine
