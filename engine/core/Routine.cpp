/*
 * Links coroutines into chains and parks them with the scheduler. Awaiting a routine starts the
 * child and records the parent as its continuation; when the child ends, control passes straight
 * back. One RoutineState serves the whole chain and tells the scheduler which coroutine to resume
 * next.
 */
#include "engine/core/Routine.h"

#include "engine/core/Scheduler.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.state) p.state->current = p.continuation;
    return p.continuation;
  }
  // Without a continuation this is the outermost routine, so the whole chain has ended.
  if (p.state) p.state->done = true;
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  // The child takes over the parent's state, so waits inside it register for the same started
  // routine.
  child.state = parent.promise().state;
  child.continuation = parent;
  if (child.state) child.state->current = handle_;
  return handle_;
}

void WaitBase::Register(Routine::Handle h, WaitKind kind, double until) const {
  RoutineState* state = h.promise().state;
  if (state) state->scheduler->RegisterWait(*state, h, kind, until);
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  RoutineState* state = h.promise().state;
  // The deadline is absolute: 2 seconds awaited at time 10 gives 12.
  if (state) Register(h, WaitKind::GameSeconds, state->scheduler->time().time + seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  RoutineState* state = h.promise().state;
  if (state) Register(h, WaitKind::RealSeconds, state->scheduler->time().realtimeSinceStartup + seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  RoutineState* state = h.promise().state;
  if (state) state->scheduler->RegisterWait(*state, h, WaitKind::Until, 0, predicate);
}

}  // namespace engine
