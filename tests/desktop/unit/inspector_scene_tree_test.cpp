// The inspector's scene tree rows: opened objects list their children, a
// name filter shows every match with the objects above it, destroyed ones go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/inspector/SceneTreeModel.h"
#include "engine/core/Engine.h"

namespace {

using app::TreeRow;

// Bus (Body (Mirror), Wheels), Depot (inactive), Canvas (Speed)
struct SceneTreeTest : ::testing::Test {
  engine::Engine engine;
  engine::SceneObject& bus = engine.CreateObject("Bus");
  engine::SceneObject& body = engine.CreateObject("Body", &bus);
  engine::SceneObject& mirror = engine.CreateObject("Mirror", &body);
  engine::SceneObject& wheels = engine.CreateObject("Wheels", &bus);
  engine::SceneObject& depot = engine.CreateObject("Depot", nullptr, false);
  engine::SceneObject& canvas = engine.CreateObject("Canvas");
  engine::SceneObject& speed = engine.CreateObject("Speed", &canvas);

  std::vector<TreeRow> Rows(const app::OpenObjects& open, std::string_view filter = "") {
    return app::FlattenSceneTree(engine.world().Roots(), open, filter);
  }
  // "name:depth" plus "+" when its children follow and "*" when it matches the filter.
  static std::vector<std::string> Text(const std::vector<TreeRow>& rows) {
    std::vector<std::string> out;
    for (const TreeRow& r : rows)
      out.push_back(r.object->name() + ":" + std::to_string(r.depth) + (r.open ? "+" : "") + (r.matches ? "*" : ""));
    return out;
  }
};

TEST_F(SceneTreeTest, ChildrenFollowOnlyUnderOpenedObjects) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Text(Rows({})), (V{"Bus:0*", "Depot:0*", "Canvas:0*"}));
  EXPECT_EQ(Text(Rows({&bus})), (V{"Bus:0+*", "Body:1*", "Wheels:1*", "Depot:0*", "Canvas:0*"}));
  EXPECT_EQ(Text(Rows({&bus, &body})), (V{"Bus:0+*", "Body:1+*", "Mirror:2*", "Wheels:1*", "Depot:0*", "Canvas:0*"}));
  // An opened object under a closed one stays out of sight.
  EXPECT_EQ(Text(Rows({&body})), (V{"Bus:0*", "Depot:0*", "Canvas:0*"}));
  // A leaf marked open has nothing to show and does not read as open.
  const auto rows = Rows({&bus, &wheels});
  EXPECT_TRUE(rows[0].hasChildren);
  EXPECT_FALSE(rows[2].hasChildren);
  EXPECT_FALSE(rows[2].open);
}

TEST_F(SceneTreeTest, FilterShowsMatchesWithTheirParentsWhateverIsOpened) {
  using V = std::vector<std::string>;
  struct Case {
    const char* filter;
    V rows;
  };
  const Case cases[] = {
      {"mirror", {"Bus:0+", "Body:1+", "Mirror:2*"}},
      {"MIR", {"Bus:0+", "Body:1+", "Mirror:2*"}},  // case does not matter
      {"e", {"Bus:0+", "Wheels:1*", "Depot:0*", "Canvas:0+", "Speed:1*"}},
      {"b", {"Bus:0+*", "Body:1*"}},  // a match keeps its place; its other children need their own match
      {"o", {"Bus:0+", "Body:1+*", "Mirror:2*", "Depot:0*"}},
      {"truck", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(Text(Rows({}, c.filter)), c.rows);
  }
}

TEST_F(SceneTreeTest, DestroyedObjectsLeaveTheTree) {
  engine.Destroy(mirror);  // marked now, freed at the end of the frame
  engine.Destroy(canvas);
  using V = std::vector<std::string>;
  EXPECT_EQ(Text(Rows({&bus, &body})), (V{"Bus:0+*", "Body:1*", "Wheels:1*", "Depot:0*"}));
  EXPECT_FALSE(Rows({&bus, &body})[1].hasChildren);
  EXPECT_EQ(Text(Rows({}, "speed")), V{});
}

TEST(InspectorNameFilter, MatchesASubstringIgnoringCase) {
  struct Case {
    const char* name;
    const char* filter;
    bool matches;
  };
  const Case cases[] = {
      {"PlayerBus", "", true}, {"PlayerBus", "bus", true}, {"PlayerBus", "PLAYERBUS", true},
      {"PlayerBus", "playerbus2", false}, {"", "a", false}, {"speedText", "dt", true},
  };
  for (const Case& c : cases) EXPECT_EQ(app::NameMatches(c.name, c.filter), c.matches) << c.name << " / " << c.filter;
}

}  // namespace
