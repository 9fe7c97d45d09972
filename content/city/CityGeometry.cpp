// Turns a city layout into its scene objects; materials are one per colour so
// the renderer's batches stay few.
#include "content/city/CityGeometry.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/Ground.h"
#include "content/SignalJunction.h"
#include "content/city/CityDressing.h"
#include "content/city/CityLayout.h"
#include "content/city/CityRoads.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/autopilot/RoadNetwork.h"
#include "game/driving/FuelStation.h"
#include "game/ride/DestinationPoint.h"
#include "game/ride/TriggerEnter.h"

namespace content {
namespace {

using engine::SceneObject;
using MaterialRef = std::shared_ptr<engine::Material>;

// The test against it is strict: the fuel canopy, exactly 0.3 thick, counts as flat too.
constexpr float kFlatSlab = 0.3f;  // metres: boxes no taller than this cast no shadow

// Builds one city under a single root object. Build runs the steps in turn; they read the layout
// and create objects through Box or directly, while Junctions and Stops also record results in
// out_ for the caller. Facades, street furniture and shelters are handed to the CityDressing
// member, which has its own materials. The layout is kept by reference, so it has to live as long
// as the builder.
class CityBuilder {
 public:
  CityBuilder(engine::Engine& e, const CityLayout& city) : e_(e), c_(city), dressing_(e, city) {}

  CityObjects Build() {
    // The root comes first because later steps hang their objects on it, and Materials runs before
    // them because the shared materials are null until then.
    root_ = &e_.CreateObject("City");
    out_.root = root_;
    Materials();
    BuildGround(e_.CreateObject("ground", root_), {0, 0}, {2 * kCityHalfSize + 200, 2 * kCityHalfSize + 200}, ground_);
    Roads();
    Junctions();
    Parks();
    Buildings();
    dressing_.Streets(e_.CreateObject("StreetFurniture", root_));
    FuelStations();
    Stops();
    e_.CreateObject("RoadNetwork", root_).AddComponent<game::RoadNetwork>().graph = MakeRoadGraph(c_);
    return out_;
  }

 private:
  MaterialRef Mat(const std::string& name, engine::Color c) { return std::make_shared<engine::Material>(name, c); }

  void Materials() {
    const CityPalette& p = c_.palette;
    ground_ = Mat("CityGround", p.ground);
    asphalt_ = Mat("Asphalt", p.asphalt);
    sidewalk_ = Mat("Sidewalk", p.sidewalk);
    paint_ = Mat("LanePaint", p.paint);
    park_ = Mat("Park", p.park);
    bayPaint_ = Mat("BusBayPaint", {0.95f, 0.78f, 0.12f, 1});
    stopSign_ = Mat("StopSign", {0.10f, 0.35f, 0.80f, 1});
    metal_ = Mat("StreetMetal", {0.35f, 0.37f, 0.40f, 1});
    fuelRed_ = Mat("FuelPump", {0.85f, 0.15f, 0.12f, 1});
    kerb_ = Mat("Kerb", {0.80f, 0.80f, 0.78f, 1});
  }

  // pos is the middle of the box and size becomes the object's scale, so a box standing on the
  // ground needs half its height added to y.
  SceneObject& Box(SceneObject* parent, const std::string& name, glm::vec3 pos, glm::vec3 size, const MaterialRef& m,
                   bool solid) {
    SceneObject& o = e_.CreateObject(name, parent);
    o.transform().localPosition = pos;
    o.transform().localScale = size;
    auto& r = o.AddComponent<engine::MeshRenderer>();
    r.mesh = engine::PrimitiveMesh::Box;
    r.material = m;
    r.isStatic = true;
    // Road, paint and kerb slabs lie flat: their shadows would be a line no one sees.
    r.castShadows = size.y > kFlatSlab;
    if (solid) o.AddComponent<engine::BoxCollider>();
    return o;
  }

