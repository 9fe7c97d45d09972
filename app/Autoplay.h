// Attract mode and the autopilot's proving ground: rides played back to back
// by the autopilot, cycling through the cities, one line per ride and a
// summary of how fast the simulation ran.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/autopilot/Autopilot.h"

namespace engine {
class Engine;
}

namespace app {

struct AutoplaySummary {
  int rides = 0;
  int completed = 0;
  long long netSum = 0;      // coins the completed rides paid, together
  double simSeconds = 0;     // game time played
  double wallSeconds = 0;    // real time it took
  std::vector<game::AutopilotRide> each;  // every ride, in order
  // The traffic over the run: cars kept around the bus, and what the spawner and the cars did.
  int trafficCars = 0;
  int spawned = 0;
  int returned = 0;
  int flipped = 0;
  int busCarCrashes = 0;
};

class Autoplay {
 public:
  // runFrame advances one frame and says whether to go on (false: the window was closed).
  Autoplay(engine::Engine& engine, std::function<bool()> runFrame, std::ostream& out);

  // Plays `rides` rides from wherever the game stands (the start-up or a ride) and prints them;
  // the first goes to city `firstCity` of the city list, the next ones to the cities after it.
  AutoplaySummary Run(int rides, int firstCity = 0);

  // A ride not parked within this many times its time limit is given up.
  double abandonAfter = 3.0;
  // Cars the ride scene's spawner keeps around the bus, for the summary's traffic line.
  int trafficCars = 0;
  // Headless runs hold frames while a scene is prepared, so they replay exactly; a window
  // keeps drawing its loading bar instead.
  bool holdFramesWhileLoading = true;

 private:
  bool StartRide(int city, std::string& why);
  bool PickBus(std::string& why);
  bool PastCloudSignIn();
  bool PageTo(int bus, std::string& why);
  bool RepairBus(std::string& why);
  bool TapWhenShown(const char* name, double seconds);
  bool Frame();

  engine::Engine& engine_;
  std::function<bool()> runFrame_;
  bool stopped_ = false;
  std::ostream& out_;
};

class ScriptPlayer;

// Turns the autopilot on or off for whatever the player does next (a survivor object).
void SetAutopilot(engine::Engine& engine, bool on);
// Gives scripts the command `autopilot on|off`.
void AddAutopilotCommand(ScriptPlayer& player, engine::Engine& engine);

}  // namespace app
