// Host call text, and the callback queue that hands host answers to the main thread.
#include "engine/services/HostApplication.h"

#include <type_traits>

namespace engine {

namespace {

// Renders host calls as text and carries the host's calls to their handlers. DeliverCallback only
// appends a name and an argument to a queue; Dispatch later takes the queue over and runs the
// matching handlers on its own thread. One mutex guards both the handler map and the queue, and it
// is not held while a handler runs.
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    // The text a"b comes out as "a\"b", so a quote inside an argument cannot look like its end.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

std::string DescribeArg(const HostArg& arg) {
  return std::visit(
      [](const auto& value) -> std::string {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, bool>) {
          return value ? "true" : "false";
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
          return std::to_string(value);
        } else {
          return Quote(value);
        }
      },
      arg);
}

}  // namespace

std::string Describe(const HostCall& call) {
  std::string out = call.method + "(";
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    if (i > 0) out += ", ";
    out += DescribeArg(call.args[i]);
  }
  out += ")";
  return out;
}

void HostApplication::SetCallback(std::string method, Callback callback) {
  std::lock_guard lock(mutex_);
  callbacks_[std::move(method)] = std::move(callback);
}

void HostApplication::RemoveCallback(const std::string& method) {
  std::lock_guard lock(mutex_);
  callbacks_.erase(method);
}

bool HostApplication::HasCallback(const std::string& method) const {
  std::lock_guard lock(mutex_);
  return callbacks_.count(method) > 0;
}

void HostApplication::DeliverCallback(std::string method, std::string arg) {
  std::lock_guard lock(mutex_);
  queue_.emplace_back(std::move(method), std::move(arg));
}

bool HostApplication::Dispatch() {
  std::deque<std::pair<std::string, std::string>> batch;
  {
    std::lock_guard lock(mutex_);
    // The swap leaves the shared queue empty, so a handler that queues another call cannot keep
    // this loop running for ever.
    batch.swap(queue_);
  }
  bool ran = false;
  for (const auto& [method, arg] : batch) {
    // Looked up per call, so a handler removed by an earlier callback is not run.
    Callback callback;
    {
      std::lock_guard lock(mutex_);
      const auto it = callbacks_.find(method);
      if (it == callbacks_.end()) continue;
      // A copy, so a handler may replace or remove itself without destroying the function being
      // run.
      callback = it->second;
    }
    callback(arg);
    ran = true;
  }
  return ran;
}

}  // namespace engine