  // The bay on this side of a segment, if any: sidewalks leave a gap for it.
  const BusBay* BayOn(int segment, glm::vec3 side) const {
    const RoadSegment& seg = c_.segments[segment];
    // The sign of the dot product tells which side of the street a bay lies on. The first match
    // wins, sources before destinations, so a side gives way to one bay only.
    const glm::vec3 mid = (seg.a + seg.b) * 0.5f;
    for (const auto* list : {&c_.sources, &c_.destinations})
      for (const BusBay& b : *list)
        if (b.segment == segment && glm::dot(b.bayCentre - mid, side) > 0) return &b;
    return nullptr;
  }

  // Two extents overlap on an axis when twice the distance of their middles is less than their
  // sum. A strip from (9, 0) to (9, 100) and a 4 x 22 station centred at (10, 50) compare 2 < 4
  // and 0 < 122, so they overlap. The strip's own width is not counted, and touching is no
  // overlap.
  bool FuelOn(glm::vec3 from, glm::vec3 to) const {
    for (const FuelSpot& f : c_.fuel) {
      const glm::vec3 mid = (from + to) * 0.5f;
      if (std::abs(f.centre.x - mid.x) * 2 < f.size.x + std::abs(to.x - from.x) &&
          std::abs(f.centre.z - mid.z) * 2 < f.size.z + std::abs(to.z - from.z))
        return true;
    }
    return false;
  }

  // A sidewalk strip from `a` to `b` (centre line points), cut where a bay or fuel stop sits.
  void Sidewalk(SceneObject& parent, glm::vec3 a, glm::vec3 b, bool alongZ, const BusBay* bay, glm::vec3 side) {
    const float h = 0.15f;
    // Lays one piece of sidewalk with its kerb. The kerb is 0.24 m wide with its middle 0.12 m in
    // from the road's side, so the outer faces line up. Only the sidewalk is solid.
    auto strip = [&](glm::vec3 p, glm::vec3 q) {
      const float len = glm::distance(p, q);
      // Leftovers under half a metre are dropped, so no box gets a length of zero.
      if (len < 0.5f) return;
      const glm::vec3 mid = (p + q) * 0.5f + glm::vec3(0, h * 0.5f, 0);
      Box(&parent, "sidewalk", mid, alongZ ? glm::vec3(kSidewalkWidth, h, len) : glm::vec3(len, h, kSidewalkWidth),
          sidewalk_, true);
      // The kerb stones along the road edge, a shade lighter and a little proud.
      Box(&parent, "kerb", mid - side * (kSidewalkWidth * 0.5f - 0.12f) + glm::vec3(0, 0.012f, 0),
          alongZ ? glm::vec3(0.24f, h + 0.025f, len) : glm::vec3(len, h + 0.025f, 0.24f), kerb_, false);
    };
    // A station takes precedence over a bay, and its gap is 2 m longer. The gap lies around the
    // strip's middle: with a bay length of 20, a 100 m strip leaves two pieces of 39 m.
    if (FuelOn(a, b)) {
      const glm::vec3 d = glm::normalize(b - a);
      const glm::vec3 mid = (a + b) * 0.5f;
      strip(a, mid - d * (kBayLength * 0.5f + 1));
      strip(mid + d * (kBayLength * 0.5f + 1), b);
      return;
    }
    if (!bay) {
      strip(a, b);
      return;
    }
    const glm::vec3 d = glm::normalize(b - a);
    const glm::vec3 mid = (a + b) * 0.5f;
    // The cut uses the strip's middle, not the bay's own centre, so the layout has to place bays
    // halfway along a segment.
    strip(a, mid - d * (kBayLength * 0.5f));
    strip(mid + d * (kBayLength * 0.5f), b);
  }

