// The script command `fastforward`: game time runs as with `wait`, but only
// the last frame is drawn; without an undrawn frame (headless) every frame is
// an ordinary one.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptPlayer.h"
#include "engine/core/Engine.h"

namespace {

struct Counts {
  int drawn = 0;
  int undrawn = 0;
  double gameSeconds = 0;
  app::ScriptResult result = app::ScriptResult::Pass;
};

Counts Play(const std::string& script, bool window) {
  engine::Engine e;
  Counts counts;
  app::ScriptContext context;
  context.runFrame = [&] {
    ++counts.drawn;
    e.Step(context.frameSeconds);
  };
  if (window) {
    context.runFrameUndrawn = [&] {
      ++counts.undrawn;
      e.Step(context.frameSeconds);
    };
  }
  std::ostringstream out;
  app::ScriptPlayer player(e, context, out);
  const double start = e.time().time;
  counts.result = player.RunText(script, "test");
  counts.gameSeconds = e.time().time - start;
  return counts;
}

TEST(ScriptFastForward, RunsGameTimeDrawingOnlyTheLastFrame) {
  struct Case {
    const char* script;
    bool window;
    int drawn, undrawn;
  };
  const Case cases[] = {
      {"fastforward 2\n", true, 1, 119},
      {"fastforward 0.01\n", true, 1, 0},  // part of a frame is a whole one, as with `wait`
      {"fastforward 0\n", true, 0, 0},
      {"fastforward 2\n", false, 120, 0},
      {"wait 2\n", true, 120, 0},
  };
  for (const Case& c : cases) {
    const Counts n = Play(c.script, c.window);
    EXPECT_EQ(n.result, app::ScriptResult::Pass) << c.script;
    EXPECT_EQ(n.drawn, c.drawn) << c.script << (c.window ? " in a window" : " headless");
    EXPECT_EQ(n.undrawn, c.undrawn) << c.script << (c.window ? " in a window" : " headless");
    EXPECT_NEAR(n.gameSeconds, (c.drawn + c.undrawn) / 60.0, 1e-3) << c.script;
  }
}

TEST(ScriptFastForward, WantsOneNumberOfSeconds) {
  for (const char* script : {"fastforward\n", "fastforward -1\n", "fastforward soon\n", "fastforward 1 2\n"}) {
    const Counts n = Play(script, true);
    EXPECT_EQ(n.result, app::ScriptResult::BadScript) << script;
    EXPECT_EQ(n.drawn + n.undrawn, 0) << script;
  }
}

}  // namespace
