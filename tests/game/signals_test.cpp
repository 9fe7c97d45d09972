// Traffic signals: the junction cycle and its lamps on the virtual clock, what the traffic
// cars at an approach are told, the red-light rule, the stop-zone rotation, the exit choice,
// and a drive through the test track's signalled crossing.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/TestTrack.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/ride/EntrySignal.h"
#include "game/traffic/CarAIController.h"
#include "game/traffic/IntersectionScript.h"
#include "game/traffic/RoadIntersectionManager.h"
#include "game/traffic/StopScript.h"
#include "game/traffic/TrafficSignalManager.h"
#include "tests/game/GameFixture.h"

namespace {

using game::CarAIController;
using game::EntrySignal;
using game::SignalStatus;
using Timeline = std::vector<std::pair<double, std::string>>;

// One frame of virtual time, so 50 steps make a second. Lights can only be seen to change on a
// frame boundary, which is why timings below are compared with a tolerance counted in steps.
constexpr double kStep = 0.02;

// The same letters serve the status strings and the lamp strings, so the two can be compared
// directly. A value outside the three cases falls through to '?', which no expected string
// contains.
char Letter(SignalStatus s) {
  switch (s) {
    case SignalStatus::GreenLight: return 'G';
    case SignalStatus::YellowLight: return 'Y';
    case SignalStatus::RedLight: return 'R';
  }
  return '?';
}

// A bare engine with hand-made objects: approaches with lamp posts, traffic cars, colliders.
class SignalScene : public ::testing::Test {
 protected:
  SignalScene() { engine.log().SetConsole(false); }

  // An approach whose post has a pole (slot 0) and red, green and yellow lamps, each its own material.
  EntrySignal& Approach(const std::string& name) {
    engine::SceneObject& volume = engine.CreateObject(name);
    auto& signal = volume.AddComponent<EntrySignal>();
    engine::SceneObject& post = engine.CreateObject("post", &volume);
    // The names are listed in slot order, the order Glowing reads back through LampMaterial. With
    // one shared material, lighting a single lamp would make all four parts glow and the lamp
    // checks would mean nothing.
    for (const char* part : {"pole", "red", "green", "yellow"}) {
      auto& r = engine.CreateObject(part, &post).AddComponent<engine::MeshRenderer>();
      r.material = std::make_shared<engine::Material>(part);
    }
    signal.signalIndicator = &post;
    return signal;
  }
  // Which lamps glow, as letters in slot order red, green, yellow ("G" for green alone).
  static std::string Glowing(const EntrySignal& s) {
    // No lamp gives an empty string and two lamps give two letters, so comparing with a single
    // letter proves both that the right lamp is lit and that the other two are dark.
    std::string out;
    if (s.LampMaterial(1)->emissive()) out += 'R';
    if (s.LampMaterial(2)->emissive()) out += 'G';
    if (s.LampMaterial(3)->emissive()) out += 'Y';
    return out;
  }
  // A traffic car; with `onChild` its tagged collider sits on a child of a body, as a car's shell does.
  engine::Collider& Car(const std::string& name, bool onChild = false, const std::string& tag = "AIVehicle") {
    engine::SceneObject& root = engine.CreateObject(name);
    root.AddComponent<CarAIController>();
    engine::SceneObject* holder = &root;
    if (onChild) {
      // Without gravity the car stays where it was put while the clock runs, which the stop-zone
      // test needs for its eight seconds of overlap.
      root.AddComponent<engine::RigidBody>().useGravity = false;
      holder = &engine.CreateObject("shell", &root);
    }
    // The tag goes on the object that carries the collider. With onChild the root, which holds the
    // controller, stays untagged, so code given the shell has to judge the tag there and find the
    // controller further up.
    holder->SetTag(tag);
    return holder->AddComponent<engine::BoxCollider>();
  }
  // Dereferences the lookup unchecked, so pass it a collider made by Car, whose root has a
  // controller.
  static CarAIController& Controller(engine::Collider& c) { return *CarAIController::Of(c); }