  void Roads() {
    SceneObject& roads = e_.CreateObject("Roads", root_);
    SceneObject& paint = e_.CreateObject("LaneMarkings", root_);
    SceneObject& walks = e_.CreateObject("Sidewalks", root_);
    const float kerbOut = kRoadWidth * 0.5f + kSidewalkWidth * 0.5f;
    for (size_t s = 0; s < c_.segments.size(); ++s) {
      const RoadSegment& seg = c_.segments[s];
      if (!seg.open) continue;
      const float len = glm::distance(seg.a, seg.b);
      const glm::vec3 mid = (seg.a + seg.b) * 0.5f;
      const glm::vec3 d = glm::normalize(seg.b - seg.a);
      // The slab's top lies at 0.02 m and the lane paint's at 0.03, so the visible faces differ in
      // height and do not flicker.
      Box(&roads, "road", mid + glm::vec3(0, 0.01f, 0),
          seg.alongZ ? glm::vec3(kRoadWidth, 0.02f, len) : glm::vec3(len, 0.02f, kRoadWidth), asphalt_, false);
      // Dashes are 4 m long with gaps of 8, and p is a dash's middle: a 30 m street gets them at 4
      // to 8 and 16 to 20. The condition keeps the last one from running into the junction.
      for (float t = 4; t + 4 < len; t += 12) {
        const glm::vec3 p = seg.a + d * (t + 2) + glm::vec3(0, 0.025f, 0);
        Box(&paint, "centreLine", p, seg.alongZ ? glm::vec3(0.15f, 0.01f, 4) : glm::vec3(4, 0.01f, 0.15f), paint_, false);
      }
      // Sidewalks on both sides; east-west ones run on over the corners.
      const float extra = seg.alongZ ? 0.0f : kSidewalkWidth;
      for (float sign : {1.0f, -1.0f}) {
        const glm::vec3 side = seg.alongZ ? glm::vec3(sign, 0, 0) : glm::vec3(0, 0, sign);
        Sidewalk(walks, seg.a - d * extra + side * kerbOut, seg.b + d * extra + side * kerbOut, seg.alongZ,
                 BayOn(static_cast<int>(s), side), side);
      }
    }
  }

  void Junctions() {
    SceneObject& all = e_.CreateObject("Junctions", root_);
    // One entry per junction keeps the approaches on the layout's index; junctions without signals
    // stay empty.
    out_.approaches.assign(c_.junctions.size(), {});
    for (size_t j = 0; j < c_.junctions.size(); ++j) {
      const CityJunction& jn = c_.junctions[j];
      const std::string name = "junction" + std::to_string(j);
      if (jn.signalled) {
        out_.approaches[j] = BuildSignalJunction(e_, &all, name, jn.centre, 0).approaches;
        continue;
      }
      Box(&all, name, jn.centre + glm::vec3(0, 0.01f, 0), {kRoadWidth, 0.02f, kRoadWidth}, asphalt_, false);
    }
  }

  void Parks() {
    SceneObject& parks = e_.CreateObject("Parks", root_);
    for (const OpenGround& p : c_.parks)
      Box(&parks, "park", p.centre + glm::vec3(0, 0.03f, 0), {p.size.x, 0.06f, p.size.z}, park_, false);
  }

  // Each building's collider; the dressing gives it walls, shops and a roof.
  void Buildings() {
    SceneObject& blocks = e_.CreateObject("Buildings", root_);
    for (size_t i = 0; i < c_.buildings.size(); ++i) {
      const Building& b = c_.buildings[i];
      SceneObject& o = e_.CreateObject("building", &blocks);
      // The layout's centre is at ground level, hence the added half height.
      o.transform().localPosition = b.centre + glm::vec3(0, b.size.y * 0.5f, 0);
      o.transform().localScale = b.size;
      // The collider has to be there before the dressing runs, which enlarges it where the walls
      // are raised above shops. Added afterwards, it would cover the walls alone.
      o.AddComponent<engine::BoxCollider>();
      o.SetTag("Crashables");
      dressing_.Building(o, i);
    }
  }

