// Log lines to stderr and a file through a private spdlog logger, plus listeners.
#include "engine/services/Log.h"

#include <algorithm>
#include <atomic>
#include <system_error>

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/services/TextEscape.h"

namespace engine {

namespace {

constexpr const char* kPattern = "[%H:%M:%S.%e] [%l] %v";

spdlog::level::level_enum ToSpdlog(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
    case LogLevel::Info:
      break;
  }
  return spdlog::level::info;
}

// Logger names only label the instance; they are never registered globally.
std::string NextLoggerName() {
  static std::atomic<int> counter{0};
  return "busride-" + std::to_string(++counter);
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Info:
      break;
  }
  return "info";
}

Log::Log() : consoleSink_(std::make_shared<spdlog::sinks::stderr_sink_mt>()) {
  std::lock_guard lock(sinkMutex_);
  RebuildLogger();
}

Log::~Log() {
  std::lock_guard lock(sinkMutex_);
  if (logger_) logger_->flush();
}

void Log::RebuildLogger() {
  std::vector<spdlog::sink_ptr> sinks;
  if (consoleOn_) sinks.push_back(consoleSink_);
  if (fileSink_) sinks.push_back(fileSink_);
  auto logger = std::make_shared<spdlog::logger>(logger_ ? logger_->name() : NextLoggerName(),
                                                 sinks.begin(), sinks.end());
  logger->set_pattern(kPattern);
  logger->set_level(spdlog::level::info);
  // Every line reaches the disk at once: after a crash the log must say what happened.
  logger->flush_on(spdlog::level::info);
  logger_ = std::move(logger);
}

bool Log::OpenFile(const std::filesystem::path& file, LogRotation rotation) {
  std::string reason;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    reason = ec.message();
  } else {
    try {
      // A full file becomes busride.1.log, the older ones move up, the oldest is dropped.
      auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
          file.string(), std::max<std::size_t>(rotation.maxBytes, 1), rotation.keptFiles, false);
      std::lock_guard lock(sinkMutex_);
      fileSink_ = std::move(sink);
      RebuildLogger();
      return true;
    } catch (const std::exception& e) {
      reason = e.what();
    }
  }
  Error("cannot open log file " + file.string() + ": " + reason);
  return false;
}

void Log::SetConsole(bool on) {
  std::lock_guard lock(sinkMutex_);
  if (consoleOn_ == on) return;
  consoleOn_ = on;
  RebuildLogger();
}

void Log::Write(LogLevel level, std::string_view raw) {
  // A line is one line: names and file contents cannot split it or reach the terminal as codes.
  std::string escaped;
  std::string_view text = raw;
  if (HasControls(raw)) {
    escaped = EscapeControls(raw);
    text = escaped;
  }
  {
    std::lock_guard lock(sinkMutex_);
    // The string_view overload logs the text as is; it is never parsed for "{}".
    logger_->log(spdlog::source_loc{}, ToSpdlog(level), spdlog::string_view_t(text.data(), text.size()));
  }
  std::lock_guard lock(listenerMutex_);
  if (listeners_.empty()) return;
  const std::string line(text);
  const auto snapshot = listeners_;
  for (const auto& entry : snapshot) (*entry.second)(level, line);
}

int Log::AddListener(Listener listener) {
  std::lock_guard lock(listenerMutex_);
  const int id = nextListenerId_++;
  listeners_.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
  return id;
}

void Log::RemoveListener(int id) {
  std::lock_guard lock(listenerMutex_);
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