  engine::Engine engine;
};

// --- The cycle ------------------------------------------------------------------------------

class SignalCycleTest : public SignalScene {
 protected:
  game::TrafficSignalManager& Junction(int approaches) {
    auto& manager = engine.CreateObject("junction").AddComponent<game::TrafficSignalManager>();
    for (int i = 0; i < approaches; ++i) {
      EntrySignal& s = Approach("approach" + std::to_string(i));
      // The pole starts out glowing so that Run can notice a status change that switches off every
      // part of the post instead of just the lamps.
      s.signalIndicator->Find("pole")->GetComponent<engine::MeshRenderer>()->material->EnableKeyword("_EMISSION");
      // The order of insertion is the order in which approaches get their turn, and also the order
      // of the letters in Lights.
      manager.m_EntryPoints.push_back(&s);
    }
    return manager;
  }
  std::string Lights(const game::TrafficSignalManager& m) const {
    std::string out;
    for (const EntrySignal* s : m.m_EntryPoints) out += Letter(s->currentStatus);
    return out;
  }
  // Runs the junction from its first frame and notes every change of its lights, in seconds
  // since that frame. Checks on every frame that one approach is non-red (or the only one is)
  // and that each post lights exactly the lamp of its status, leaving the pole alone.
  Timeline Run(game::TrafficSignalManager& m, double seconds) {
    Timeline changes;
    // The first step lets the junction leave its all-green default before the clock is read. Times
    // in the result therefore count from the frame on which the first approach already has its
    // turn.
    engine.Step(kStep);
    const double start = engine.time().time;
    std::string last;
    for (int i = 0; i * kStep <= seconds; ++i) {
      const std::string now = Lights(m);
      // The empty initial value of last differs from any real reading, so the opening state is
      // recorded too, at time 0. After that an unchanged reading adds nothing.
      if (now != last) changes.emplace_back(engine.time().time - start, now);
      last = now;
      int open = 0;
      for (const EntrySignal* s : m.m_EntryPoints) {
        // Adds 1 for green or yellow and 0 for red. The sum must be exactly 1: a 0 would mean a
        // gap with every approach red, a 2 would mean two approaches open together.
        open += s->currentStatus != SignalStatus::RedLight;
        EXPECT_EQ(Glowing(*s), std::string(1, Letter(s->currentStatus))) << "at " << engine.time().time - start;
        EXPECT_TRUE(s->LampMaterial(0)->emissive()) << "the pole is never touched";
      }
      EXPECT_EQ(open, 1) << now;
      engine.Step(kStep);
    }
    return changes;
  }
  static void ExpectTimeline(const Timeline& got, const Timeline& want) {
    // A fatal assertion, because the loop indexes both lists by the expected size. It returns from
    // this helper only, not from the test that called it.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(got[i].second, want[i].second) << "change " << i;
      // One and a half steps is 0.03 s, so a change expected at 10 may be seen from 9.97 to 10.03.
      // That absorbs a frame of rounding but not two frames of drift.
      EXPECT_NEAR(got[i].first, want[i].first, kStep * 1.5) << want[i].second;
    }
  }
};

// With the default durations a turn is 10 s of green and 2 s of yellow, so three approaches repeat
// after 36 s. Running 47 s reaches the first approach's second yellow at 46 and shows that the
// cycle wraps.
TEST_F(SignalCycleTest, ThreeApproachesTakeGreenThenYellowInTurn) {
  auto& m = Junction(3);
  EXPECT_EQ(Lights(m), "GGG") << "green by default until the junction runs";
  ExpectTimeline(Run(m, 47), {{0, "GRR"},
                              {10, "YRR"},
                              {12, "RGR"},
                              {22, "RYR"},
                              {24, "RRG"},
                              {34, "RRY"},
                              {36, "GRR"},
                              {46, "YRR"}});
}

