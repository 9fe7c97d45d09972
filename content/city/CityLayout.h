// A seeded, plain description of one ride city: streets, junctions, lanes,
// buildings, bus bays, fuel stations and the drivable surface. Holds no engine
// objects, so it is made on a worker thread and checked in tests without a scene.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Color.h"

namespace content {

// Measures shared by every city, metres.
inline constexpr float kCityHalfSize = 720.0f;   // street lines run from -720 to +720 on both axes
inline constexpr float kRoadWidth = 10.0f;       // kerb to kerb, one lane each way
inline constexpr float kLaneOffset = 2.5f;       // lane centre from the road's centre line
inline constexpr float kSidewalkWidth = 3.0f;
inline constexpr float kBuildingSetback = 1.5f;  // gap between sidewalk and building fronts
inline constexpr float kBayDepth = 3.5f;         // a bus bay cuts this far into the sidewalk
inline constexpr float kBayLength = 30.0f;       // bay cut along the kerb, tapers included
inline constexpr float kZoneLength = 14.0f;      // parking zone: a 12 m bus with a metre to spare
inline constexpr float kZoneWidth = 4.0f;

// The colours of a city; one material per colour keeps the renderer's batches few.
struct CityPalette {
  engine::Color ground;
  engine::Color asphalt;
  engine::Color sidewalk;
  engine::Color paint;
  engine::Color park;
  std::vector<engine::Color> buildings;  // a building picks one of these
  float minHeight = 8;
  float maxHeight = 40;
};

// One street line: a north-south street at x = pos, or an east-west street at z = pos.
struct StreetLine {
  float pos = 0;
  bool avenue = false;
};

struct CityJunction {
  glm::vec3 centre{0};
  int ix = 0, iz = 0;  // indices of the crossing street lines
  bool signalled = false;
};

// A road piece between two neighbouring junctions, kerb edge to kerb edge of their pads.
struct RoadSegment {
  int from = 0, to = 0;  // junction indices; travel "forward" goes from -> to
  glm::vec3 a{0}, b{0};  // centre line ends (at the pads' edges)
  bool alongZ = false;   // runs north-south
  bool open = true;      // closed segments are blocked off into larger blocks
};

// A one-way lane along an open segment, its road markers in travel order.
struct CityLane {
  int segment = 0;
  bool forward = true;              // from -> to
  std::vector<glm::vec3> markers;   // at road level
  int next = -1;                    // lane the last marker leads on to, past the junction
};

struct Building {
  glm::vec3 centre{0};  // base centre at ground level
  glm::vec3 size{0};
  int colour = 0;       // index into the palette's building colours
};

// A kerbside bay with its stop marker and parking zone. The bus stops facing `forward`.
struct BusBay {
  glm::vec3 stop{0};     // marker position, centre of the zone, at road level
  glm::vec3 forward{0};  // unit travel direction
  glm::vec3 zoneSize{0}; // world-axis extents of the parking zone (x, height, z)
  glm::vec3 baySize{0};  // world-axis extents of the bay surface cut into the sidewalk
  glm::vec3 bayCentre{0};
  int segment = 0;
  bool source = false;
};

struct FuelSpot {
  glm::vec3 centre{0};   // centre of the fuel bay at road level
  glm::vec3 size{0};     // world-axis extents of the bay
  glm::vec3 pumpOffset{0};  // pump island from the centre, away from the road
};

// A piece of land that is not built on: closed streets and parks.
struct OpenGround {
  glm::vec3 centre{0};
  glm::vec3 size{0};
};

struct CityLayout {
  std::string name;
  std::uint32_t seed = 0;
  CityPalette palette;
  std::vector<StreetLine> xs;  // north-south streets, west to east
  std::vector<StreetLine> zs;  // east-west streets, south to north
  std::vector<CityJunction> junctions;
  std::vector<RoadSegment> segments;
  std::vector<CityLane> lanes;
  std::vector<Building> buildings;
  std::vector<BusBay> sources;
  std::vector<BusBay> destinations;
  std::vector<FuelSpot> fuel;
  std::vector<OpenGround> parks;
  engine::NavGeometry drivable;  // roads, junction pads, bays and fuel bays
};

// How a city's navigation mesh is built: streets are wide and square, so a coarser grid than
// the engine's default keeps routes just as good and builds several times faster.
engine::NavBuildSettings CityNavSettings();

// The ten cities, in the order of the city selection screen.
const std::vector<std::string>& CityNames();

// A city's colours by its button name; an unknown name gets the first city's.
const CityPalette& CityPaletteOf(std::string_view cityName);

// The layout of a city by its button name; an unknown name gets the first city.
CityLayout MakeCityLayout(std::string_view cityName);

}  // namespace content
