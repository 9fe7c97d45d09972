// The `inspector` script command sets the inspector up as a developer would by hand.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ScriptPlayer.h"
#include "app/desktop/inspector/Inspector.h"
#include "app/desktop/inspector/InspectorCommand.h"
#include "engine/core/Engine.h"

namespace {

using app::ScriptResult;

// Members are built in the order they are declared, and that order matters: the player takes the
// engine and the output stream, and each child object takes its parent by address.
struct InspectorCommandTest : ::testing::Test {
  engine::Engine engine;
  app::Inspector inspector;
  std::ostringstream out;
  app::ScriptPlayer player{engine, {}, out};
  int shown = -1;  // the last open (1) or close (0) asked for
  engine::SceneObject& bus = engine.CreateObject("Bus");
  engine::SceneObject& body = engine.CreateObject("Body", &bus);
  engine::SceneObject& mirror = engine.CreateObject("Mirror", &body);

  void SetUp() override {
    // The command does not open or close anything itself here; it calls this function, which
    // records the request in shown.
    app::AddInspectorCommand(player, engine, inspector, [this](bool on) { shown = on ? 1 : 0; });
  }
  // Runs a script of a single line. The inspector's state carries over from one call to the next
  // within a test.
  ScriptResult Run(const std::string& line) { return player.RunText(line + "\n", "test"); }
  app::InspectorState& state() { return inspector.state(); }
};

TEST_F(InspectorCommandTest, SetsEachPartOfTheInspector) {
  EXPECT_EQ(Run("inspector on"), ScriptResult::Pass);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Run("inspector shapes on"), ScriptResult::Pass);
  EXPECT_EQ(Run("inspector navmesh on"), ScriptResult::Pass);
  EXPECT_EQ(Run("inspector range 80"), ScriptResult::Pass);
  EXPECT_TRUE(state().lines.shapes);
  EXPECT_TRUE(state().lines.navMesh);
  EXPECT_EQ(state().lines.range, 80.0f);
  EXPECT_EQ(Run("inspector shapes off"), ScriptResult::Pass);
  EXPECT_FALSE(state().lines.shapes);

  // The filter takes the rest of the line, space included, and the bare word clears it.
  EXPECT_EQ(Run("inspector filter bus stop"), ScriptResult::Pass);
  EXPECT_STREQ(state().filter.data(), "bus stop");
  EXPECT_EQ(Run("inspector filter"), ScriptResult::Pass);
  EXPECT_STREQ(state().filter.data(), "");

  // An object can be named by its path, as here, or by its name alone, as Mirror is below.
  EXPECT_EQ(Run("inspector select Bus/Body"), ScriptResult::Pass);
  EXPECT_EQ(state().selected.get(), &body);
  // Opening an object opens the ones above it, so it shows.
  EXPECT_EQ(Run("inspector open Mirror"), ScriptResult::Pass);
  EXPECT_EQ(state().open, (app::OpenObjects{&bus, &body, &mirror}));

  EXPECT_EQ(Run("inspector off"), ScriptResult::Pass);
  EXPECT_EQ(shown, 0);
}

// The lines share one fixture with no reset between them, so the checks after the loop show that
// not one of them left a trace.
TEST_F(InspectorCommandTest, WrongUseIsABadScript) {
  for (const char* line : {"inspector", "inspector sideways", "inspector on now", "inspector shapes", "inspector shapes yes",
                           "inspector range", "inspector range -5", "inspector range far", "inspector select",
                           "inspector select Nobody", "inspector open Bus/Wheels"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Run(line), ScriptResult::BadScript);
  }
  // Still the starting value, so even "inspector on now" was refused before its valid first word
  // took effect.
  EXPECT_EQ(shown, -1);
  EXPECT_FALSE(state().lines.shapes);
  EXPECT_EQ(state().selected.get(), nullptr);
  EXPECT_TRUE(state().open.empty());
}

}  // namespace