// After its yellow the next approach in turn is the same one, so it goes straight back to green
// every 12 s.
TEST_F(SignalCycleTest, ASingleApproachAlternatesGreenAndYellowAndIsNeverRed) {
  auto& m = Junction(1);
  ExpectTimeline(Run(m, 25), {{0, "G"}, {10, "Y"}, {12, "G"}, {22, "Y"}, {24, "G"}});
}

TEST_F(SignalCycleTest, TheCycleStandsStillInPauseAndFollowsItsDurations) {
  auto& m = Junction(2);
  // Durations are set before the first step, so the first green already uses them.
  m.m_GreenTime = 3;
  m.m_YellowTime = 1;
  engine.Step(kStep);
  engine.time().timeScale = 0;
  // Twenty seconds of frames is far more than the 3 s green, so a cycle that ignored the time
  // scale would have moved on by now.
  engine.Advance(20, kStep);
  EXPECT_EQ(Lights(m), "GR");
  engine.time().timeScale = 1;
  // The extra hundredth puts the reading just past the 3 s edge rather than on it. The time spent
  // paused does not count towards those 3 s.
  engine.Advance(3.01, kStep);
  EXPECT_EQ(Lights(m), "YR");
  engine.Advance(1.0, kStep);
  EXPECT_EQ(Lights(m), "RG");
  EXPECT_EQ(m.currentIndex, 1);
}

TEST_F(SignalCycleTest, LampsFollowEachStatusAndIgnoreOtherValues) {
  EntrySignal& s = Approach("approach");
  for (auto [status, lamp] : std::vector<std::pair<SignalStatus, std::string>>{
           {SignalStatus::RedLight, "R"}, {SignalStatus::YellowLight, "Y"}, {SignalStatus::GreenLight, "G"}}) {
    s.SetSignalStatus(status);
    EXPECT_EQ(Glowing(s), lamp);
  }
  // Calls the lamp step directly with a value that matches no status. Green was the last status
  // set in the loop, so its lamp has to be still lit afterwards.
  s.SetSignalPost(static_cast<SignalStatus>(7));
  EXPECT_EQ(Glowing(s), "G");
}

// --- Traffic cars at an approach ------------------------------------------------------------

using ApproachCarsTest = SignalScene;

TEST_F(ApproachCarsTest, CarsInsideHearTheLightAsItChanges) {
  EntrySignal& s = Approach("approach");
  s.SetSignalStatus(SignalStatus::RedLight);
  engine::Collider& plain = Car("car");
  engine::Collider& shell = Car("bodyCar", true);
  // The trigger callbacks are called by hand, so these tests need neither positions nor physics
  // steps.
  s.OnTriggerEnter(plain);
  s.OnTriggerEnter(shell);
  // A car that has been told nothing reads green, so red here can only have come from entering.
  EXPECT_EQ(Controller(plain).currentSignal, SignalStatus::RedLight);
  EXPECT_EQ(Controller(shell).currentSignal, SignalStatus::RedLight) << "found through the car's body";
  EXPECT_EQ(s.vehiclesInSignal.size(), 2u);

  s.SetSignalStatus(SignalStatus::GreenLight);
  EXPECT_EQ(Controller(plain).currentSignal, SignalStatus::GreenLight);
  EXPECT_EQ(Controller(shell).currentSignal, SignalStatus::GreenLight);
  s.SetSignalStatus(SignalStatus::YellowLight);
  EXPECT_EQ(Controller(shell).currentSignal, SignalStatus::YellowLight);
}

