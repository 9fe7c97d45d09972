#include "content/CameraRig.h"

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorFilterVolume.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Material.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/CameraObstacleAvoider.h"
#include "game/presentation/CameraManager.h"

namespace content {
namespace {

using engine::SceneObject;

// Right, up, ahead of the bus: 30 m up and 24 m behind, looking down at about 50 degrees.
constexpr glm::vec3 kAerialOffset{0.0f, 30.0f, -24.0f};

glm::vec3 BusPosition(SceneObject* bus) { return bus ? bus->transform().position() : glm::vec3(0.0f); }

}  // namespace

game::CameraManager& BuildCameraRig(engine::Engine& e, SceneObject* bus) {
  const glm::vec3 at = BusPosition(bus);
  SceneObject& rig = e.CreateObject("CameraRig");

  // The driver view eases in behind the bus and swings round corners with it.
  SceneObject& driver = e.CreateObject("m_DriverCamera", &rig);
  driver.transform().SetPosition(at + glm::vec3(6, 6, -16));
  driver.transform().LookAt(at + glm::vec3(0, 1.5f, 6));
  auto& driverCamera = driver.AddComponent<engine::Camera>();
  auto& chase = driver.AddComponent<engine::FollowCamera>();
  chase.target = bus;
  // Far and high enough that the whole bus sits above the cluster at the bottom of the screen.
  chase.offset = {0.0f, 5.5f, -19.0f};
  chase.lookAt = {0.0f, 0.0f, 3.0f};
  chase.positionSharpness = 3.0f;  // trails a little, so turns swing the view
  chase.lookSharpness = 5.0f;

  // The aerial view: high above and behind the bus, turning with it, steep enough to look
  // down the street over the buildings either side; what still stands in the way turns
  // see-through.
  SceneObject& aerial = e.CreateObject("m_ArialCamera", &rig);
  aerial.transform().SetPosition(at + kAerialOffset);
  aerial.transform().LookAt(at);
  auto& aerialCamera = aerial.AddComponent<engine::Camera>();
  if (bus) {
    auto& follow = aerial.AddComponent<game::CameraFollow>();
    follow.carTransform = &bus->transform();
    follow.takeOffsetOnFirstFrame = false;
    follow.offset = kAerialOffset;
    follow.turnWithCar = true;
    follow.snapDistance = 60.0f;
    auto& avoider = aerial.AddComponent<game::CameraObstacleAvoider>();
    avoider.target = bus;
    avoider.transparentmat = std::make_shared<engine::Material>("SeeThrough", engine::Color{0.85f, 0.88f, 0.92f, 0.25f});
  }
  aerial.SetActive(false);

  // The rear camera rides on the bus looking back; the display shows its picture.
  SceneObject& rear = e.CreateObject("m_RearViewCamera", bus ? bus : &rig);
  rear.transform().localPosition = {0, 2.6f, -6.5f};
  rear.transform().SetLocalEulerAngles({12, 180, 0});
  auto& rearCamera = rear.AddComponent<engine::Camera>();
  rearCamera.targetTexture = "RearView";
  rearCamera.fieldOfView = 70;
  rear.SetActive(false);

  SceneObject& map = e.CreateObject("m_MapCamera", &rig);
  map.transform().SetPosition(at + glm::vec3(0, 250, 0));
  map.transform().SetEulerAngles({90, 0, 0});
  auto& mapCamera = map.AddComponent<engine::Camera>();
  mapCamera.targetTexture = "MapView";
  map.SetActive(false);

  // Rain falls from a box over the bus, so it is wherever the player looks.
  SceneObject& rain = e.CreateObject("rainParticles", bus ? bus : &rig);
  rain.transform().localPosition = {0, 18, 0};
  auto& particles = rain.AddComponent<engine::ParticleEffect>();
  particles.emitterSize = {70, 0, 70};
  particles.emissionRate = 1500;
  particles.lifetime = 1.6f;
  particles.startSpeed = 14;
  particles.startSize = 0.04f;

  auto& volume = e.CreateObject("globalVolume", &rig).AddComponent<engine::ColorFilterVolume>();

  auto& manager = rig.AddComponent<game::CameraManager>();
  manager.m_DriverCamera = &driverCamera;
  manager.m_ArialCamera = &aerialCamera;
  manager.m_RearViewCamera = &rearCamera;
  manager.m_MapCamera = &mapCamera;
  manager.rainParticles = &particles;
  manager.globalVolume = &volume;
  volume.colorFilter = manager.dayLightColor;
  return manager;
}

}  // namespace content
