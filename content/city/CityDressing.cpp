/*
 * Places the look of a city as small static meshes at spots worked out from the layout. The
 * constructor makes the shared materials, and the other methods pick from them, apart from the
 * timetable panel that each stop makes for itself. Building, Streets and Stop add their parts
 * through Piece, which creates one object with its renderer. Choices that look random come from
 * hashed indices, so the same layout gives the same city each time. The layout is held by
 * reference and has to outlive the object.
 */
#include "content/city/CityDressing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <glm/geometric.hpp>

#include "content/city/FacadeArt.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using engine::Color;
using engine::PrimitiveMesh;
using engine::SceneObject;

constexpr int kBox = static_cast<int>(PrimitiveMesh::Box);
constexpr int kCylinder = static_cast<int>(PrimitiveMesh::Cylinder);
constexpr int kCone = static_cast<int>(PrimitiveMesh::Cone);

// The facade styles a city builds in, so two cities differ at a glance.
std::vector<int> StylesOf(const std::string& city) {
  using S = FacadeStyle;
  // A style listed twice is drawn twice as often: about two BOSTON buildings in three are brick.
  static const std::map<std::string, std::vector<S>> styles{
      {"LOS ANGELS", {S::Stucco, S::Ribbon, S::Glass}}, {"BOSTON", {S::Brick, S::Classic, S::Brick}},
      {"BUENOS ARIES", {S::Classic, S::Stucco}},        {"MOSCOW", {S::Ribbon, S::Classic, S::Ribbon}},
      {"DUBAI", {S::Glass, S::Glass, S::Ribbon}},       {"CAPE TOWN", {S::Stucco, S::Brick}},
      {"MUMBAI", {S::Ribbon, S::Stucco}},               {"BEJING", {S::Ribbon, S::Glass}},
      {"SYDNEY", {S::Glass, S::Brick}},                 {"PARIS", {S::Classic}},
  };
  auto it = styles.find(city);
  // An unknown name falls back to the map's first key in sorted order, BEJING with Ribbon and
  // Glass, not to the first entry written above.
  const std::vector<S>& list = it == styles.end() ? styles.begin()->second : it->second;
  std::vector<int> out;
  for (S s : list) out.push_back(static_cast<int>(s));
  return out;
}

// Mixes the bits so that neighbouring indices give unrelated values. It keeps no state: equal
// input gives equal output.
std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352DU;
  x ^= x >> 15;
  x *= 0x846CA68BU;
  x ^= x >> 16;
  return x;
}

Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

std::shared_ptr<engine::Material> Mat(const std::string& name, Color c) {
  return std::make_shared<engine::Material>(name, c);
}

// World-axis size of a piece laid out along a horizontal direction.
glm::vec3 Along(glm::vec3 forward, float along, float height, float across) {
  // Pieces are not turned, so the direction only chooses which axis takes the length: facing z,
  // 4.6 along, 0.14 high and 1.9 across becomes (1.9, 0.14, 4.6). A diagonal would be snapped to x
  // or z.
  return std::abs(forward.z) > std::abs(forward.x) ? glm::vec3(across, height, along) : glm::vec3(along, height, across);
}

}  // namespace

CityDressing::CityDressing(engine::Engine& engine, const CityLayout& city)
    : e_(engine), c_(city), styles_(StylesOf(city.name)) {
  const FacadeArt& art = Facades();
  const auto& colours = c_.palette.buildings;
  for (size_t c = 0; c < colours.size(); ++c) {
    std::vector<MaterialRef> row;
    for (int s = 0; s < kFacadeStyles; ++s) {
      // One material per pair of colour and style, found later as walls_[colour][style], so
      // buildings alike in both share it.
      auto m = Mat("Facade" + std::to_string(c) + "_" + std::to_string(s), colours[c]);
      m->mainTexture = &art.storeys[static_cast<size_t>(s)];
      // Tile sizes lie in one flat array as pairs of width and height: style 2 reads entries 4 and
      // 5.
      m->tileWidth = FacadeArt::kStoreyTile[static_cast<size_t>(s) * 2];
      m->tileHeight = FacadeArt::kStoreyTile[static_cast<size_t>(s) * 2 + 1];
      row.push_back(std::move(m));
    }
    walls_.push_back(std::move(row));
    roofs_.push_back(Mat("Roof" + std::to_string(c), Darker(colours[c], 0.72f)));
  }
  shops_ = Mat("ShopFronts", {0.96f, 0.95f, 0.93f, 1});
  shops_->mainTexture = &art.shops;
  shops_->tileWidth = FacadeArt::kShopWidth;
  shops_->tileHeight = FacadeArt::kShopHeight;
  slate_ = Mat("SlateRoof", {0.33f, 0.37f, 0.42f, 1});
  roofGear_ = Mat("RoofGear", {0.62f, 0.63f, 0.64f, 1});
  pole_ = Mat("LampPole", {0.22f, 0.24f, 0.26f, 1});
  lampHead_ = Mat("LampHead", {0.95f, 0.93f, 0.82f, 1});
  trunk_ = Mat("TreeTrunk", {0.36f, 0.26f, 0.17f, 1});
  leaves_ = Mat("Leaves", Darker(c_.palette.park, 0.85f));
  leavesDark_ = Mat("LeavesDark", Darker(c_.palette.park, 0.62f));
  shelterGlass_ = Mat("ShelterGlass", {0.70f, 0.82f, 0.88f, 0.45f});
  shelterRoof_ = Mat("ShelterRoof", {0.16f, 0.38f, 0.62f, 1});
  bench_ = Mat("ShelterBench", {0.45f, 0.30f, 0.18f, 1});
  zonePaint_ = Mat("DestinationOutline", {1.0f, 0.85f, 0.15f, 1});
  zonePaint_->EnableKeyword("_EMISSION");
  zonePaint_->emissionColor = {0.9f, 0.7f, 0.1f, 1};
}