TEST_F(ApproachCarsTest, AnythingLeavingLetsTheCarsStillInsideGoEvenOnRed) {
  EntrySignal& s = Approach("approach");
  s.SetSignalStatus(SignalStatus::RedLight);
  engine::Collider& first = Car("first");
  engine::Collider& second = Car("second");
  engine::Collider& third = Car("third");
  for (engine::Collider* c : {&first, &second, &third}) s.OnTriggerEnter(*c);

  s.OnTriggerExit(first);
  EXPECT_EQ(Controller(first).currentSignal, SignalStatus::GreenLight);
  EXPECT_EQ(Controller(second).currentSignal, SignalStatus::GreenLight);
  EXPECT_EQ(Controller(third).currentSignal, SignalStatus::GreenLight);
  ASSERT_EQ(s.vehiclesInSignal.size(), 2u);
  // Removing the first car keeps the others in their order of arrival.
  EXPECT_EQ(s.vehiclesInSignal[0].get(), &Controller(second));

  // The light stays red for newcomers; then a bus leaving releases the queue too.
  s.SetSignalStatus(SignalStatus::RedLight);
  // Setting red again, although the approach was already red, still tells the cars inside. The
  // release on exit changed what the cars were told, and this takes it back.
  EXPECT_EQ(Controller(second).currentSignal, SignalStatus::RedLight);
  engine::SceneObject& bus = engine.CreateObject("busShell");
  bus.SetTag("Player_BUS");
  // The bus was never in the list, so nothing is removed and both cars stay tracked, yet its exit
  // still sends them green.
  s.OnTriggerExit(bus.AddComponent<engine::BoxCollider>());
  EXPECT_EQ(Controller(second).currentSignal, SignalStatus::GreenLight);
  EXPECT_EQ(Controller(third).currentSignal, SignalStatus::GreenLight);
  EXPECT_EQ(s.vehiclesInSignal.size(), 2u);
}

TEST_F(ApproachCarsTest, OnlyCollidersTaggedAsTrafficAreTracked) {
  EntrySignal& s = Approach("approach");
  s.SetSignalStatus(SignalStatus::RedLight);
  // This car has a controller like the others, so the tag alone is what keeps it out of the list.
  engine::Collider& untagged = Car("parked", false, "Untagged");
  s.OnTriggerEnter(untagged);
  EXPECT_TRUE(s.vehiclesInSignal.empty());
  EXPECT_EQ(Controller(untagged).currentSignal, SignalStatus::GreenLight);

  // A car removed from the scene while inside is dropped, not called.
  engine::Collider& gone = Car("gone");
  s.OnTriggerEnter(gone);
  engine.Destroy(gone.object());
  // Runs a frame after the destruction, so the status change that follows meets an entry whose car
  // no longer exists.
  engine.Step(kStep);
  s.SetSignalStatus(SignalStatus::GreenLight);
  EXPECT_TRUE(s.vehiclesInSignal.empty());
}

// --- The red-light rule ---------------------------------------------------------------------

class RedLightRuleTest : public SignalScene {
 protected:
  RedLightRuleTest() {
    EntrySignal::GetTrafficSignal.Add(this, [this](bool fine) { judged.push_back(fine ? "fine" : "obeyed"); });
  }
  // The event is static and outlives the fixture. A listener left behind would write through a
  // dangling this when a later test raises the event.
  ~RedLightRuleTest() override { EntrySignal::GetTrafficSignal.Remove(this); }
  engine::Collider& Tagged(const std::string& tag) {
    engine::SceneObject& o = engine.CreateObject("collider");
    o.SetTag(tag);
    return o.AddComponent<engine::BoxCollider>();
  }
  std::vector<std::string> judged;
};

