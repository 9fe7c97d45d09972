// One worker thread running posted jobs in order: the host's UI thread, modelled.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class HostThread {
 public:
  using Job = std::function<void()>;
  using ErrorHandler = std::function<void(const std::string&)>;

  // Starts the thread; `onError` gets the text of any exception escaping a job (on the
  // worker thread) and may be empty.
  explicit HostThread(ErrorHandler onError = {});
  // Runs the jobs still queued, then stops the thread.
  ~HostThread();
  HostThread(const HostThread&) = delete;
  HostThread& operator=(const HostThread&) = delete;

  // Queues a job and returns at once; jobs run one at a time in posting order.
  void Post(Job job);
  // Blocks until every job posted so far has finished. Not to be called from a job.
  void WaitIdle();

 private:
  void Run();

  ErrorHandler onError_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last, so it starts after everything it uses exists
};

}  // namespace engine