// The position is the middle of the piece in the parent's space and the size goes in as scale, so
// the parent has to be unscaled. No collider is added.
SceneObject& CityDressing::Piece(SceneObject& parent, int mesh, glm::vec3 at, glm::vec3 size,
                                 const MaterialRef& material, int detail, bool shadow) {
  SceneObject& o = e_.CreateObject("piece", &parent);
  o.transform().localPosition = at;
  o.transform().localScale = size;
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.mesh = static_cast<PrimitiveMesh>(mesh);
  r.material = material;
  r.isStatic = true;
  r.castShadows = shadow;
  r.detail = detail;
  return o;
}

// Style, shops and roof come from different bits of one hash of index and seed. The collider
// object needs its BoxCollider and a parent beforehand: the added pieces become its siblings, as
// children would be stretched by the building's scale.
void CityDressing::Building(SceneObject& collider, size_t index) {
  const content::Building& b = c_.buildings[index];
  const std::uint32_t hash = Hash(static_cast<std::uint32_t>(index) * 2654435761U + c_.seed);
  SceneObject& parent = collider.transform().parent()->object();
  const int style = styles_[hash % styles_.size()];
  // The remainder keeps a colour number past the palette's end in range; the palette needs at
  // least one building colour.
  const size_t colour = static_cast<size_t>(b.colour) % walls_.size();
  const glm::vec3 base = b.centre;
  const float h = b.size.y, sx = b.size.x, sz = b.size.z;
  // Most buildings keep shops on the ground floor, set back under the storeys above; the
  // walls are the collider's own box, drawn over the shops' height too where there are none.
  const bool shops = h >= 7.0f && (hash >> 8) % 5 != 0;
  auto& walls = collider.AddComponent<engine::MeshRenderer>();
  walls.material = walls_[colour][static_cast<size_t>(style)];
  walls.isStatic = true;
  if (shops) {
    const float ground = FacadeArt::kShopHeight;
    // The walls shrink to the storeys above the shops, so the box is enlarged in their local
    // units. With shops 4 high and h = 24, the walls are 20 high around y = 14; the box gets size
    // 24 / 20 = 1.2 and centre -2 / 20 = -0.1, which is again 24 m around y = 12.
    collider.transform().localPosition = base + glm::vec3(0, ground + (h - ground) * 0.5f, 0);
    collider.transform().localScale = {sx, h - ground, sz};
    // The collider still holds the whole building, shops and all.
    if (auto* box = collider.GetComponent<engine::BoxCollider>()) {
      box->size = {1, h / (h - ground), 1};
      box->center = {0, -ground * 0.5f / (h - ground), 0};
    }
    Piece(parent, kBox, base + glm::vec3(0, ground * 0.5f, 0), {sx - 0.6f, ground, sz - 0.6f}, shops_);
  }
  // The roof edge, a little proud of the walls.
  Piece(parent, kBox, base + glm::vec3(0, h + 0.3f, 0), {sx + 0.35f, 0.6f, sz + 0.35f}, roofs_[colour]);

  // Fresh bits for the roof: the lowest two pick a corner, the third picks tank or machinery.
  const std::uint32_t r = hash >> 12;
  // Roof gear is centred 2.5 m in from the edges: a width of 20 gives 7.5 or -7.5.
  const float cornerX = (sx * 0.5f - 2.5f) * ((r & 1) ? 1.0f : -1.0f);
  const float cornerZ = (sz * 0.5f - 2.5f) * ((r & 2) ? 1.0f : -1.0f);
  switch (static_cast<FacadeStyle>(style)) {
    case FacadeStyle::Classic:  // a slate mansard storey
      Piece(parent, kBox, base + glm::vec3(0, h + 0.6f + 1.2f, 0), {sx - 1.6f, 2.4f, sz - 1.6f}, slate_);
      break;
    case FacadeStyle::Glass:  // a stepped crown on the tall ones
      if (h > 30)
        Piece(parent, kBox, base + glm::vec3(0, h + 2.1f, 0), {sx * 0.7f, 3.0f, sz * 0.7f},
              walls_[colour][static_cast<size_t>(style)]);
      else
        Piece(parent, kBox, base + glm::vec3(cornerX, h + 1.2f, cornerZ), {2.2f, 1.2f, 1.6f}, roofGear_, 2);
      break;
    default:  // machinery or a water tank on a flat roof
      if (r & 4)
        Piece(parent, kCylinder, base + glm::vec3(-cornerX, h + 2.0f, -cornerZ), {2.2f, 2.6f, 2.2f}, roofGear_, 1);
      else
        Piece(parent, kBox, base + glm::vec3(cornerX, h + 1.2f, cornerZ), {2.4f, 1.2f, 1.8f}, roofGear_, 2);
      break;
  }
}