TEST_F(RedLightRuleTest, TheLightWhenABusColliderLeavesDecides) {
  // The colliders here have no car controller, so the AIVehicle row also covers a tagged collider
  // for which no controller can be found. The Player row matters because a bus whose root were
  // judged as well would be counted twice.
  struct Case {
    const char* name;
    std::optional<SignalStatus> light;  // none: never set
    const char* tag;
    std::vector<std::string> judged;
  };
  const std::vector<Case> cases = {
      {"green", SignalStatus::GreenLight, "Player_BUS", {"obeyed"}},
      {"yellow", SignalStatus::YellowLight, "Player_BUS", {"obeyed"}},
      {"red", SignalStatus::RedLight, "Player_BUS", {"fine"}},
      {"never set", std::nullopt, "Player_BUS", {"obeyed"}},
      {"traffic car on red", SignalStatus::RedLight, "AIVehicle", {}},
      {"the bus's root on red", SignalStatus::RedLight, "Player", {}},
  };
  for (const Case& c : cases) {
    judged.clear();
    // A new approach for each case keeps an earlier light from leaking in. That matters most for
    // the row that never sets one, where the default has to count as not red.
    EntrySignal& s = Approach(c.name);
    if (c.light) s.SetSignalStatus(*c.light);
    engine::Collider& other = Tagged(c.tag);
    s.OnTriggerEnter(other);
    EXPECT_TRUE(judged.empty()) << c.name << ": entering is not judged";
    s.OnTriggerExit(other);
    EXPECT_EQ(judged, c.judged) << c.name;
  }
}

// The two passes mirror each other: in on green and out on red is fined, in on red and out on
// green is not. The light at entry plays no part.
TEST_F(RedLightRuleTest, TheLightChangingWhileTheBusIsInsideCounts) {
  EntrySignal& s = Approach("approach");
  engine::Collider& bus = Tagged("Player_BUS");
  s.SetSignalStatus(SignalStatus::GreenLight);
  s.OnTriggerEnter(bus);
  s.SetSignalStatus(SignalStatus::RedLight);
  s.OnTriggerExit(bus);
  s.OnTriggerEnter(bus);
  s.SetSignalStatus(SignalStatus::GreenLight);
  s.OnTriggerExit(bus);
  EXPECT_EQ(judged, (std::vector<std::string>{"fine", "obeyed"}));
}

// --- Stop-zone rotation and exit choice -----------------------------------------------------

class StopZoneTest : public SignalScene {
 protected:
  game::IntersectionScript& Junction(int zones) {
    // Built inactive so that the list of stops is filled before the component wakes. Activating
    // the root is what builds scripts and closes the zones, without any frame being run.
    engine::SceneObject& root = engine.CreateObject("junction", nullptr, false);
    auto& j = root.AddComponent<game::IntersectionScript>();
    for (int i = 0; i < zones; ++i) {
      engine::SceneObject& zone = engine.CreateObject("zone" + std::to_string(i), &root);
      // Starts open, so that a zone found closed after activation was closed by the junction and
      // not by its default.
      zone.AddComponent<game::StopScript>().stop = false;
      zone.AddComponent<engine::MeshRenderer>().material = std::make_shared<engine::Material>();
      j.stops.push_back(&zone);
    }
    root.SetActive(true);
    return j;
  }
  // Each zone as 'o' (open, painted green) or 'c' (closed, painted red); '?' when they disagree.
  static std::string Zones(const game::IntersectionScript& j) {
    std::string out;
    for (size_t i = 0; i < j.stops.size(); ++i) {
      const engine::Color c = j.stops[i]->GetComponent<engine::MeshRenderer>()->material->color;
      // scripts runs parallel to stops, so index i names the same zone in both.
      const bool stop = j.scripts[i]->stop;
      if (stop && c == game::IntersectionScript::kClosedColor) out += 'c';
      else if (!stop && c == game::IntersectionScript::kOpenColor) out += 'o';
      else out += '?';
    }
    return out;
  }
};

// The index starts at the first zone and moves on before opening, hence the second goes first.
// Readings fall at about 4.9 s, 5.1 s and 10.1 s after that opening, on either side of the 5 s
// turns.
TEST_F(StopZoneTest, ZonesOpenOneAtATimeStartingWithTheSecond) {
  auto& j = Junction(3);
  ASSERT_EQ(j.scripts.size(), 3u);
  EXPECT_EQ(Zones(j), "ccc") << "all closed at creation";
  engine.Step(kStep);
  EXPECT_EQ(Zones(j), "coc");
  engine.Advance(4.9, kStep);
  EXPECT_EQ(Zones(j), "coc");
  engine.Advance(0.2, kStep);
  EXPECT_EQ(Zones(j), "cco");
  engine.Advance(5.0, kStep);
  EXPECT_EQ(Zones(j), "occ") << "wraps to the first";
}

