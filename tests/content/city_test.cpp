// The ride cities: every layout is sound for route choice, spawning and parking,
// the cities differ, and the ride scene loads asynchronously from a layout.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "content/GameAssets.h"
#include "content/city/CityLayout.h"
#include "content/scenes/GamePlay.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/services/FileIO.h"
#include "engine/navigation/Navigation.h"
#include "engine/services/Log.h"
#include "game/ride/RouteGenerator.h"

namespace {

using content::BusBay;
using content::CityLayout;

// Compares footprints on the ground only; height is ignored. Sizes are full widths, so the doubled
// centre distance is set against their sum. Widths 12 and 6 with centres 8 apart give 16 < 18,
// which overlaps on that axis; at 9 apart 18 < 18 is false, so boxes that just touch count as
// clear. Both axes must overlap.
bool Overlap(glm::vec3 ca, glm::vec3 sa, glm::vec3 cb, glm::vec3 sb) {
  return std::abs(ca.x - cb.x) * 2 < sa.x + sb.x && std::abs(ca.z - cb.z) * 2 < sa.z + sb.z;
}

// Zone length along the bay's travel direction and width across it.
float ZoneLength(const BusBay& b) { return std::abs(b.forward.x) > 0.5f ? b.zoneSize.x : b.zoneSize.z; }
// Takes the axis ZoneLength leaves. A bay heading along x with a zone 14 by 4 in x and z has
// length 14 and width 4; heading along z, the same zone would have length 4 and fail the length
// check.
float ZoneWidth(const BusBay& b) { return std::abs(b.forward.x) > 0.5f ? b.zoneSize.z : b.zoneSize.x; }

TEST(CityLayout, EveryCityHasStopsAndClearParkingBays) {
  for (const std::string& name : content::CityNames()) {
    SCOPED_TRACE(name);
    const CityLayout city = content::MakeCityLayout(name);
    EXPECT_EQ(city.name, name);
    EXPECT_GE(city.sources.size(), 12u);
    EXPECT_GE(city.destinations.size(), 12u);
    EXPECT_GE(city.fuel.size(), 2u);
    EXPECT_FALSE(city.buildings.empty());
    EXPECT_FALSE(city.drivable.empty());
    int signalled = 0;
    // Only the total matters: a city needs at least one junction with signals, not signals at all
    // of them.
    for (const auto& j : city.junctions) signalled += j.signalled ? 1 : 0;
    EXPECT_GT(signalled, 0);

    for (const auto* list : {&city.sources, &city.destinations})
      for (const BusBay& bay : *list) {
        EXPECT_GE(ZoneLength(bay), 13.0f) << "a 12 m bus with a metre to spare";
        EXPECT_GE(ZoneWidth(bay), 3.5f);
        for (const content::Building& b : city.buildings)
          ASSERT_FALSE(Overlap(bay.stop, bay.zoneSize, b.centre, b.size)) << "building in a zone at " << bay.stop.x
                                                                          << "," << bay.stop.z;
        // The junction is taken as a 14 m square round its centre. For a 13 m zone in line with
        // it, the stop must be at least (13 + 14) / 2 = 13.5 m away along the street.
        for (const content::CityJunction& j : city.junctions)
          ASSERT_FALSE(Overlap(bay.stop, bay.zoneSize, j.centre, {14, 0, 14})) << "zone reaches into a junction";
      }
    // Sources face north: the bus keeps its template heading when spawned.
    for (const BusBay& bay : city.sources) EXPECT_GT(bay.forward.z, 0.99f);
    // Every lane leads on to another, so traffic never runs out of markers.
    for (const content::CityLane& lane : city.lanes) {
      // next is an index into the same lanes list, so a negative value or one equal to the list
      // size would lead out of it.
      ASSERT_GE(lane.next, 0);
      ASSERT_LT(lane.next, static_cast<int>(city.lanes.size()));
      EXPECT_GE(lane.markers.size(), 2u);
    }
  }
}

TEST(CityLayout, CitiesDifferAndUnknownNamesGetTheFirst) {
  std::set<std::string> fingerprints;
  for (const std::string& name : content::CityNames()) {
    const CityLayout city = content::MakeCityLayout(name);
    // Joins five traits of the layout into one string, so two cities count as alike only if all
    // five agree. It reads the second xs entry and the first building colour, which every layout
    // therefore has to provide.
    fingerprints.insert(std::to_string(city.xs.size()) + ":" + std::to_string(city.xs[1].pos) + ":" +
                        std::to_string(city.buildings.size()) + ":" + std::to_string(city.palette.asphalt.r) + ":" +
                        std::to_string(city.palette.buildings[0].g));
  }
  EXPECT_EQ(fingerprints.size(), content::CityNames().size());

  // A name that is not in the list still gives a usable city, the first one, and the layout
  // carries that city's name instead of the one asked for.
  const CityLayout unknown = content::MakeCityLayout("ATLANTIS");
  const CityLayout first = content::MakeCityLayout(content::CityNames().front());
  EXPECT_EQ(unknown.name, first.name);
  EXPECT_EQ(unknown.buildings.size(), first.buildings.size());
  // Same name, same city.
  EXPECT_EQ(content::MakeCityLayout("PARIS").drivable.vertices, content::MakeCityLayout("PARIS").drivable.vertices);
}

TEST(CityLayout, StopsAreOnTheMeshAndEverySourceHasALongRoute) {
  engine::NavPath path;
  for (const std::string& name : content::CityNames()) {
    SCOPED_TRACE(name);
    const CityLayout city = content::MakeCityLayout(name);
    engine::NavMesh mesh;
    std::string error;
    ASSERT_TRUE(mesh.Build(city.drivable, {}, &error)) << error;
    for (const auto* list : {&city.sources, &city.destinations})
      for (const BusBay& bay : *list) {
        glm::vec3 on;
        // The stop may lie up to half a metre from the mesh. Only success counts; the point found
        // is not used further.
        ASSERT_TRUE(mesh.SamplePosition(bay.stop, 0.5f, on)) << "marker off the mesh at " << bay.stop.x << ","
                                                              << bay.stop.z;
      }
    // For each source the longest complete route to any destination is kept. Partial paths are
    // skipped, and the start value of 0 makes a source without a route fail the minimum below. One
    // destination far enough away is sufficient; the others may be nearer.
    for (const BusBay& src : city.sources) {
      float longest = 0;
      for (const BusBay& dst : city.destinations)
        if (mesh.CalculatePath(src.stop, dst.stop, path) && path.status == engine::NavPathStatus::Complete)
          longest = std::max(longest, game::RouteGenerator::CalculateDistance(path.corners));
      EXPECT_GE(longest, content::kRideMinDistance);
    }
    // Every destination can be reached, and left again.
    for (const BusBay& dst : city.destinations) {
      // Checking every pair would be slow, so each destination is reached from the first source
      // and left towards the last one. With 12 of each that is 24 searches instead of 288. The
      // status is checked besides the return value, so a path that stops short does not pass.
      ASSERT_TRUE(mesh.CalculatePath(city.sources.front().stop, dst.stop, path));
      EXPECT_EQ(path.status, engine::NavPathStatus::Complete);
      ASSERT_TRUE(mesh.CalculatePath(dst.stop, city.sources.back().stop, path));
      EXPECT_EQ(path.status, engine::NavPathStatus::Complete);
    }
  }
}

TEST(GamePlayScene, LoadsAsynchronouslyWithRisingProgressAndChoosesARoute) {
  auto assets = content::MakeGameAssets();
  engine::Engine engine;
  engine.log().SetConsole(false);
  content::RegisterContent(engine, *assets);
  // The city is chosen before the load starts, as the scene is built from this selection.
  assets->selectedBus.cityName = "MOSCOW";

  auto load = engine.scenes().LoadSceneAsync("GamePlay");
  ASSERT_NE(load, nullptr);
  float last = 0;
  // The frame limit keeps a stuck load from hanging the test: after 2000 frames, at least 10 s of
  // sleeping, the loop ends and the isDone check fails. Progress may stand still between frames
  // but must not fall.
  for (int frame = 0; frame < 2000 && !load->isDone(); ++frame) {
    EXPECT_GE(load->progress(), last);
    last = load->progress();
    engine.Step(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the worker runs on real time
  }
  ASSERT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(engine.scenes().activeScene(), "GamePlay");
  ASSERT_NE(engine.navigation().active(), nullptr);
  EXPECT_TRUE(engine.navigation().active()->valid());
  EXPECT_LT(engine.world().ObjectCount(), 30000u);  // the city and five car kinds pooled to the spawner's most

  for (int i = 0; i < 5; ++i) engine.Step(1.0 / 60.0);
  engine::SceneObject* generator = engine.Find("RideManagers/RouteGenerator");
  ASSERT_NE(generator, nullptr);
  auto* route = generator->GetComponent<game::RouteGenerator>();
  ASSERT_NE(route, nullptr);
  EXPECT_GE(route->sourcePoints.size(), 12u);
  EXPECT_GE(route->destinationPoints.size(), 12u);
  // The route picked in the running scene must meet the same minimum that the layout test proves
  // possible from every source.
  EXPECT_GE(route->distance, content::kRideMinDistance);
  // The chosen city's names back every marker.
  EXPECT_GE(assets->selectedBus.sourceStation.size(), route->sourcePoints.size());
  EXPECT_EQ(assets->selectedBus.sourceStation.front(), assets->cityStops.SourceStops("MOSCOW")->front());
  int visible = 0;
  // Only the chosen destination may show. Counting by hierarchy means a marker under a
  // switched-off parent counts as hidden.
  for (engine::Transform* t : route->destinationPoints) visible += t->object().activeInHierarchy() ? 1 : 0;
  EXPECT_EQ(visible, 1);
  engine::SceneObject* bus = engine.Find("PlayerBus");
  ASSERT_NE(bus, nullptr);
  const glm::vec3 at = route->sourcePoints[route->sourcePoint]->position();
  // Multiplying by (1, 0, 1) drops the height, so the bus may stand higher or lower than the
  // marker but must be within half a metre of it on the ground.
  EXPECT_LT(glm::distance(bus->transform().position() * glm::vec3(1, 0, 1), at * glm::vec3(1, 0, 1)), 0.5f);
  engine.navigation().SetActive(nullptr);
}

// The ride scene of a city in a fresh game with this data folder, loaded at once; its mesh.
std::shared_ptr<engine::NavMesh> RideMesh(const std::filesystem::path& data, const std::string& city) {
  auto assets = content::MakeGameAssets();
  engine::EngineConfig config;
  // The folder is the only thing two calls share: each makes its own engine and assets, so
  // whatever a second call finds again came from disk.
  config.dataFolder = data;
  engine::Engine engine(config);
  engine.log().SetConsole(false);
  content::RegisterContent(engine, *assets);
  assets->selectedBus.cityName = city;
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and will not
  // compile in a function that returns one.
  EXPECT_TRUE(engine.scenes().LoadSceneNow("GamePlay"));
  // The shared pointer keeps the mesh alive after the local engine is destroyed on return.
  return engine.navigation().active();
}

TEST(GamePlayScene, KeepsEachCitysMeshUnderTheDataFolderAndRebuildsADamagedOne) {
  // The random suffix gives each run its own folder, so the first load starts without a kept mesh.
  const auto data = std::filesystem::temp_directory_path() / ("busride-navcache-" + std::to_string(std::random_device{}()));
  const auto file = data / "cache" / "navmesh" / "cape-town.bin";
  const auto built = RideMesh(data, "CAPE TOWN");
  ASSERT_TRUE(built && built->valid());
  ASSERT_TRUE(std::filesystem::exists(file));
  const CityLayout layout = content::MakeCityLayout("CAPE TOWN");
  engine::NavMesh kept;
  // Loading needs the drivable geometry and the settings as well as the file. The layout made
  // again here serves, since one name gives the same city each time.
  ASSERT_TRUE(engine::LoadNavMeshFile(kept, file, layout.drivable, content::CityNavSettings()));
  EXPECT_EQ(kept.DebugEdges().size(), built->DebugEdges().size());

  std::string bytes = *engine::ReadWholeFile(file);
  // XOR with 0x55 flips four bits of the middle byte, so it is sure to change while the file keeps
  // its length; the damage cannot be noticed from the size alone.
  bytes[bytes.size() / 2] ^= 0x55;
  ASSERT_TRUE(engine::WriteFileAtomic(file, bytes, false).ok);
  const auto rebuilt = RideMesh(data, "CAPE TOWN");  // the damaged file is not trusted
  ASSERT_TRUE(rebuilt && rebuilt->valid());
  EXPECT_EQ(rebuilt->tileCount(), built->tileCount());
  EXPECT_TRUE(engine::LoadNavMeshFile(kept, file, layout.drivable, content::CityNavSettings()))
      << "written again, whole";
  engine::NavPath a, b;
  const glm::vec3 from = layout.sources.front().stop, to = layout.destinations.back().stop;
  ASSERT_TRUE(built->CalculatePath(from, to, a));
  // kept now holds the mesh from the rewritten file. Its corners must equal those of the first
  // built mesh exactly, so a ride takes the same route whether the mesh was built or read.
  ASSERT_TRUE(kept.CalculatePath(from, to, b));
  EXPECT_EQ(a.corners, b.corners);
  std::filesystem::remove_all(data);
}

}  // namespace

namespace {

// Shops sit under the storeys of most buildings; a bus meets the building's wall at any height
// from the pavement to the roof, whatever the facade draws there.
TEST(GamePlayScene, EveryBuildingStopsTheBusFromTheGroundToItsRoof) {
  auto assets = content::MakeGameAssets();
  engine::Engine engine;
  engine.log().SetConsole(false);
  content::RegisterContent(engine, *assets);
  assets->selectedBus.cityName = "LOS ANGELS";
  ASSERT_TRUE(engine.scenes().LoadSceneNow("GamePlay"));
  engine.Step(1.0 / 60.0);
  const CityLayout city = content::MakeCityLayout("LOS ANGELS");
  ASSERT_GT(city.buildings.size(), 40u);
  // Every seventh building is a sample that keeps the ray count low: 41 buildings would give
  // indexes 0, 7, 14, 21, 28 and 35.
  for (size_t i = 0; i < city.buildings.size(); i += 7) {
    const content::Building& b = city.buildings[i];
    SCOPED_TRACE(i);
    for (float height : {0.5f, 2.5f, b.size.y - 0.5f}) {
      // From outside the building's west face towards its centre.
      const glm::vec3 from = b.centre + glm::vec3(-b.size.x * 0.5f - 0.6f, height, 0);
      engine::RaycastHit hit;
      // The ray starts 0.6 m outside the wall and is 1 m long, so it reaches only 0.4 m past the
      // face. A hole or a set-back wall is missed or gives the wrong distance.
      ASSERT_TRUE(engine.physics().Raycast(from, {1, 0, 0}, 1.0f, hit)) << "at " << height << " m";
      EXPECT_NEAR(hit.distance, 0.6f, 0.05f) << "at " << height << " m";
    }
    engine::RaycastHit roof;
    // Starts 5 m above the roof and looks straight down. The hit height is compared with the
    // building's own height, which means its base stands at y = 0.
    ASSERT_TRUE(engine.physics().Raycast(b.centre + glm::vec3(0, b.size.y + 5, 0), {0, -1, 0}, 20.0f, roof));
    EXPECT_NEAR(roof.point.y, b.size.y, 0.05f);
  }
  engine.navigation().SetActive(nullptr);
}

}  // namespace
