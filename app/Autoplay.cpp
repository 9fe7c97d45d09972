#include "app/Autoplay.h"

#include <chrono>
#include <optional>
#include <thread>

#include <fmt/format.h>

#include "app/CloudWait.h"
#include "app/ScriptPlayer.h"
#include "content/city/CityLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"
#include "engine/services/TextEscape.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/Finger.h"
#include "game/data/GPGSManager.h"
#include "game/data/MainDataManager.h"
#include "game/data/Store.h"
#include "game/menus/CloudSignInView.h"
#include "game/menus/BusSelectionView.h"
#include "game/menus/UIMainManager.h"
#include "game/traffic/TrafficCounts.h"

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

Autoplay::Autoplay(engine::Engine& engine, std::function<bool()> runFrame, std::ostream& out)
    : engine_(engine), runFrame_(std::move(runFrame)), out_(out) {}

bool Autoplay::Frame() {
  if (stopped_) return false;
  // A scene prepared on a worker thread needs real time; the game waits for it rather than
  // running frames meanwhile, so a run plays the same however fast the machine builds.
  if (holdFramesWhileLoading) {
    while (engine_.scenes().preparing()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    WaitForCloudAFrame(engine_);
  }
  if (!runFrame_()) stopped_ = true;
  return !stopped_;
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

// While the cloud sync holds the game: a sign-in dialog is declined, as a player without
// an account would; the service's own waits are bounded by the sync's hold limit.
bool Autoplay::PastCloudSignIn() {
  const double until = engine_.time().time + kStartTimeout;
  while (game::GPGSManager::instance && game::GPGSManager::instance->holding() && !stopped_) {
    if (engine_.time().time > until) return false;
    const game::CloudSignInView* dialog = game::GPGSManager::instance->signInView;
    if (dialog && dialog->asking()) TapWhenShown("signInCancelButton", 1.0);
    else Frame();
  }
  return !stopped_;
}

// On bus selection: the bus shown if it is owned and fit to ride, else the first such bus,
// paging with the arrows as a player would. False when no owned bus has the health to ride.
bool Autoplay::PickBus(std::string& why) {
  auto* view = game::UIMainManager::Instance ? game::UIMainManager::Instance->busSelectionView : nullptr;
  const auto* store = game::MainDataManager::instance;
  if (!view || !store) {
    why = "no bus selection screen";
    return false;
  }
  const auto& saved = store->mainDataModel.busCustomizationData;
  auto fit = [&](int i) {
    if (i < 0 || static_cast<size_t>(i) >= saved.size()) return false;
    const auto& bus = saved[static_cast<size_t>(i)];
    return bus.isPurchased && bus.maxBusHealth > 0 &&
           static_cast<float>(bus.busHealth) / static_cast<float>(bus.maxBusHealth) * 100.0f >= view->minHealthNeed;
  };
  if (fit(view->currentbus)) return true;
  int wanted = -1;
  for (int i = 0; i < static_cast<int>(saved.size()) && wanted < 0; ++i)
    if (fit(i)) wanted = i;
  if (wanted < 0) return RepairBus(why);
  return PageTo(wanted, why);
}

// Pages bus selection to bus `wanted` with the arrows.
bool Autoplay::PageTo(int wanted, std::string& why) {
  auto* view = game::UIMainManager::Instance ? game::UIMainManager::Instance->busSelectionView : nullptr;
  while (view && view->currentbus != wanted && !stopped_) {
    const int before = view->currentbus;
    if (!TapWhenShown(view->currentbus < wanted ? "nxtbusBtn" : "prebusBtn", 2.0) || view->currentbus == before) {
      why = "the arrows did not reach an owned bus";
      return false;
    }
  }
  return view != nullptr;
}

// No owned bus is fit to ride: the cheapest repair the coins cover, the way a player makes it:
// the worn bus, NEXT, REPAIR on the warning, REPAIR on the garage's repair tab, yes, and the
// notice's OKAY back to bus selection.
bool Autoplay::RepairBus(std::string& why) {
  const auto* store = game::MainDataManager::instance;
  const auto& saved = store->mainDataModel.busCustomizationData;
  int cheapest = -1;
  for (int i = 0; i < static_cast<int>(saved.size()); ++i) {
    const auto& bus = saved[static_cast<size_t>(i)];
    if (bus.isPurchased && (cheapest < 0 || game::RepairCost(bus) < game::RepairCost(saved[static_cast<size_t>(cheapest)])))
      cheapest = i;
  }
  if (cheapest < 0 || game::RepairCost(saved[static_cast<size_t>(cheapest)]) > store->mainDataModel.playerDataModel.coins) {
    why = "no owned bus has the health to ride and the coins do not cover a repair";
    return false;
  }
  if (!PageTo(cheapest, why)) return false;
  const char* taps[] = {"nextBtn", "yesButton", "repairButton", "yesButton", "yesButton"};
  for (const char* name : taps)
    if (!TapWhenShown(name, kStartTimeout)) {
      why = std::string("the repair route stopped before ") + name;
      return false;
    }
  auto* manager = game::UIMainManager::Instance;
  if (!manager || manager->currentStatename != game::UIStates::BusSelection ||
      saved[static_cast<size_t>(cheapest)].busHealth < saved[static_cast<size_t>(cheapest)].maxBusHealth) {
    why = "the repair did not bring the bus back to bus selection repaired";
    return false;
  }
  engine_.log().Info(fmt::format("autoplay: repaired bus {} in the garage", cheapest));
  return true;
}

// The whole road as a player takes it: home to the dashboard (from the result, or from the
// pause screen when the last ride was given up), PLAY, an owned bus fit to ride, NEXT, the city.
bool Autoplay::StartRide(int city, std::string& why) {
  if (engine_.scenes().activeScene() == "GamePlay") {
    const bool home = TapWhenShown("dashboardButton", 0.1) ||
                      (TapWhenShown("pauseButton", kStartTimeout) && TapWhenShown("pauseHomeButton", kStartTimeout));
    if (!home) {
      why = "could not leave the ride for the dashboard";
      return false;
    }
  }
  if (!PastCloudSignIn()) {
    why = "the game stayed behind the loading overlay";
    return false;
  }
  // A run that gave up on bus selection (nothing fit to ride) goes on from there.
  const auto* menus = game::UIMainManager::Instance;
  const bool onBusSelection = menus && menus->currentStatename == game::UIStates::BusSelection &&
                              engine_.scenes().activeScene() != "GamePlay";
  if (!onBusSelection && !TapWhenShown("playButton", kStartTimeout)) {
    why = "the dashboard's PLAY button never showed";
    return false;
  }
  if (!PickBus(why)) return false;
  if (!TapWhenShown("nextBtn", kStartTimeout)) {
    why = "bus selection's NEXT button never showed";
    return false;
  }
  const auto& cities = content::CityNames();
  const std::string button = "city" + std::to_string(static_cast<size_t>(city) % cities.size());
  if (!TapWhenShown(button.c_str(), kStartTimeout)) {
    why = "city selection's button never showed";
    return false;
  }
  return true;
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
  const game::TrafficCounts trafficBefore = game::TrafficCounts::totals();
  const auto wallStart = std::chrono::steady_clock::now();
  const double simStart = engine_.time().time;
  for (int k = 1; k <= rides && !stopped_; ++k) {
    ended.reset();
    game::AutopilotRide ride;
    std::string why;
    if (!StartRide(firstCity + k - 1, why)) {
      ride.city = content::CityNames()[static_cast<size_t>(firstCity + k - 1) % content::CityNames().size()];
      ride.reason = why;
      out_ << engine::EscapeControls(RideLine(k, ride)) << "\n" << std::flush;
      ++sum.rides;
      sum.each.push_back(ride);
      break;  // the menus will not let a ride start: later rides would fare no better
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
    out_ << engine::EscapeControls(RideLine(k, ride)) << "\n" << std::flush;
  }
  // Home after the last result too, as after every other.
  if (engine_.scenes().activeScene() == "GamePlay" && TapWhenShown("dashboardButton", 1.0))
    for (int i = 0; i < 120 && !engine_.Find("DashboardView"); ++i) Frame();
  sum.simSeconds = engine_.time().time - simStart;
  sum.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double factor = sum.wallSeconds > 0 ? sum.simSeconds / sum.wallSeconds : 0.0;
  out_ << fmt::format("autoplay: {} rides, {} completed, sim {:.1f} s, wall {:.1f} s, factor {:.1f}\n", sum.rides,
                      sum.completed, sum.simSeconds, sum.wallSeconds, factor)
       << std::flush;
  const game::TrafficCounts& traffic = game::TrafficCounts::totals();
  sum.trafficCars = trafficCars;
  sum.spawned = traffic.spawned - trafficBefore.spawned;
  sum.returned = traffic.returned - trafficBefore.returned;
  sum.flipped = traffic.flipped - trafficBefore.flipped;
  sum.busCarCrashes = traffic.busCarCrashes - trafficBefore.busCarCrashes;
  out_ << fmt::format("traffic: cars {}, spawned {}, returned {}, flipped {}, bus-car crashes {}\n", sum.trafficCars,
                      sum.spawned, sum.returned, sum.flipped, sum.busCarCrashes)
       << std::flush;
  pilot->onRideEnded = nullptr;
  return sum;
}

}  // namespace app
