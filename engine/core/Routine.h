// Timed routines: C++20 coroutines a component starts, which wait on game
// time, real time, the next frame, the end of the frame or the next physics
// step, and end with their object.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

class Component;
class SceneObject;
class Scheduler;

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, PhysicsStep, Until };

// The bookkeeping of one started routine (kept by the scheduler).
struct RoutineState {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  SceneObject* ownerObject = nullptr;
  Scheduler* scheduler = nullptr;
  std::coroutine_handle<> root;
  std::coroutine_handle<> current;
  WaitKind wait = WaitKind::None;
  double until = 0;
  std::int64_t registeredFrame = 0;
  std::uint64_t registeredPass = 0;
  std::function<bool()> predicate;
  bool running = false;
  bool done = false;
  bool stopped = false;
};

// Identifies a started routine so it can be stopped; empty when refused.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    // Game code throws nothing; an escaping exception is a programming error.
    void unhandled_exception() { std::terminate(); }
  };

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine inside another runs it to its end before going on.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  // Hands the coroutine over (the scheduler owns started routines).
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Common part of the waits: records what the routine waits for.
struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
  void Register(Routine::Handle h, WaitKind kind, double until) const;
};

// Waits this many seconds of game time (stands still while the time scale is 0).
struct WaitSeconds : WaitBase {
  explicit WaitSeconds(double s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const;
  double seconds;
};

// Waits this many seconds of real time, whatever the time scale.
struct WaitRealSeconds : WaitBase {
  explicit WaitRealSeconds(double s) : seconds(s) {}
  void await_suspend(Routine::Handle h) const;
  double seconds;
};

// Waits until the next frame's routine pass.
struct NextFrame : WaitBase {
  void await_suspend(Routine::Handle h) const { Register(h, WaitKind::NextFrame, 0); }
};

// Waits until the end of the current frame (after late hooks and rendering).
struct EndOfFrame : WaitBase {
  void await_suspend(Routine::Handle h) const { Register(h, WaitKind::EndOfFrame, 0); }
};

// Waits until after the next physics step and its contact hooks.
struct NextPhysicsStep : WaitBase {
  void await_suspend(Routine::Handle h) const { Register(h, WaitKind::PhysicsStep, 0); }
};

// Waits until a condition holds, checked once per frame.
struct WaitUntil : WaitBase {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  void await_suspend(Routine::Handle h) const;
  std::function<bool()> predicate;
};

}  // namespace engine
