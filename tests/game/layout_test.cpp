// Every screen at the common window shapes: no two controls a finger can reach overlap and
// none is cut off by the window's edge, at 16:9, the 20:9 of most phones and 4:3; a portrait
// window shows the landscape screen whole, in a band across the middle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UISystem.h"
#include "game/data/SettingsFormat.h"
#include "game/driving/InstrumentalClusterView.h"
#include "game/menus/SettingsView.h"

namespace game_test {
namespace {

// Walks the running game from screen to screen and measures the rectangles of the controls that a
// press at their centre would hit. Reachable takes the snapshot, and CheckScreen and
// CheckClusterClear judge it, so each call speaks only for what is shown at that moment. The tests
// must therefore set the window size, tap and step the engine before they measure. The long walk
// depends on its order, because apart from the directly loaded ride scene a later screen is opened
// through controls of an earlier one.
struct Placed {
  std::string name;
  engine::Rect rect;
  const engine::SceneObject* object;
};

// The walk starts at the parent of b, so an object is not its own ancestor, and it ends with false
// once a root's null parent is reached.
bool IsAncestor(const engine::SceneObject* a, const engine::SceneObject* b) {
  for (const engine::Transform* t = b->transform().parent(); t; t = t->parent())
    if (&t->object() == a) return true;
  return false;
}

class LayoutTest : public TrackFixture {
 protected:
  // The controls on screen now that a tap at their centre reaches.
  std::vector<Placed> Reachable() {
    std::vector<Placed> out;
    for (engine::SceneObject* o : engine().world().Objects()) {
      if (!o->activeInHierarchy()) continue;
      const auto* rect = o->GetComponent<engine::UIElement>();
      if (!rect || !rect->enabled()) continue;
      bool handles = false;
      for (const auto& c : o->components()) handles = handles || (dynamic_cast<engine::PointerHandler*>(c.get()) && c->enabled());
      if (!handles) continue;
      const engine::Rect r = rect->ScreenRect();
      if (r.w < 1 || r.h < 1) continue;
      // The hit test drops a control whose centre is covered by something else, such as a panel
      // lying over it, even if its edges still show.
      if (engine().ui().PressTargetAt(r.center()) != o) continue;
      out.push_back({o->name(), r, o});
    }
    return out;
  }

  void CheckScreen(const std::string& screen) {
    SCOPED_TRACE(screen);
    const auto controls = Reachable();
    // With an empty list both loops below would pass without having checked anything.
    EXPECT_GE(controls.size(), 1u);
    const glm::vec2 size = engine().input().screenSize();
    for (size_t i = 0; i < controls.size(); ++i) {
      const engine::Rect& a = controls[i].rect;
      // Half a pixel of slack absorbs rounding: at a width of 1280 a right edge of 1280.4 passes
      // and 1281 fails.
      EXPECT_TRUE(a.x >= -0.5f && a.y >= -0.5f && a.x + a.w <= size.x + 0.5f && a.y + a.h <= size.y + 0.5f)
          << controls[i].name << " is cut off";
      for (size_t j = i + 1; j < controls.size(); ++j) {
        const Placed& p = controls[i];
        const Placed& q = controls[j];
        // A control nested in another one lies inside its rectangle by design, so such pairs are
        // not a layout error.
        if (IsAncestor(p.object, q.object) || IsAncestor(q.object, p.object)) continue;
        EXPECT_FALSE(p.rect.Overlaps(q.rect)) << p.name << " overlaps " << q.name;
      }
    }
  }

  // The instrument cluster takes no taps, yet no control may cover it.
  void CheckClusterClear(const std::string& mode) {
    SCOPED_TRACE(mode);
    const engine::SceneObject* cluster = nullptr;
    for (engine::SceneObject* o : engine().world().Objects())
      if (o->activeInHierarchy() && o->name().rfind("cluster", 0) == 0 && o->GetComponent<game::InstrumentalClusterView>())
        cluster = o;
    // The assertion leaves only this function, and the calling test goes on with its next step.
    ASSERT_NE(cluster, nullptr);
    const engine::Rect c = cluster->GetComponent<engine::UIElement>()->ScreenRect();
    for (const Placed& p : Reachable()) EXPECT_FALSE(p.rect.Overlaps(c)) << p.name << " covers the cluster";
  }

  void Back() {
    engine().input().QueueBack();
    Steps(3);
  }
};

TEST_F(LayoutTest, NoControlsOverlapOnAnyScreenAtTheCommonShapes) {
  const glm::vec2 shapes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {1024, 768}};
  for (const glm::vec2 shape : shapes) {
    SCOPED_TRACE(std::to_string(static_cast<int>(shape.x)) + "x" + std::to_string(static_cast<int>(shape.y)));
    StartGame();
    engine().input().SetScreenSize(shape);
    Steps(2);
    CheckScreen("dashboard");
    Tap("settingsButton");
    Steps(2);
    CheckScreen("settings");
    Back();
    Tap("playButton");
    Steps(2);
    CheckScreen("bus selection");
    Tap("nextBtn");
    Steps(2);
    CheckScreen("city selection");
    // The ride scene is loaded directly instead of through the menus, and the test stops here if
    // that fails, as the remaining screens belong to it.
    ASSERT_TRUE(engine().scenes().LoadSceneNow("GamePlay"));
    Steps(5);
    CheckScreen("route");
    Tap("acceptButton");
    Steps(2);
    CheckScreen("driving");
    CheckClusterClear("steering wheel");
    game::SettingsFormat buttons;
    buttons.controls = game::Controls::Buttons;
    // Raising the event by hand switches the controls in the middle of a ride, without opening the
    // settings screen.
    game::SettingsView::SaveSettings.Raise(buttons);
    Steps(2);
    CheckScreen("driving with buttons");
    CheckClusterClear("steering buttons");
    Tap("pauseButton");
    Steps(2);
    CheckScreen("pause");
    Stop();
  }
}

TEST_F(LayoutTest, APortraitWindowShowsTheLandscapeScreenInABand) {
  StartGame();
  engine().input().SetScreenSize({1080, 1920});
  Steps(2);
  const auto controls = Reachable();
  ASSERT_FALSE(controls.empty());
  // The band is 1080 * 9 / 16 = 607.5 high, so it starts at (1920 - 607.5) / 2 = 656.25 and ends
  // at 1263.75.
  const float bandTop = (1920 - 1080 * 9.0f / 16.0f) * 0.5f;
  for (const Placed& c : controls) {
    EXPECT_GE(c.rect.y, bandTop - 0.5f) << c.name;
    EXPECT_LE(c.rect.y + c.rect.h, 1920 - bandTop + 0.5f) << c.name;
    EXPECT_GE(c.rect.x, -0.5f) << c.name;
    EXPECT_LE(c.rect.x + c.rect.w, 1080.5f) << c.name;
  }
  // A tap lands where the control is drawn.
  Tap("playButton");
  Steps(2);
  EXPECT_TRUE(Object("BusSelectionView").activeInHierarchy());
}

}  // namespace
}  // namespace game_test