// Bays are tested as a circle around their centre, fuel stops as a rectangle grown by the
// clearance on each side. Height is ignored.
bool CityDressing::NearStopOrFuel(glm::vec3 p, float clearance) const {
  for (const auto* list : {&c_.sources, &c_.destinations})
    for (const BusBay& b : *list)
      if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(b.bayCentre.x, b.bayCentre.z)) < kBayLength * 0.5f + clearance)
        return true;
  for (const FuelSpot& f : c_.fuel)
    if (std::abs(p.x - f.centre.x) < f.size.x * 0.5f + clearance && std::abs(p.z - f.centre.z) < f.size.z * 0.5f + clearance)
      return true;
  return false;
}

void CityDressing::Streets(SceneObject& parent) {
  auto lamp = [&](glm::vec3 foot, glm::vec3 toRoad) {
    Piece(parent, kBox, foot + glm::vec3(0, 3.6f, 0), {0.16f, 7.2f, 0.16f}, pole_);
    // The arm is 1.9 m long and centred 0.95 m out, so it starts at the pole. With the foot 0.55 m
    // behind the kerb it reaches 1.35 m over the road.
    Piece(parent, kBox, foot + toRoad * 0.95f + glm::vec3(0, 7.05f, 0), Along(toRoad, 1.9f, 0.16f, 0.3f), lampHead_, 0,
          false);
  };
  auto tree = [&](glm::vec3 foot, float scale, int detail, bool dark) {
    Piece(parent, kBox, foot + glm::vec3(0, 1.3f * scale, 0), glm::vec3(0.35f, 2.6f, 0.35f) * scale, trunk_, detail);
    Piece(parent, kCone, foot + glm::vec3(0, 4.6f * scale, 0), glm::vec3(3.6f, 5.0f, 3.6f) * scale,
          dark ? leavesDark_ : leaves_, detail);
  };

  const float kerb = kRoadWidth * 0.5f;
  for (size_t s = 0; s < c_.segments.size(); ++s) {
    const RoadSegment& seg = c_.segments[s];
    if (!seg.open) continue;
    const float len = glm::distance(seg.a, seg.b);
    const glm::vec3 d = glm::normalize(seg.b - seg.a);
    // A street along z lies on one x line of the grid, so its avenue flag is looked up by ix, and
    // the other way round.
    const bool avenue = seg.alongZ ? c_.xs[static_cast<size_t>(c_.junctions[static_cast<size_t>(seg.from)].ix)].avenue
                                   : c_.zs[static_cast<size_t>(c_.junctions[static_cast<size_t>(seg.from)].iz)].avenue;
    int n = 0;
    // Spots are 21 m apart and keep 14 m from both ends: a 100 m street gets t = 14, 35, 56 and
    // 77.
    for (float t = 14; t + 14 < len; t += 21, ++n) {
      const float sign = (n % 2) ? 1.0f : -1.0f;
      const glm::vec3 side = seg.alongZ ? glm::vec3(sign, 0, 0) : glm::vec3(0, 0, sign);
      const glm::vec3 along = seg.a + d * t;
      // Of each four spots the first three get a lamp, on alternating sides.
      if (n % 2 == 0 || n % 4 == 1) {
        const glm::vec3 foot = along + side * (kerb + 0.55f);
        if (!NearStopOrFuel(foot, 4)) lamp(foot, -side);
      }
      // Trees stand across the street from their spot and 7 m further on, which keeps them apart
      // from the lamps. Avenues have one at each spot, other streets at every third.
      if (avenue || n % 3 == 2) {
        const glm::vec3 foot = along - side * (kerb + kSidewalkWidth - 0.9f) + d * 7.0f;
        if (!NearStopOrFuel(foot, 3)) tree(foot, 0.8f, avenue ? 0 : 1, (n / 2) % 2 == 0);
      }
    }
  }

  for (size_t p = 0; p < c_.parks.size(); ++p) {
    const OpenGround& g = c_.parks[p];
    const float step = 13.0f;
    int k = 0;
    // Rows start 5 m inside one edge and end more than 4 m before the other, so the shift of up to
    // 3 m below keeps trunks within the park.
    for (float x = -g.size.x * 0.5f + 5; x < g.size.x * 0.5f - 4; x += step)
      for (float z = -g.size.z * 0.5f + 5; z < g.size.z * 0.5f - 4; z += step, ++k) {
        const std::uint32_t h = Hash(static_cast<std::uint32_t>(p * 7919 + static_cast<size_t>(k)));
        if (h % 6 == 0) continue;  // clearings
        const glm::vec3 jitter{static_cast<float>(h % 7) - 3.0f, 0, static_cast<float>((h >> 4) % 7) - 3.0f};
        tree(g.centre + glm::vec3(x, 0, z) + jitter, 0.85f + static_cast<float>((h >> 8) % 5) * 0.1f, 0, h & 1);
      }
  }
}

