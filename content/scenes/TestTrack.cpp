#include "content/scenes/TestTrack.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/CameraRig.h"
#include "content/DrivingDisplay.h"
#include "content/GameAssets.h"
#include "content/Ground.h"
#include "content/MotorBike.h"
#include "content/MotorBikeHud.h"
#include "content/SignalJunction.h"
#include "content/TestCar.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/driving/FuelStation.h"
#include "game/menus/BackToMenu.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/CameraManager.h"
#include "game/traffic/MotorBikeController.h"
#include "game/traffic/WaypointBehaviour.h"

namespace content {
namespace {

using engine::SceneObject;

std::shared_ptr<engine::Material> Mat(const char* name, engine::Color c) {
  return std::make_shared<engine::Material>(name, c);
}

SceneObject& Block(engine::Engine& e, SceneObject* parent, const std::string& name, glm::vec3 pos, glm::vec3 size,
                   const std::shared_ptr<engine::Material>& material, bool solid) {
  SceneObject& o = e.CreateObject(name, parent);
  o.transform().localPosition = pos;
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.mesh = engine::PrimitiveMesh::Box;
  r.material = material;
  r.isStatic = true;
  o.transform().localScale = size;
  if (solid) o.AddComponent<engine::BoxCollider>();
  return o;
}

// A chain of road markers along a polyline, each pointing at the next.
std::vector<engine::Transform*> Markers(engine::Engine& e, SceneObject& parent, const std::string& prefix,
                                        const std::vector<glm::vec3>& points, int layer) {
  std::vector<game::WaypointBehaviour*> chain;
  std::vector<engine::Transform*> placed;
  for (size_t i = 0; i < points.size(); ++i) {
    SceneObject& m = e.CreateObject(prefix + std::to_string(i), &parent);
    m.SetLayer(layer);
    m.transform().localPosition = points[i] + glm::vec3(0, 1, 0);
    auto& c = m.AddComponent<engine::BoxCollider>();
    c.isTrigger = true;
    c.size = {3, 2, 3};
    chain.push_back(&m.AddComponent<game::WaypointBehaviour>());
    placed.push_back(&m.transform());
  }
  for (size_t i = 0; i + 1 < chain.size(); ++i) chain[i]->nextWaypoint = &chain[i + 1]->transform();
  return placed;
}

// The track's paint: edge lines down the straight (broken for the crossing), a chequered
// start line ahead of the start, red and white kerbs outside the loop and its centre dashes.
void PaintTrack(engine::Engine& e, SceneObject& world, const std::shared_ptr<engine::Material>& paint,
                glm::vec3 loopCentre, float loopRadius) {
  SceneObject& marks = e.CreateObject("TrackMarkings", &world);
  for (float x : {-4.7f, 4.7f}) {
    Block(e, &marks, "edgeLine", {x, 0.03f, (-380.0f + kTrackJunctionZ - 8) * 0.5f},
          {0.15f, 0.02f, kTrackJunctionZ - 8 + 380.0f}, paint, false);
    Block(e, &marks, "edgeLine", {x, 0.03f, (kTrackJunctionZ + 8 + kTrackWallZ) * 0.5f},
          {0.15f, 0.02f, kTrackWallZ - kTrackJunctionZ - 8}, paint, false);
  }
  auto dark = Mat("StartLineDark", {0.08f, 0.08f, 0.09f, 1});
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 16; ++col)
      Block(e, &marks, "startLine", {-4.6875f + 0.625f * static_cast<float>(col), 0.03f, 8.0f + 0.625f * static_cast<float>(row)},
            {0.625f, 0.02f, 0.625f}, (row + col) % 2 ? dark : paint, false);
  auto kerbRed = Mat("KerbRed", {0.80f, 0.12f, 0.10f, 1});
  for (int i = 0; i < 72; ++i) {
    const float a = (static_cast<float>(i) + 0.5f) / 72.0f * 6.2831853f;
    const glm::vec3 dir{std::sin(a), 0, std::cos(a)};
    SceneObject& kerb = Block(e, &marks, "loopKerb", loopCentre + dir * (loopRadius + 5.4f) + glm::vec3(0, 0.05f, 0),
                              {0.8f, 0.1f, 4.4f}, i % 2 ? paint : kerbRed, false);
    kerb.transform().SetLocalEulerAngles({0, glm::degrees(a) + 90.0f, 0});
    if (i % 2) continue;
    SceneObject& dash = Block(e, &marks, "loopDash", loopCentre + dir * loopRadius + glm::vec3(0, 0.03f, 0),
                              {0.15f, 0.02f, 2.5f}, paint, false);
    dash.transform().SetLocalEulerAngles({0, glm::degrees(a) + 90.0f, 0});
  }
}

// The motorbike in the bus's place, with cameras framed for it and its own display.
void BuildMotorBikeRide(engine::Engine& e, game::BackToMenu& toMenu) {
  SceneObject& bike = BuildMotorBike(e, {kTrackSpawnX, 0.05f, 0});
  game::CameraManager& cameras = BuildCameraRig(e, &bike);
  if (auto* chase = cameras.m_DriverCamera->GetComponent<engine::FollowCamera>()) {
    chase->offset = {0.0f, 2.2f, -5.8f};
    chase->lookAt = {0.0f, 0.9f, 4.0f};
    // Tighter than the bus's: at the bike's speeds a looser rig falls far behind.
    chase->positionSharpness = 8.0f;
    chase->lookSharpness = 8.0f;
  }
  if (auto* aerial = cameras.m_ArialCamera->GetComponent<game::CameraFollow>()) aerial->offset = {0.0f, 14.0f, -11.0f};
  BuildMotorBikeHud(e, *bike.GetComponent<game::MotorBikeController>(), cameras, toMenu);
}

void BuildTrack(engine::Engine& e, GameAssets& assets, bool motorBike) {
  const int waypointLayer = e.physics().layers().NameToLayer("Waypoint");
  SceneObject& world = e.CreateObject("Track");

  auto grass = Mat("Grass", {0.30f, 0.52f, 0.24f, 1});
  auto asphalt = Mat("Asphalt", {0.20f, 0.21f, 0.23f, 1});
  auto paint = Mat("LanePaint", {0.95f, 0.95f, 0.92f, 1});
  auto wallPaint = Mat("WallPaint", {0.85f, 0.15f, 0.12f, 1});
  auto fuelPaint = Mat("FuelBay", {0.95f, 0.75f, 0.1f, 1});

  BuildGround(e.CreateObject("ground", &world), {0, -150}, {1200, 1200}, grass);
  // The straight, 10 m wide, from the loop in the south to the wall in the north.
  Block(e, &world, "straight", {0, 0.01f, -125}, {10, 0.02f, 520}, asphalt, false);
  for (float z = -380; z < 130; z += 12) Block(e, &world, "centreLine", {0, 0.03f, z}, {0.15f, 0.02f, 6}, paint, false);
  // The loop: a ring of road south of the straight.
  const glm::vec3 loopCentre{0, 0, -430};
  const float loopRadius = 50;
  std::vector<glm::vec3> loopPoints;
  for (int i = 0; i < 36; ++i) {
    const float a = static_cast<float>(i) / 36.0f * 6.2831853f;
    const glm::vec3 p = loopCentre + glm::vec3(std::sin(a) * loopRadius, 0, std::cos(a) * loopRadius);
    SceneObject& seg = Block(e, &world, "loopRoad", p + glm::vec3(0, 0.01f, 0), {10, 0.02f, 9.5f}, asphalt, false);
    seg.transform().SetLocalEulerAngles({0, glm::degrees(a) + 90.0f, 0});
    loopPoints.push_back(loopCentre + glm::vec3(std::sin(a) * (loopRadius - 1.75f), 0, std::cos(a) * (loopRadius - 1.75f)));
  }

  PaintTrack(e, world, paint, loopCentre, loopRadius);

  // Road markers: northbound lane, southbound lane, and the loop.
  std::vector<glm::vec3> north, south;
  for (float z = -380; z <= 120; z += 20) north.push_back({kTrackSpawnX, 0, z});
  for (float z = 120; z >= -380; z -= 20) south.push_back({-kTrackSpawnX, 0, z});
  SceneObject& markers = e.CreateObject("RoadMarkers", &world);
  Markers(e, markers, "north", north, waypointLayer);
  Markers(e, markers, "south", south, waypointLayer);
  const std::vector<engine::Transform*> loop = Markers(e, markers, "loop", loopPoints, waypointLayer);

  // A signalled crossing north of the start: the bus meets its south approach on the way to the wall.
  Block(e, &world, "crossRoad", {0, 0.01f, kTrackJunctionZ}, {80, 0.02f, 10}, asphalt, false);
  BuildSignalJunction(e, &world, "junction", {0, 0, kTrackJunctionZ}, 0);

  // The crash wall across the road.
  SceneObject& wall = Block(e, &world, "crashWall", {0, 2, kTrackWallZ + 0.75f}, {14, 4, 1.5f}, wallPaint, true);
  wall.SetTag("Crashables");

  // A fuel station bay beside the road, south of the start.
  SceneObject& station = e.CreateObject("fuelStation", &world);
  station.transform().localPosition = {9.5f, 1.5f, -40};
  auto& volume = station.AddComponent<engine::BoxCollider>();
  volume.isTrigger = true;
  volume.size = {6, 3, 16};
  station.AddComponent<game::FuelStation>();
  Block(e, &world, "fuelBay", {9.5f, 0.02f, -40}, {6, 0.02f, 16}, fuelPaint, false);
  Block(e, &world, "fuelPump", {13.2f, 1.1f, -40}, {0.8f, 2.2f, 1.2f}, wallPaint, true);

  // A test car lapping the loop, clockwise in its right-hand lane, from where the straight meets it.
  BuildTestCar(e, loopPoints.front() + glm::vec3(0, 0.05f, 0), 90, loop, 1);

  auto& toMenu = e.CreateObject("BackToMenu").AddComponent<game::BackToMenu>();
  if (motorBike) {
    BuildMotorBikeRide(e, toMenu);
    return;
  }

  // The selected bus, or the first of the catalog.
  SceneObject* spawnedBus = nullptr;
  const engine::Template* bus = assets.selectedBus.selectedBus;
  if (!bus) {
    auto all = e.resources().LoadAll("Buses");
    bus = all.empty() ? nullptr : all.front();
  }
  if (bus) {
    SceneObject& spawned = e.Instantiate(*bus);
    spawned.SetName("PlayerBus");
    spawned.transform().SetPosition({kTrackSpawnX, 0.05f, 0});
    spawnedBus = &spawned;
  }

  BuildCameraRig(e, spawnedBus);

  BuildDrivingDisplay(e, assets);
}

}  // namespace

void RegisterTestTrack(engine::Engine& engine, GameAssets& assets) {
  engine.scenes().Register({kTestTrackScene, {}, [&assets](engine::Engine& e, std::any&) { BuildTrack(e, assets, false); }});
  engine.scenes().Register(
      {kMotorBikeTrackScene, {}, [&assets](engine::Engine& e, std::any&) { BuildTrack(e, assets, true); }});
}

}  // namespace content
