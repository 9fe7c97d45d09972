// A host application for tests: records the calls it gets on its own host thread.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/HostApplication.h"
#include "engine/services/HostThread.h"

namespace engine {

class RecordingHost : public HostApplication {
 public:
  using Responder = std::function<void(const HostCall&)>;

  RecordingHost();
  // Throws HostUnavailable when set unavailable; else records `call` on the host thread,
  // then runs its responder there (or throws there, if told to).
  void Post(HostCall call) override;
  // Records the toast at once.
  void ShowToast(const std::string& text) override;

  // While true, Post throws HostUnavailable as if no host activity existed.
  void SetUnavailable(bool unavailable);
  // Makes jobs for `method` throw on the host thread, after recording (empty: none).
  void SetThrowInside(std::string method);
  // Runs `responder` on the host thread for each call of `method`, e.g. to DeliverCallback.
  void SetResponder(std::string method, Responder responder);
  // Blocks until every posted call has been handled.
  void WaitIdle() { thread_.WaitIdle(); }

  // The calls handled so far, in order.
  std::vector<HostCall> calls() const;
  // The calls handled so far as text (see Describe).
  std::vector<std::string> described() const;
  // The toasts shown so far.
  std::vector<std::string> toasts() const;
  // The exception texts the host thread caught.
  std::vector<std::string> errors() const;

 private:
  void Handle(const HostCall& call);

  mutable std::mutex mutex_;
  bool unavailable_ = false;
  std::string throwInside_;
  std::map<std::string, Responder, std::less<>> responders_;
  std::vector<HostCall> calls_;
  std::vector<std::string> toasts_;
  std::vector<std::string> errors_;
  HostThread thread_;  // last: destroyed first, so queued jobs finish while the rest lives
};

}  // namespace engine