TEST_F(StopZoneTest, AZoneWithCarsInsideStaysOpenUntilEmpty) {
  auto& j = Junction(2);
  auto& volume = j.stops[1]->AddComponent<engine::BoxCollider>();
  volume.isTrigger = true;
  // The zone and the car both sit at the origin, so the car's box overlaps this volume from the
  // first step.
  volume.size = {4, 3, 8};
  engine::Collider& car = Car("car", true);
  engine.Step(kStep);
  ASSERT_EQ(Zones(j), "co");
  // Well past the 5 s turn: the zone would have closed by now had it been empty.
  engine.Advance(8, kStep);
  EXPECT_EQ(j.scripts[1]->priority, 1) << "the car inside is counted every step";
  EXPECT_EQ(Zones(j), "co");
  // Moves the car's root, and the shell with the collider follows as its child. At x = 50 it is
  // far outside the 4-wide volume.
  CarAIController::Of(car)->transform().SetPosition({50, 0, 0});
  // That is 0.14 s: the tenth of a second within which emptiness must be noticed, plus two frames
  // of slack for the physics and the switch. With two zones, the one after index 1 is index 0.
  engine.Advance(0.1 + 2 * kStep, kStep);
  EXPECT_EQ(Zones(j), "oc") << "closed within a tenth of a second of emptying, the next one opened";
}

TEST_F(StopZoneTest, ASingleZoneReopensItself) {
  auto& j = Junction(1);
  engine.Step(kStep);
  EXPECT_EQ(Zones(j), "o");
  // With one zone the turn passes back to itself, which exposes the single frame between closing
  // and the next opening. With more zones the readings are taken late enough to miss it.
  engine.Advance(5.0, kStep);
  EXPECT_EQ(Zones(j), "c") << "closed once its time is up";
  engine.Step(kStep);
  EXPECT_EQ(Zones(j), "o") << "and opened again on the next frame";
  EXPECT_EQ(j.index, 0);
}

TEST_F(SignalScene, TrafficEnteringAJunctionIsSentToARandomExit) {
  auto& junction = engine.CreateObject("junction").AddComponent<game::RoadIntersectionManager>();
  std::vector<engine::Transform*> exits;
  for (int i = 0; i < 3; ++i) exits.push_back(&engine.CreateObject("exit" + std::to_string(i)).transform());
  junction.exitWaypoints = exits;
  std::map<engine::Transform*, int> chosen;
  engine::Collider& car = Car("car", true);
  // If the three exits are equally likely, the chance that 60 draws miss one of them is about 3 ×
  // (2/3)^60, less than one in ten billion, so the test does not fail by bad luck.
  for (int i = 0; i < 60; ++i) {
    // Cleared before every entry, so an entry that assigned nothing would be counted under the
    // null key instead of repeating the previous exit.
    Controller(car).nextCheckpoint = nullptr;
    junction.OnTriggerEnter(car);
    chosen[Controller(car).nextCheckpoint]++;
  }
  EXPECT_EQ(chosen.size(), 3u) << "every exit comes up";
  EXPECT_EQ(chosen.count(nullptr), 0u);

  // It has a controller too, so a junction that ignored the tag would have given it an exit.
  engine::Collider& other = Car("bus", false, "Player_BUS");
  junction.OnTriggerEnter(other);
  EXPECT_EQ(Controller(other).nextCheckpoint, nullptr);
}

// --- A drive through the test track's crossing ----------------------------------------------

class JunctionDriveTest : public game_test::TrackFixture {
 protected:
  static constexpr int kGas = 2;

