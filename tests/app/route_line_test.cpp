// The route line keeps its plan while the bus follows it, planning again only when
// the bus strays, and still shows what a fresh plan every frame would: checked frame
// by frame along whole autopilot rides in real cities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <sstream>

#include "app/Autoplay.h"
#include "content/GameAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/Rounding.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/Navigation.h"
#include "engine/services/Log.h"
#include "game/ride/NavigationManager.h"

namespace fs = std::filesystem;

namespace {

struct Watch {
  int frames = 0;           // frames with a figure shown
  int plans = 0;            // whole-route plans those frames took
  int closeFrames = 0;      // frames whose shown length is within 3 m of a fresh plan's
  int sameFigure = 0;       // frames showing a fresh plan's figure
  int figureOffByMore = 0;  // frames whose figure is more than one off a fresh plan's
  float worstGap = 0;       // largest gap between the shown length and a fresh plan's
  float worstFreshJump = 0; // largest change of a fresh plan's length from one frame to the next, less the bus's move
};

TEST(RouteLine, KeptRouteShowsAFreshPlansFiguresAlongWholeRides) {
  const fs::path dir = fs::temp_directory_path() / ("busride-routeline-" + std::to_string(std::random_device{}()));
  Watch w;
  {
    engine::EngineConfig config;
    config.dataFolder = dir;
    config.seed = 7;
    engine::Engine e(config);
    e.log().SetConsole(false);
    auto assets = content::MakeGameAssets();
    content::RegisterContent(e, *assets);
    e.scenes().LoadSceneNow("UI_Scene");
    engine::NavPath fresh;
    const void* last = nullptr;  // identity only: the manager goes with its ride
    int plansBefore = 0, plansNow = 0;
    float lastFresh = -1;
    glm::vec3 lastAt{0.0f}, lastTo{0.0f};
    auto listener = [&](int shown) {
      engine::SceneObject* o = e.Find("NavigationManager");
      auto* nav = o ? o->GetComponent<game::NavigationManager>() : nullptr;
      if (!nav || !nav->player || !nav->destination) return;
      if (nav != last || nav->plans < plansNow) {  // a new ride (never reading the last one's manager)
        plansBefore += plansNow;
        lastFresh = -1;
      }
      last = nav;
      plansNow = nav->plans;
      ++w.frames;
      const glm::vec3 at = nav->player->position();
      if (!e.navigation().active()->CalculatePath(at, nav->destination->position(), fresh)) return;
      const float length = fresh.Length();
      const float gap = std::fabs(nav->lengthLeft - length);
      w.worstGap = std::max(w.worstGap, gap);
      w.closeFrames += gap < 3.0f;
      const int figure = engine::RoundToInt(length) / 100;
      w.sameFigure += shown == figure;
      w.figureOffByMore += std::abs(shown - figure) > 1;
      const glm::vec3 to = nav->destination->position();
      if (lastFresh >= 0 && to == lastTo && glm::distance(at, lastAt) < 1.0f)
        w.worstFreshJump = std::max(w.worstFreshJump, std::fabs(length - lastFresh) - glm::distance(at, lastAt));
      lastFresh = length;
      lastAt = at;
      lastTo = to;
    };
    game::NavigationManager::GetDistanceupdate.Add(&w, listener);
    std::ostringstream out;
    app::Autoplay autoplay(e, [&e] { e.Step(1.0 / 60.0); return true; }, out);
    for (int city : {0, 4, 8}) {
      const app::AutoplaySummary sum = autoplay.Run(1, city);
      ASSERT_EQ(sum.completed, 1) << out.str();
    }
    game::NavigationManager::GetDistanceupdate.Remove(&w);
    w.plans = plansBefore + plansNow;
  }
  fs::remove_all(dir);
  ASSERT_GT(w.frames, 3000);
  // A plan every frame is no steadier itself: it jumps between equally good ways round the
  // blocks. The kept route stays within that and the stray it allows (there and back), and
  // nearly always within a few metres.
  EXPECT_LE(w.worstGap, w.worstFreshJump + 2 * game::NavigationManager::kOffRouteMetres);
  EXPECT_GT(w.closeFrames, w.frames * 97 / 100);
  EXPECT_GT(w.sameFigure, w.frames * 98 / 100);
  EXPECT_EQ(w.figureOffByMore, 0);
  EXPECT_LT(w.plans, w.frames / 100) << "planned again only when the bus strays";
  std::cout << "frames " << w.frames << ", plans " << w.plans << ", close " << w.closeFrames << ", same figure "
            << w.sameFigure << ", worst gap " << w.worstGap << " m, worst fresh jump " << w.worstFreshJump << " m\n";
}

}  // namespace
