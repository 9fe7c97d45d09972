// The taxi's route search over the checkpoints' successors, following the
// route, and the round of fares.
#include "game/traffic/TaxiScript.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/traffic/CarAIController.h"
#include "game/traffic/CheckpointScript.h"
#include "game/traffic/TrafficRandom.h"

namespace game {
namespace {

// Checkpoints one routine follows before it yields to the next frame, so a long road does not
// stall a frame.
constexpr int kWalkStepsPerFrame = 100;

// Null for a null checkpoint or one without a CheckpointScript; Follow treats that like an empty
// list, as a dead end.
const std::vector<engine::Transform*>* SuccessorsOf(const engine::Transform* checkpoint) {
  const auto* c = checkpoint ? checkpoint->object().GetComponent<CheckpointScript>() : nullptr;
  return c ? &c->nextCheckpoints : nullptr;
}

bool OnRoute(const std::vector<engine::Transform*>& route, const engine::Transform* c) {
  return std::find(route.begin(), route.end(), c) != route.end();
}

}  // namespace

// Wrong settings only bring warnings; the round of fares starts regardless, given a controller and
// at least one fare.
void TaxiScript::OnFirstFrame() {
  auto* car = GetComponent<CarAIController>();
  engine::Log& log = engine().log();
  if (car && !car->taxiMode)
    log.Warning("Make sure to turn on the taxi mode form CarAIController in order for the car to follow the path.");
  if (car && !car->isCarControlledByAI)
    log.Warning(
        "Make sure to turn on the isCarControlledByAI form CarAIController in order for the car to follow the path.");
  if (car && !car->CheckPointSearch)
    log.Warning(
        "Make sure to turn on the CheckPointSearch form CarAIController in order for the car to follow the path.");
  if (car && !fares.empty()) StartRoutine(Fares());
}

// Starts a search that may go on after the return. Until walking_ is back at 0, bestRoute holds
// only the best route so far, and may be empty.
void TaxiScript::ComputeRoute() {
  ++search_;  // routines of an earlier search end at their next look
  // Routines of an earlier search do not take themselves off the count, so it can restart from
  // zero.
  walking_ = 0;
  bestRoute.clear();
  reached_.clear();
  if (!startCheckpoint || !endCheckpoint) {
    engine().log().Warning("Taxi " + object().name() + ": no start or end checkpoint to search a route between");
    return;
  }
  // A route of one checkpoint; Fares asks for more than one and passes it over.
  if (startCheckpoint == endCheckpoint) {
    bestRoute = {startCheckpoint};
    return;
  }
  // The start counts as reached at length 1, so a road looping back to it is dropped.
  reached_[startCheckpoint] = 1;
  Branch({startCheckpoint}, search_, false);
}

// A route reaching a checkpoint no sooner than another route did cannot make the shortest
// one: dropping it keeps the search from trying every path of the city (and ends walks
// round a loop of checkpoints).
bool TaxiScript::Shorter(const engine::Transform* checkpoint, std::size_t length) {
  // Keeps the shortest length seen per checkpoint: after 5, a route arriving with 7 or 5 is
  // dropped, while one with 4 goes on and lowers the record.
  auto [it, fresh] = reached_.try_emplace(checkpoint, length);
  if (fresh) return true;
  if (it->second <= length) return false;
  it->second = length;
  return true;
}

void TaxiScript::Found(const std::vector<engine::Transform*>& route) {
  // Only a strictly shorter route replaces the best, so of two equal ones the first found stays.
  if (bestRoute.empty() || bestRoute.size() > route.size()) bestRoute = route;
}

// The route is taken by value, so the routine owns its copy while it is suspended.
engine::Routine TaxiScript::Walk(std::vector<engine::Transform*> route, unsigned search, bool nextFrame) {
  if (nextFrame) co_await engine::NextFrame();
  if (search != search_) co_return;
  co_await Follow(std::move(route), search);
  // Only a walk of the current search takes itself off; for an older one the count was already
  // reset.
  if (search == search_) --walking_;
}

void TaxiScript::Branch(std::vector<engine::Transform*> route, unsigned search, bool nextFrame) {
  // Counted before the start, so the count covers the routine when its first code runs; a failed
  // start is taken off again.
  ++walking_;
  if (!StartRoutine(Walk(std::move(route), search, nextFrame))) --walking_;
}

// Follows single successors in place, so only a fork costs new routines.
engine::Routine TaxiScript::Follow(std::vector<engine::Transform*> route, unsigned search) {
  int steps = 0;
  for (;;) {
    if (search != search_) co_return;
    // The end is still at least one checkpoint away: 6 here against a best of 6 could give 7 at
    // the least.
    if (!bestRoute.empty() && route.size() >= bestRoute.size()) co_return;  // cannot beat it
    const auto* next = SuccessorsOf(route.back());
    if (!next || next->empty()) co_return;  // dead end
    if (next->size() > 1) break;
    engine::Transform* c = next->front();
    route.push_back(c);
    // Tested before Shorter, so the end gets no entry in reached_; Found compares the complete
    // routes instead.
    if (c == endCheckpoint) {
      Found(route);
      co_return;
    }
    if (!Shorter(c, route.size())) co_return;
    // After the wait the loop's first check notices a newer search.
    if (++steps % kWalkStepsPerFrame == 0) co_await engine::NextFrame();
  }
  // One routine per successor not yet on the route, each from the next frame.
  for (engine::Transform* c : *SuccessorsOf(route.back())) {
    if (!c || OnRoute(route, c)) continue;
    std::vector<engine::Transform*> branch = route;
    branch.push_back(c);
    if (c == endCheckpoint) {
      Found(branch);
      continue;
    }
    // Branches are counted here, before Walk takes this routine off, so walking_ cannot touch 0
    // while branches are pending.
    if (Shorter(c, branch.size())) Branch(std::move(branch), search, true);
  }
}

// Sends the car on from the checkpoint it reached. On a route of 4, index 1 leads to index 2,
// index 3 is the end, and a checkpoint off the route leads to index 0. Without a route it returns
// false and leaves the car alone.
bool TaxiScript::Reached(const engine::Transform& checkpoint, CarAIController& car) {
  if (bestRoute.empty()) return false;
  const auto it = std::find(bestRoute.begin(), bestRoute.end(), &checkpoint);
  // Not on the route counts as before its first checkpoint.
  const std::ptrdiff_t at = it == bestRoute.end() ? -1 : it - bestRoute.begin();
  if (at == static_cast<std::ptrdiff_t>(bestRoute.size()) - 1) {
    // Zero is not remembered, so reaching the end again cannot wipe the limit that Fares gives
    // back.
    if (car.speedLimit > 0) cruiseLimit_ = car.speedLimit;
    car.speedLimit = 0;  // the end: it stops here
    arrived_ = true;
  } else {
    car.nextCheckpoint = bestRoute[static_cast<size_t>(at + 1)];
  }
  return true;
}

engine::Transform* TaxiScript::NextFare(const engine::Transform* from) {
  std::vector<engine::Transform*> others;
  for (engine::Transform* f : fares)
    if (f && f != from) others.push_back(f);
  // Also the case when the only fare is the place the taxi is at.
  if (others.empty()) return nullptr;
  return others[static_cast<size_t>(TrafficRandom(engine()).Range(0, static_cast<int>(others.size())))];
}

engine::Routine TaxiScript::Fares() {
  auto* car = GetComponent<CarAIController>();
  // Unless the scene sets a start, the first search begins at the checkpoint the car is already
  // heading for.
  if (!startCheckpoint) startCheckpoint = car->nextCheckpoint;
  if (!endCheckpoint) endCheckpoint = NextFare(startCheckpoint);
  ComputeRoute();
  for (;;) {
    // Reached sets this at the route's end, but the car is still rolling then, so the wait also
    // asks for a speed of 0.
    arrived_ = false;
    while (!arrived_ || car->kmh > 0) co_await engine::WaitSeconds(0.5);
    ++trips_;
    engine().log().Info(fmt::format("Taxi {} set down a fare at {}", object().name(), endCheckpoint->object().name()));
    co_await engine::WaitSeconds(dropOffSeconds);
    // The next fare, from where this one got out; an unreachable one is passed over.
    for (;;) {
      startCheckpoint = endCheckpoint;
      endCheckpoint = NextFare(startCheckpoint);
      ComputeRoute();
      while (Searching()) co_await engine::NextFrame();
      // At least a start and one more checkpoint are needed, as index 1 is read below.
      if (bestRoute.size() > 1) break;
      co_await engine::WaitSeconds(1);
    }
    engine().log().Info(fmt::format("Taxi {} takes a fare to {}, {} checkpoints", object().name(),
                                    endCheckpoint->object().name(), bestRoute.size()));
    // Index 0 is the checkpoint the taxi stands at, so it heads for the one after.
    car->nextCheckpoint = bestRoute[1];
    // Undoes the zero limit set on arrival, which lets the taxi drive off.
    car->speedLimit = cruiseLimit_;
  }
}

bool TaxiScript::ReadProperty(std::string_view name, engine::PropertyValue& out) const {
  // The route's length in checkpoints, 0 while none is found.
  if (name == "bestRoute") out = static_cast<double>(bestRoute.size());
  else if (name == "trips") out = static_cast<double>(trips_);
  else if (name == "searching") out = Searching();
  else return false;
  return true;
}

}  // namespace game
