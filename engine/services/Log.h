// Log lines (ordinary, warning, error) to stderr and an optional log file, with listeners.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace spdlog {
class logger;
namespace sinks {
class sink;
}
}  // namespace spdlog

namespace engine {

enum class LogLevel { Info, Warning, Error };

// How large the log file grows before it is rotated, and how many older files are kept.
struct LogRotation {
  std::size_t maxBytes = 4 * 1024 * 1024;
  std::size_t keptFiles = 3;
};

// Short lowercase name of a level: "info", "warning", "error".
const char* ToString(LogLevel level);

// One log with its own sinks; safe to write from any thread. Text is written as given,
// never treated as a format string. stdout is never touched: it carries game output.
class Log {
 public:
  using Listener = std::function<void(LogLevel, const std::string&)>;

  // A log writing to stderr, with no file yet.
  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Adds (or replaces) the log file, creating its parent folders; on failure logs an
  // error line and returns false, leaving the other sinks as they were. The file is
  // rotated: busride.log, busride.1.log ... busride.<keptFiles>.log at most.
  bool OpenFile(const std::filesystem::path& file, LogRotation rotation = {});
  // Turns the stderr sink on or off.
  void SetConsole(bool on);

  // Writes an ordinary line.
  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  // Writes a warning line.
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  // Writes an error line.
  void Error(std::string_view text) { Write(LogLevel::Error, text); }
  // Writes one line at the given level to every sink and listener, flushing the file.
  // Control characters in the text are escaped (see EscapeControls).
  void Write(LogLevel level, std::string_view text);

  // Registers a listener called for every line (on the writing thread); returns its id.
  int AddListener(Listener listener);
  // Removes a listener; once this returns it is not running and will not be called again.
  void RemoveListener(int id);

 private:
  void RebuildLogger();  // call with sinkMutex_ held

  std::mutex sinkMutex_;
  std::shared_ptr<spdlog::logger> logger_;
  std::shared_ptr<spdlog::sinks::sink> consoleSink_;
  std::shared_ptr<spdlog::sinks::sink> fileSink_;
  bool consoleOn_ = true;

  // Recursive so a listener may log or remove itself from inside its call.
  std::recursive_mutex listenerMutex_;
  std::vector<std::pair<int, std::shared_ptr<Listener>>> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace engine