  void FuelStations() {
    SceneObject& all = e_.CreateObject("FuelStations", root_);
    for (size_t i = 0; i < c_.fuel.size(); ++i) {
      const FuelSpot& f = c_.fuel[i];
      SceneObject& station = e_.CreateObject("fuelStation" + std::to_string(i), &all);
      // The station is not scaled, so the volume's size is in metres: 3 high around 1.5, from the
      // ground up.
      station.transform().localPosition = f.centre + glm::vec3(0, 1.5f, 0);
      auto& volume = station.AddComponent<engine::BoxCollider>();
      volume.isTrigger = true;
      volume.size = {f.size.x, 3, f.size.z};
      station.AddComponent<game::FuelStation>();
      Box(&all, "fuelBay", f.centre + glm::vec3(0, 0.012f, 0), {f.size.x, 0.024f, f.size.z}, asphalt_, false);
      const bool alongZ = f.size.z > f.size.x;
      const glm::vec3 pumpSize = alongZ ? glm::vec3(0.8f, 2.2f, 1.2f) : glm::vec3(1.2f, 2.2f, 0.8f);
      for (float k : {-6.0f, 0.0f, 6.0f}) {
        const glm::vec3 along = alongZ ? glm::vec3(0, 0, k) : glm::vec3(k, 0, 0);
        Box(&all, "fuelPump", f.centre + f.pumpOffset + along + glm::vec3(0, 1.1f, 0), pumpSize, fuelRed_, true);
      }
      const glm::vec3 canopy = alongZ ? glm::vec3(5, 0.3f, 22) : glm::vec3(22, 0.3f, 5);
      // At 0.6 of the pump offset the canopy hangs between bay and pumps, its underside at 5 -
      // 0.15 = 4.85 m.
      Box(&all, "fuelCanopy", f.centre + f.pumpOffset * 0.6f + glm::vec3(0, 5, 0), canopy, bayPaint_, false);
    }
  }

  // The painted bay, a stop post beside it, and the marker object itself.
  SceneObject& StopMarker(SceneObject& parent, const std::string& name, const BusBay& bay) {
    Box(root_, "busBay", bay.bayCentre + glm::vec3(0, 0.011f, 0), {bay.baySize.x, 0.022f, bay.baySize.z}, asphalt_,
        false);
    // Forward turned a quarter towards the kerb: (0, 0, 1) gives (1, 0, 0).
    const glm::vec3 r{bay.forward.z, 0, -bay.forward.x};
    const glm::vec3 outline = bay.zoneSize.x > bay.zoneSize.z ? glm::vec3(bay.zoneSize.x, 0.01f, 0.2f)
                                                               : glm::vec3(0.2f, 0.01f, bay.zoneSize.z);
    const float halfWidth = kZoneWidth * 0.5f;
    Box(root_, "bayLine", bay.stop + r * halfWidth + glm::vec3(0, 0.03f, 0), outline, bayPaint_, false);
    Box(root_, "bayLine", bay.stop - r * halfWidth + glm::vec3(0, 0.03f, 0), outline, bayPaint_, false);
    // The post is solid, so it stands outside the zone: 1.2 m beyond its kerb side and 1 m past
    // its front end.
    const glm::vec3 postAt = bay.stop + r * (halfWidth + 1.2f) + bay.forward * (kZoneLength * 0.5f + 1);
    Box(root_, "stopPost", postAt + glm::vec3(0, 1.4f, 0), {0.12f, 2.8f, 0.12f}, metal_, true);
    // A round blue sign on a white plate, facing the approaching bus.
    SceneObject& sign = Box(root_, "stopSign", postAt + glm::vec3(0, 2.5f, 0), {0.72f, 0.06f, 0.72f}, stopSign_, false);
    sign.GetComponent<engine::MeshRenderer>()->mesh = engine::PrimitiveMesh::Cylinder;
    // Yaw counts from z, so x goes in first: forward (0, 0, 1) gives 0 and (1, 0, 0) gives 90
    // degrees. The pitch of 90 then tips the flat cylinder on edge, its round face looking along
    // the road.
    const float yaw = glm::degrees(std::atan2(bay.forward.x, bay.forward.z));
    sign.transform().SetLocalEulerAngles({90, yaw, 0});
    // The plate sits behind the sign as seen by a bus driving along forward; 0.8 against 0.72
    // leaves a rim of 4 cm around the blue.
    SceneObject& plate = Box(root_, "stopPlate", postAt + glm::vec3(0, 2.5f, 0) + bay.forward * 0.035f,
                             {0.8f, 0.02f, 0.8f}, kerb_, false);
    plate.GetComponent<engine::MeshRenderer>()->mesh = engine::PrimitiveMesh::Cylinder;
    plate.transform().SetLocalEulerAngles({90, yaw, 0});

    SceneObject& marker = e_.CreateObject(name, &parent);
    // The marker keeps its scale of 1, so what Stops places under it is measured in metres.
    marker.transform().localPosition = bay.stop + glm::vec3(0, 0.05f, 0);
    return marker;
  }

