/*
 * Runs routines and delayed calls against the game clock. A routine runs until it awaits
 * something; the wait records itself through RegisterWait, and a later pass for that kind resumes
 * it once its condition holds. Delayed calls sit in their own list and run from RunDueCalls. Game
 * code may stop or cancel entries while a list is being walked, so entries are marked first, and
 * Compact erases them once depth_ is back to zero.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

Scheduler::~Scheduler() {
  for (auto& r : routines_)
    if (r->root) r->root.destroy();
}

// The routine runs at once up to its first wait, before Start returns. The handle may therefore
// name a routine that has already ended, and stopping it then does nothing.
RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto owned = std::make_unique<RoutineState>();
  RoutineState& state = *owned;
  state.id = nextId_++;
  state.owner = &owner;
  state.ownerObject = &owner.object();
  state.scheduler = this;
  state.root = h;
  state.current = h;
  h.promise().state = &state;
  const std::uint64_t id = state.id;
  routines_.push_back(std::move(owned));
  Resume(state);  // may finish and free the state
  return {id};
}

void Scheduler::RegisterWait(RoutineState& state, std::coroutine_handle<> h, WaitKind kind, double until,
                             std::function<bool()> predicate) {
  // The handle is that of the innermost coroutine, so a wait in a nested routine continues there
  // and not at the root.
  state.current = h;
  SetWait(state, kind);
  state.until = until;
  state.registeredFrame = time_.frameCount;
  state.registeredPass = pass_;
  state.predicate = std::move(predicate);
}

void Scheduler::Resume(RoutineState& state) {
  if (state.done || state.stopped || !state.current) return;
  ++depth_;
  // While this is set, the stop methods only mark the routine, because a coroutine must not be
  // destroyed while it executes; the Finish below does it once control is back.
  state.running = true;
  // Cleared first so that the check below can tell whether the routine registered a new wait.
  SetWait(state, WaitKind::None);
  state.current.resume();
  state.running = false;
  --depth_;
  // A routine that returned without waiting for anything has ended.
  if (!state.done && state.wait == WaitKind::None) state.done = true;
  // Finish may free the state, so nothing may use it after this.
  if (state.done || state.stopped) Finish(state);
}

// Keeps the count per kind in step with the states, which AnyWaiting relies on; changes to wait
// must go through here.
void Scheduler::SetWait(RoutineState& state, WaitKind kind) {
  if (state.wait != WaitKind::None) --waiting_[static_cast<size_t>(state.wait)];
  if (kind != WaitKind::None) ++waiting_[static_cast<size_t>(kind)];
  state.wait = kind;
}

bool Scheduler::AnyWaiting(std::uint32_t kinds) const {
  for (size_t k = 0; k < waiting_.size(); ++k)
    if ((kinds & KindBit(static_cast<WaitKind>(k))) && waiting_[k] > 0) return true;
  return false;
}

void Scheduler::Finish(RoutineState& state) {
  state.done = true;
  SetWait(state, WaitKind::None);
  if (state.root) {
    auto root = state.root;
    // Cleared because the state can outlive its coroutine until Compact runs, and the scheduler's
    // destructor would otherwise destroy the frame twice.
    state.root = nullptr;
    state.current = nullptr;
    root.destroy();
  }
  Compact();
}

void Scheduler::Compact() {
  // Nested calls leave erasing to the outermost one, since callers further up still hold pointers
  // to entries.
  if (depth_ > 0) return;
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->done; }),
                  routines_.end());
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const auto& c) { return c->cancelled; }),
               calls_.end());
}

void Scheduler::Stop(RoutineHandle handle) {
  for (auto& r : routines_) {
    if (r->id != handle.id || r->done) continue;
    r->stopped = true;
    // Finish may erase the entry and shift the list, so the loop must not go on after it.
    if (!r->running) Finish(*r);
    return;
  }
}

void Scheduler::StopAll(const Component* owner) {
  // Raising the depth keeps Finish from erasing entries under this loop; the Compact at the end
  // catches up.
  ++depth_;
  for (auto& r : routines_) {
    if (r->owner != owner || r->done) continue;
    r->stopped = true;
    if (!r->running) Finish(*r);
  }
  --depth_;
  Compact();
}

void Scheduler::StopAllOfObject(const SceneObject* object) {
  ++depth_;
  for (auto& r : routines_) {
    if (r->ownerObject != object || r->done) continue;
    r->stopped = true;
    if (!r->running) Finish(*r);
  }
  --depth_;
  Compact();
}

void Scheduler::ResumeWhere(std::uint32_t kinds, const std::function<bool(const RoutineState&)>& ready) {
  // Counted even when nobody waits. A wait registered after pass 7 carries 7 and can resume in
  // pass 8; one registered during pass 8 carries 8 and is left for a later pass.
  ++pass_;
  // Most passes find nobody waiting for their kinds (physics steps run 50 times a second).
  if (!AnyWaiting(kinds)) return;
  ++depth_;
  // Only routines waiting for these kinds can be resumed: a routine's wait changes only when it runs.
  std::vector<RoutineState*> snapshot;
  for (auto& r : routines_)
    if (kinds & KindBit(r->wait)) snapshot.push_back(r.get());
  for (RoutineState* r : snapshot) {
    // Checked again because a routine resumed earlier in this loop may have stopped this one.
    if (r->done || r->stopped || r->running || r->wait == WaitKind::None) continue;
    if (r->registeredPass >= pass_) continue;  // started waiting during this pass
    if (r->ownerObject->IsDestroyed()) continue;  // ends with the object at the end of the frame
    if (ready(*r)) Resume(*r);
  }
  --depth_;
  Compact();
}

void Scheduler::ResumeFrameWaits() {
  const std::int64_t frame = time_.frameCount;
  const std::uint32_t kinds = KindBit(WaitKind::GameSeconds) | KindBit(WaitKind::RealSeconds) |
                              KindBit(WaitKind::NextFrame) | KindBit(WaitKind::Until);
  ResumeWhere(kinds, [&](const RoutineState& r) {
    // Even a wait of 0 seconds begun in frame 8 resumes in frame 9 at the earliest.
    if (r.registeredFrame >= frame) return false;  // every wait lasts at least until the next frame
    switch (r.wait) {
      case WaitKind::GameSeconds: return time_.time >= r.until;
      case WaitKind::RealSeconds: return time_.realtimeSinceStartup >= r.until;
      case WaitKind::NextFrame: return true;
      case WaitKind::Until: return !r.predicate || r.predicate();
      default: return false;
    }
  });
}

void Scheduler::ResumeEndOfFrame() {
  ResumeWhere(KindBit(WaitKind::EndOfFrame), [](const RoutineState&) { return true; });
}

void Scheduler::ResumePhysicsStep() {
  ResumeWhere(KindBit(WaitKind::PhysicsStep), [](const RoutineState&) { return true; });
}

size_t Scheduler::RoutineCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->done; }));
}

void Scheduler::Invoke(Component& owner, std::string name, double delay, double rate, std::function<void()> fn) {
  auto call = std::make_unique<DelayedCall>();
  call->seq = nextSeq_++;
  call->owner = &owner;
  call->name = std::move(name);
  // A negative delay counts as zero, and the call still waits for RunDueCalls.
  call->due = time_.time + std::max(0.0, delay);
  call->rate = rate;
  call->fn = std::move(fn);
  calls_.push_back(std::move(call));
}

void Scheduler::Cancel(const Component* owner, std::string_view name) {
  for (auto& c : calls_)
    if (c->owner == owner && c->name == name) c->cancelled = true;
  Compact();
}

void Scheduler::CancelAll(const Component* owner) {
  for (auto& c : calls_)
    if (c->owner == owner) c->cancelled = true;
  Compact();
}

void Scheduler::CancelAllOfObject(const SceneObject* object) {
  // Reads the owner of each entry, cancelled ones included, so those components must still exist.
  for (auto& c : calls_)
    if (&c->owner->object() == object) c->cancelled = true;
  Compact();
}

bool Scheduler::IsInvoking(const Component* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const auto& c) { return !c->cancelled && c->owner == owner && c->name == name; });
}

void Scheduler::RunDueCalls() {
  // Collected up front, so calls added by the functions below wait for the next run.
  std::vector<DelayedCall*> due;
  for (auto& c : calls_)
    if (!c->cancelled && c->due <= time_.time) due.push_back(c.get());
  // Calls due at the same time run in the order they were added.
  std::sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->due != b->due ? a->due < b->due : a->seq < b->seq; });
  ++depth_;
  for (DelayedCall* c : due) {
    if (c->cancelled || c->owner->object().IsDestroyed()) continue;
    std::function<void()> fn = c->fn;
    if (c->rate > 0) {
      // Counting from the due time avoids drift: due 1.0 at rate 0.5, run at 1.2, is next due at
      // 1.5. A late call runs once per pass until it has caught up.
      c->due += c->rate;
    } else {
      // Marked before the function runs, so it can invoke the same name again without cancelling
      // the new call.
      c->cancelled = true;
    }
    fn();
  }
  --depth_;
  Compact();
}

}  // namespace engine
