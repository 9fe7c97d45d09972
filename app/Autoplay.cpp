#include "app/Autoplay.h"

#include <chrono>
#include <optional>
#include <thread>

#include <fmt/format.h>

#include "app/ScriptPlayer.h"
#include "content/GameAssets.h"
#include "content/city/CityLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/Finger.h"

namespace app {
namespace {

constexpr const char* kAutopilotObject = "Autopilot";
constexpr double kStartTimeout = 120.0;  // game seconds for a ride to get going
constexpr int kMenuFinger = 15;

game::Autopilot* FindAutopilot(engine::Engine& e) {
  engine::SceneObject* o = e.Find(kAutopilotObject);
  return o ? o->GetComponent<game::Autopilot>() : nullptr;
}

std::string RideLine(int k, const game::AutopilotRide& r) {
  std::string line = fmt::format("ride {}: {} | {} -> {} | D={} limit={}s | ", k, r.city, r.source, r.destination,
                                 r.distance, r.timeLimit);
  if (!r.completed) return line + "abandoned: " + r.reason;
  return line + fmt::format("time={} obey={} disobey={} tows={} crashes={} | net={}", r.stats.time,
                            r.stats.trafficObey, r.stats.trafficDisobey, r.stats.towCount, r.stats.crash, r.net);
}

}  // namespace

void SetAutopilot(engine::Engine& engine, bool on) {
  engine::SceneObject* o = engine.Find(kAutopilotObject);
  if (!on) {
    if (o) engine.Destroy(*o);
    return;
  }
  if (o) return;
  engine::SceneObject& pilot = engine.CreateObject(kAutopilotObject);
  pilot.SurviveSceneChanges();
  pilot.AddComponent<game::Autopilot>();
}

void AddAutopilotCommand(ScriptPlayer& player, engine::Engine& engine) {
  player.AddCommand("autopilot", [&engine](const std::vector<std::string>& args, std::string& message) {
    if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) {
      message = "usage: autopilot on|off";
      return ScriptResult::BadScript;
    }
    SetAutopilot(engine, args[0] == "on");
    return ScriptResult::Pass;
  });
}

Autoplay::Autoplay(engine::Engine& engine, content::GameAssets& assets, std::function<bool()> runFrame, std::ostream& out)
    : engine_(engine), assets_(assets), runFrame_(std::move(runFrame)), out_(out) {}

bool Autoplay::Frame() {
  if (stopped_) return false;
  // A scene prepared on a worker thread needs real time; the game waits for it rather than
  // running frames meanwhile, so a run plays the same however fast the machine builds.
  if (holdFramesWhileLoading)
    while (engine_.scenes().preparing()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!runFrame_()) stopped_ = true;
  return !stopped_;
}

// A city chosen as the city selection would: its name and its stop names.
void Autoplay::SelectCity(int index) {
  const auto& cities = content::CityNames();
  const std::string& city = cities[static_cast<size_t>(index) % cities.size()];
  game::SelectedBus& sel = assets_.selectedBus;
  sel.cityName = city;
  if (const auto* names = assets_.cityStops.SourceStops(city)) sel.sourceStation = *names;
  if (const auto* names = assets_.cityStops.DestinationStops(city)) sel.destinationStation = *names;
}

// Taps a button as soon as it shows and can be reached, waiting up to `seconds` of game time.
bool Autoplay::TapWhenShown(const char* name, double seconds) {
  game::Finger finger(kMenuFinger);
  const double until = engine_.time().time + seconds;
  while (engine_.time().time < until && !stopped_) {
    if (engine::SceneObject* o = engine_.Find(name))
      if (auto at = game::TouchPoint(engine_, *o)) {
        finger.Press(engine_, *at);
        Frame();
        finger.Lift(engine_);
        Frame();
        return true;
      }
    Frame();
  }
  return false;
}

// From the start-up the city ride button; after a ride the result's ride-again button, or
// pause and restart when the last ride was given up on the road.
bool Autoplay::StartRide(int city) {
  SelectCity(city);
  if (engine_.scenes().activeScene() != "GamePlay") return TapWhenShown("cityRideButton", kStartTimeout);
  if (TapWhenShown("resultRestartButton", 0.1)) return true;
  return TapWhenShown("pauseButton", kStartTimeout) && TapWhenShown("pauseRestartButton", kStartTimeout);
}

AutoplaySummary Autoplay::Run(int rides, int firstCity) {
  SetAutopilot(engine_, true);
  Frame();
  game::Autopilot* pilot = FindAutopilot(engine_);
  AutoplaySummary sum;
  if (!pilot) return sum;
  pilot->abandonAfter = abandonAfter;
  std::optional<game::AutopilotRide> ended;
  pilot->onRideEnded = [&ended](const game::AutopilotRide& r) { ended = r; };
  const auto wallStart = std::chrono::steady_clock::now();
  const double simStart = engine_.time().time;
  for (int k = 1; k <= rides && !stopped_; ++k) {
    ended.reset();
    game::AutopilotRide ride;
    if (!StartRide(firstCity + k - 1)) {
      ride.city = assets_.selectedBus.cityName;
      ride.reason = "the ride could not be started from the screens";
    } else {
      // The autopilot gives a ride up at 3 x its limit; this only guards a ride that never starts.
      const double started = engine_.time().time;
      while (!ended && !stopped_) {
        Frame();
        if (std::string(pilot->PhaseName()) == "route" && engine_.time().time - started > kStartTimeout) break;
      }
      if (ended) ride = *ended;
      else if (stopped_) break;
      else ride.reason = "the route screen never let the ride start";
    }
    ++sum.rides;
    sum.each.push_back(ride);
    if (ride.completed) {
      ++sum.completed;
      sum.netSum += ride.net;
    }
    out_ << RideLine(k, ride) << "\n" << std::flush;
  }
  sum.simSeconds = engine_.time().time - simStart;
  sum.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double factor = sum.wallSeconds > 0 ? sum.simSeconds / sum.wallSeconds : 0.0;
  out_ << fmt::format("autoplay: {} rides, {} completed, sim {:.1f} s, wall {:.1f} s, factor {:.1f}\n", sum.rides,
                      sum.completed, sum.simSeconds, sum.wallSeconds, factor)
       << std::flush;
  pilot->onRideEnded = nullptr;
  return sum;
}

}  // namespace app
