// Runs delayed calls (keyed by method name) and routines on the engine's
// clocks. Everything here runs on the main thread inside the frame loop.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class SceneObject;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();

  // Starts a routine owned by a component; runs it at once up to its first wait.
  RoutineHandle Start(Component& owner, Routine routine);
  // Stops one routine (at its next wait if it is running right now).
  void Stop(RoutineHandle handle);
  // Stops every routine of a component, or of any component of an object.
  void StopAll(const Component* owner);
  void StopAllOfObject(const SceneObject* object);
  // Resumes routines whose wait is over: game time, real time, next frame, conditions.
  void ResumeFrameWaits();
  // Resumes routines waiting for the end of the frame.
  void ResumeEndOfFrame();
  // Resumes routines waiting for a physics step.
  void ResumePhysicsStep();
  // Number of routines still running (tests, inspector).
  size_t RoutineCount() const;

  // Schedules a delayed call; rate > 0 repeats it.
  void Invoke(Component& owner, std::string name, double delay, double rate, std::function<void()> fn);
  // Cancels the delayed calls of a component by name, or all of them.
  void Cancel(const Component* owner, std::string_view name);
  void CancelAll(const Component* owner);
  void CancelAllOfObject(const SceneObject* object);
  bool IsInvoking(const Component* owner, std::string_view name) const;
  // Runs the delayed calls that are due, in order of due time.
  void RunDueCalls();

  // Called by waits: records what the running routine waits for.
  void RegisterWait(RoutineState& state, std::coroutine_handle<> h, WaitKind kind, double until,
                    std::function<bool()> predicate = {});
  const Time& time() const { return time_; }

 private:
  struct DelayedCall {
    std::uint64_t seq;
    Component* owner;
    std::string name;
    double due;
    double rate;
    std::function<void()> fn;
    bool cancelled = false;
  };

  static constexpr std::uint32_t KindBit(WaitKind kind) { return 1u << static_cast<unsigned>(kind); }
  // Resumes the routines waiting for one of `kinds` that are ready.
  void ResumeWhere(std::uint32_t kinds, const std::function<bool(const RoutineState&)>& ready);
  // Every change of a routine's wait goes through here, so the counts stay true.
  void SetWait(RoutineState& state, WaitKind kind);
  bool AnyWaiting(std::uint32_t kinds) const;
  void Resume(RoutineState& state);
  void Finish(RoutineState& state);
  void Compact();

  const Time& time_;
  std::vector<std::unique_ptr<RoutineState>> routines_;
  std::vector<std::unique_ptr<DelayedCall>> calls_;
  std::uint64_t nextId_ = 1;
  std::uint64_t nextSeq_ = 1;
  std::uint64_t pass_ = 1;
  int depth_ = 0;
  std::array<int, static_cast<size_t>(WaitKind::Until) + 1> waiting_{};  // routines waiting, by kind
};

}  // namespace engine