  void Stops() {
    SceneObject& sources = e_.CreateObject("SourcePoints", root_);
    SceneObject& destinations = e_.CreateObject("DestinationPoints", root_);
    SceneObject& shelters = e_.CreateObject("StopShelters", root_);
    for (size_t i = 0; i < c_.sources.size(); ++i) {
      // Points are pushed in layout order, so a point's index is also its bay's index.
      out_.sourcePoints.push_back(&StopMarker(sources, "source" + std::to_string(i), c_.sources[i]).transform());
      dressing_.Stop(shelters, c_.sources[i], false);
    }
    for (size_t i = 0; i < c_.destinations.size(); ++i) {
      const BusBay& bay = c_.destinations[i];
      SceneObject& marker = StopMarker(destinations, "destination" + std::to_string(i), bay);
      dressing_.Stop(shelters, bay, true);
      out_.destinationPoints.push_back(&marker.transform());
      // A glowing pillar over the chosen stop, so the player sees it from afar.
      Box(&marker, "beacon", {0, 6, 0}, {0.6f, 12, 0.6f}, bayPaint_, false);

      SceneObject& arrival = e_.CreateObject("arrival", &marker);
      arrival.transform().localPosition = {0, 1.5f, 0};
      auto& arrivalBox = arrival.AddComponent<engine::BoxCollider>();
      arrivalBox.isTrigger = true;
      // Two metres longer and wider than the parking zone, 1 m on each side, so a bus touches this
      // trigger before the zone itself.
      arrivalBox.size = bay.zoneSize + glm::vec3(2, 0, 2);
      arrival.AddComponent<game::DestinationPoint>();

      SceneObject& zone = e_.CreateObject("parkingZone", &marker);
      zone.transform().localPosition = {0, 1.5f, 0};
      auto& zoneBox = zone.AddComponent<engine::BoxCollider>();
      zoneBox.isTrigger = true;
      zoneBox.size = bay.zoneSize;
      auto& parking = zone.AddComponent<game::TriggerEnter>();
      // The trigger component gets plain pointers to the logo and, below, the particle effect;
      // both sit under the same marker as the zone and have to live as long as it does.
      parking.ParkingLogo = &Box(&marker, "ParkingLogo", {0, 4.5f, 0}, {1.6f, 1.6f, 0.2f}, stopSign_, false);
      SceneObject& triangle = e_.CreateObject("parkingTriangle", &marker);
      auto& effect = triangle.AddComponent<engine::ParticleEffect>();
      effect.emitterCenter = {0, 0.2f, 0};
      effect.emitterSize = {bay.zoneSize.x, 0, bay.zoneSize.z};
      effect.startSpeed = -1.5f;
      effect.startSize = 0.12f;
      effect.emissionRate = 40;
      effect.color = {1, 0.2f, 0.1f, 1};
      parking.parkingTriangle = &effect;
    }
  }

  engine::Engine& e_;
  const CityLayout& c_;
  SceneObject* root_ = nullptr;
  CityObjects out_;
  MaterialRef ground_, asphalt_, sidewalk_, paint_, park_, bayPaint_, stopSign_, metal_, fuelRed_, kerb_;
  CityDressing dressing_;
};

}  // namespace

// The builder is gone once the call returns; the result points to scene objects created through
// the engine, not into the builder.
CityObjects BuildCityGeometry(engine::Engine& engine, const CityLayout& city) { return CityBuilder(engine, city).Build(); }

}  // namespace content
