// The recording host: calls handled on a real second thread, as on a phone.
#include "engine/services/RecordingHost.h"

#include <stdexcept>

namespace engine {

// The callback runs on the host thread. thread_ is declared last, so mutex_ and errors_ already
// exist when it can first be called.
RecordingHost::RecordingHost()
    : thread_([this](const std::string& error) {
        std::lock_guard lock(mutex_);
        errors_.push_back(error);
      }) {}

// The lock covers only the availability check and is released before queueing. When this throws,
// nothing has been queued or recorded.
void RecordingHost::Post(HostCall call) {
  {
    std::lock_guard lock(mutex_);
    if (unavailable_) throw HostUnavailable("no host activity to post " + call.method + " to");
  }
  thread_.Post([this, call = std::move(call)] { Handle(call); });
}

// Decides under the lock, then acts without it: the responder is copied out so that it can call
// back into this host, for instance calls() or SetResponder, without deadlocking. The call is
// recorded first, so it appears in calls() even when this throws; a throw skips the responder.
void RecordingHost::Handle(const HostCall& call) {
  Responder responder;
  bool shouldThrow = false;
  {
    std::lock_guard lock(mutex_);
    calls_.push_back(call);
    shouldThrow = !throwInside_.empty() && call.method == throwInside_;
    const auto it = responders_.find(call.method);
    if (it != responders_.end()) responder = it->second;
  }
  if (shouldThrow) throw std::runtime_error("host failed inside " + call.method);
  if (responder) responder(call);
}

void RecordingHost::ShowToast(const std::string& text) {
  std::lock_guard lock(mutex_);
  toasts_.push_back(text);
}

void RecordingHost::SetUnavailable(bool unavailable) {
  std::lock_guard lock(mutex_);
  unavailable_ = unavailable;
}

void RecordingHost::SetThrowInside(std::string method) {
  std::lock_guard lock(mutex_);
  throwInside_ = std::move(method);
}

void RecordingHost::SetResponder(std::string method, Responder responder) {
  std::lock_guard lock(mutex_);
  responders_[std::move(method)] = std::move(responder);
}

std::vector<HostCall> RecordingHost::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

// Takes no lock itself, because calls() locks the non-recursive mutex and returns a copy.
std::vector<std::string> RecordingHost::described() const {
  std::vector<std::string> out;
  for (const HostCall& call : calls()) out.push_back(Describe(call));
  return out;
}

std::vector<std::string> RecordingHost::toasts() const {
  std::lock_guard lock(mutex_);
  return toasts_;
}

std::vector<std::string> RecordingHost::errors() const {
  std::lock_guard lock(mutex_);
  return errors_;
}

}  // namespace engine