void CityDressing::Stop(SceneObject& parent, const BusBay& bay, bool destination) {
  const glm::vec3 f = bay.forward;
  const glm::vec3 r{f.z, 0, -f.x};  // towards the kerb
  // The shelter stands on the sidewalk just past the bay, its back to the buildings.
  const glm::vec3 at = bay.stop + f * (kBayLength * 0.5f + 3.5f) + r * 0.55f;
  Piece(parent, kBox, at + glm::vec3(0, 2.65f, 0), Along(f, 4.6f, 0.14f, 1.9f), shelterRoof_);
  Piece(parent, kBox, at + r * 0.8f + glm::vec3(0, 1.4f, 0), Along(f, 4.3f, 2.2f, 0.05f), shelterGlass_, 0, false);
  for (float end : {-1.0f, 1.0f}) {
    Piece(parent, kBox, at + f * (end * 2.15f) + glm::vec3(0, 1.3f, 0), Along(f, 0.05f, 2.2f, 1.5f), shelterGlass_, 0,
          false);
    for (float across : {-0.8f, 0.8f})
      Piece(parent, kBox, at + f * (end * 2.2f) + r * across + glm::vec3(0, 1.3f, 0), {0.09f, 2.6f, 0.09f}, pole_);
  }
  Piece(parent, kBox, at + r * 0.45f + glm::vec3(0, 0.5f, 0), Along(f, 3.2f, 0.08f, 0.45f), bench_);
  // The stand spans 0.04 to 0.46 m and the seat begins at 0.46, so they meet without a gap.
  Piece(parent, kBox, at + r * 0.45f + glm::vec3(0, 0.25f, 0), Along(f, 2.8f, 0.42f, 0.08f), pole_, 1);
  // A lit timetable panel at the shelter's far end.
  auto panel = Mat("TimetablePanel", {0.85f, 0.92f, 1.0f, 1});
  panel->EnableKeyword("_EMISSION");
  panel->emissionColor = {0.55f, 0.65f, 0.8f, 1};
  Piece(parent, kBox, at + f * 2.6f + glm::vec3(0, 1.3f, 0), Along(f, 0.12f, 1.8f, 1.1f), panel);

  if (!destination) return;
  // The destination's zone, outlined all round in glowing paint.
  const float halfL = kZoneLength * 0.5f, halfW = kZoneWidth * 0.5f;
  // The long lines are 0.3 m longer than the zone, the width of the short ones, so the corners
  // close. Their tops lie 5 mm above the bay lines that CityBuilder paints.
  for (float side : {-1.0f, 1.0f}) {
    Piece(parent, kBox, bay.stop + r * (side * halfW) + glm::vec3(0, 0.035f, 0), Along(f, kZoneLength + 0.3f, 0.01f, 0.3f),
          zonePaint_, 0, false);
    Piece(parent, kBox, bay.stop + f * (side * halfL) + glm::vec3(0, 0.035f, 0), Along(f, 0.3f, 0.01f, kZoneWidth),
          zonePaint_, 0, false);
  }
}

}  // namespace content