  EntrySignal& South() { return *Object("Track/junction/approach0/stopLine").GetComponent<EntrySignal>(); }
  // Drives north from short of the south approach (its stop line stands back from the crossing)
  // until the bus is clear of the crossing.
  void DriveThrough(float rideHeight) {
    PlaceBus({content::kTrackSpawnX, rideHeight, content::kTrackJunctionZ - 30});
    hub().m_AccelerationLevel->SetValue(hub().m_AccelerationLevel->maxValue);
    Press("m_Acceration", kGas);
    // The step limit turns a stuck bus into a failed assertion instead of an endless loop. The bus
    // has 44 units to cover, from 30 before the crossing's centre to 14 beyond it.
    for (int i = 0; i < 600 && busObject().transform().position().z < content::kTrackJunctionZ + 14; ++i) Steps(1);
    Release("m_Acceration", kGas);
    ASSERT_GE(busObject().transform().position().z, content::kTrackJunctionZ + 14) << "the bus did not get through";
    Press("m_Brake");
    Seconds(3);
    Release("m_Brake");
  }
  // One of the hub's ride counts, read as a script reads it.
  int Count(std::string_view name) {
    engine::PropertyValue v;
    // A failed read is reported but does not stop the function, and std::get throws if the value
    // holds something other than a double.
    EXPECT_TRUE(hub().ReadProperty(name, v)) << name;
    return static_cast<int>(std::get<double>(v));
  }
  // What each judgement saw: the south approach's light when the hub heard it.
  std::string Judged() {
    std::string out;
    // Swapping empties the record as it is read, so each call reports only the judgements since
    // the previous one.
    out.swap(judged_);
    return out;
  }

  std::string judged_;
};

TEST_F(JunctionDriveTest, OnePassIsOneJudgementAsTheBusLeavesTheStopLine) {
  LoadTrack();
  game_test::ScopedListener<void(bool)> listen(EntrySignal::GetTrafficSignal, [this](bool fine) {
    // Records F for a fine and otherwise the light's letter, so an R in the result would reveal a
    // pass on red that was not fined.
    judged_ += fine ? 'F' : Letter(South().currentStatus);
  });
  // Taken while the bus stands on its wheels, so both passes can put it back at the same height.
  const float rideHeight = busObject().transform().position().y;
  StartEngine();

  // The four posts have lamps of their own: only the south one shows green.
  int green = 0;
  for (int arm = 0; arm < 4; ++arm) {
    const auto* s = Object("Track/junction/approach" + std::to_string(arm) + "/stopLine").GetComponent<EntrySignal>();
    green += s->LampMaterial(2)->emissive();
    // Red must be lit exactly on the arms that are not south. Posts sharing materials would fail
    // here, since all four would then show the same lamps.
    EXPECT_NE(s->LampMaterial(1)->emissive(), s == &South()) << arm;
  }
  EXPECT_EQ(green, 1);

  ASSERT_EQ(South().currentStatus, SignalStatus::GreenLight);
  DriveThrough(rideHeight);
  // A single letter also shows that the bus, whatever its number of colliders, raised the event
  // once.
  EXPECT_EQ(Judged(), "G") << "one judgement for the whole bus, on green";
  EXPECT_EQ(Count("trafficAbides"), 1);
  EXPECT_EQ(Count("trafficViolations"), 0);

  while (South().currentStatus != SignalStatus::RedLight) Steps(1);
  // The wait above ends on the first step that is red, so the pass begins with nearly the whole
  // red phase ahead of it.
  DriveThrough(rideHeight);
  EXPECT_EQ(Judged(), "F");
  // Still 1 from the first pass: a fined pass adds to the violations and leaves this count alone.
  EXPECT_EQ(Count("trafficAbides"), 1);
  EXPECT_EQ(Count("trafficViolations"), 1);
  EXPECT_EQ(Object("DrivingCanvas/warningStatement").GetComponent<engine::Label>()->text,
            "Traffic Violation Fine: <color=#FF0000> 50 </color>");
}

}  // namespace
