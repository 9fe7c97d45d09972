#include "content/CameraRig.h"

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorFilterVolume.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/ParticleEffect.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/CameraManager.h"

namespace content {
namespace {

using engine::SceneObject;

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
  driver.AddComponent<engine::FollowCamera>().target = bus;

  // The aerial view keeps one world offset high above and behind the start.
  SceneObject& aerial = e.CreateObject("m_ArialCamera", &rig);
  aerial.transform().SetPosition(at + glm::vec3(0, 55, -35));  // above the tallest buildings
  aerial.transform().LookAt(at);
  auto& aerialCamera = aerial.AddComponent<engine::Camera>();
  if (bus) aerial.AddComponent<game::CameraFollow>().carTransform = &bus->transform();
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
