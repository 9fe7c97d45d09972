// Makes the seeded layout of a ride city: a jittered street grid with a few
// closed streets and parks, lanes with road markers, buildings, bays and fuel stops.
#include "content/city/CityLayout.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"

namespace content {
namespace {

using engine::Color;

constexpr int kStopsPerList = 14;   // every city lists 16 names of each kind
constexpr int kFuelStations = 3;
constexpr float kMarkerSpacing = 25.0f;

struct CityStyle {
  const char* name;
  std::uint32_t seed;
  CityPalette palette;
};

Color Hex(std::uint32_t rgb) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

// The paint colour is fixed here, so the rows of Styles share one road marking colour.
CityPalette Palette(std::uint32_t ground, std::uint32_t asphalt, std::uint32_t sidewalk, std::uint32_t park,
                    std::vector<std::uint32_t> walls, float minH, float maxH) {
  CityPalette p;
  p.ground = Hex(ground);
  p.asphalt = Hex(asphalt);
  p.sidewalk = Hex(sidewalk);
  p.paint = Hex(0xF2F0E6);
  p.park = Hex(park);
  for (std::uint32_t w : walls) p.buildings.push_back(Hex(w));
  p.minHeight = minH;
  p.maxHeight = maxH;
  return p;
}

// Built once and kept for the whole run, because CityPaletteOf hands out references into it. The
// first row doubles as the fallback for unknown names, and the row order becomes the order of
// CityNames. Changing a seed redraws that city's streets.
const std::vector<CityStyle>& Styles() {
  static const std::vector<CityStyle> styles = {
      {"LOS ANGELS", 1101, Palette(0xB9A77A, 0x3A3A3D, 0xCFC6B0, 0x7C9A48, {0xE8D8B8, 0xD9A67E, 0xF1EDE4, 0xB8C4C9}, 6, 45)},
      {"BOSTON", 2203, Palette(0x5E7A45, 0x2E3033, 0xA9A59D, 0x3F6B35, {0x9B4A36, 0x7E3B2C, 0xC9B79C, 0x6B6F73}, 8, 35)},
      {"BUENOS ARIES", 3307, Palette(0x6F8A4C, 0x343536, 0xC2B8A6, 0x4E7D3A, {0xE3C6A8, 0xC98E6B, 0xEDE3D0, 0x8FA6B2}, 10, 40)},
      {"MOSCOW", 4409, Palette(0x8A9184, 0x2B2C2F, 0xB5B3AE, 0x4B6B45, {0xC9C1B3, 0xA65E4E, 0xE6DFC8, 0x7D8790}, 12, 55)},
      {"DUBAI", 5501, Palette(0xD8C49A, 0x38383A, 0xE6DCC6, 0x8FA558, {0xE9E4DA, 0x9FB8C8, 0xC8B58E, 0x6E8FA8}, 15, 120)},
      {"CAPE TOWN", 6611, Palette(0x7D8F55, 0x333438, 0xBDB6A8, 0x5B8A43, {0xF3F0E8, 0xE4C27A, 0x9CC2C9, 0xD7806A}, 6, 30)},
      {"MUMBAI", 7717, Palette(0x9A8C63, 0x3D3B38, 0xB9AE98, 0x5E8C3E, {0xE6B88A, 0xD9D2C0, 0xB07A63, 0x86A5A0}, 10, 60)},
      {"BEJING", 8819, Palette(0x8C8A70, 0x303133, 0xB0ACA2, 0x52784A, {0xB8403A, 0xD2C6AE, 0x8B8F94, 0xA9B3BC}, 10, 70)},
      {"SYDNEY", 9923, Palette(0x6D9250, 0x323336, 0xC8C2B5, 0x4F8F3E, {0xEFE9DC, 0xD1B07E, 0x8EB3C7, 0xB5653F}, 8, 65)},
      {"PARIS", 10037, Palette(0x7A8A5A, 0x35363A, 0xC7BFAE, 0x5C7F42, {0xE4D8BE, 0xD6CBB3, 0xC4B08C, 0x9AA0A6}, 15, 26)},
  };
  return styles;
}

// Street positions from one edge to the other, blocks of uneven length.
std::vector<StreetLine> MakeLines(engine::Random& rng) {
  std::vector<StreetLine> lines{{-kCityHalfSize, false}};
  float p = -kCityHalfSize;
  while (true) {
    p += rng.Range(95.0f, 150.0f);
    // Stopping at 640 keeps the last block at least 80 m long. The step that overshot is at most
    // 150 m, so the last line kept lies beyond 490 and that block stays under 230 m.
    if (p > kCityHalfSize - 80.0f) break;
    lines.push_back({p, false});
  }
  lines.push_back({kCityHalfSize, false});
  const int offset = rng.Range(1, 3);
  for (size_t i = 1; i + 1 < lines.size(); ++i) lines[i].avenue = (static_cast<int>(i) % 3) == offset;
  return lines;
}

glm::vec3 Dir(const RoadSegment& s) { return glm::normalize(s.b - s.a); }
glm::vec3 RightOf(glm::vec3 d) { return {d.z, 0.0f, -d.x}; }  // traffic keeps right
float Length(const RoadSegment& s) { return glm::distance(s.a, s.b); }

// Fills the layout mostly by appending, so a second Run on the same layout would add duplicates.
// It holds only references; the layout and the generator must outlive it.
class Builder {
 public:
  Builder(CityLayout& city, engine::Random& rng) : c_(city), rng_(rng) {}

  // The steps feed each other: closures need arms_, lanes need the final open flags, and Buildings
  // needs the fuel spots that Bays places. They also share one random sequence, so swapping steps
  // or adding a draw changes what is drawn after it for the same seed.
  void Run() {
    c_.xs = MakeLines(rng_);
    c_.zs = MakeLines(rng_);
    Junctions();
    Segments();
    CloseSome();
    Lanes();
    Bays();
    Buildings();
    Drivable();
  }

 private:
  int Nx() const { return static_cast<int>(c_.xs.size()); }
  int Nz() const { return static_cast<int>(c_.zs.size()); }
  // Must match the push order in Junctions, a full row of x for each z: with 11 columns, ix 2 on
  // row iz 3 is 35.
  int JunctionAt(int ix, int iz) const { return iz * Nx() + ix; }

  void Junctions() {
    for (int iz = 0; iz < Nz(); ++iz)
      for (int ix = 0; ix < Nx(); ++ix)
        c_.junctions.push_back({{c_.xs[ix].pos, 0, c_.zs[iz].pos}, ix, iz, c_.xs[ix].avenue && c_.zs[iz].avenue});
  }

  void Segments() {
    // Centre lines stop half a road width short of the junction centres, so a 100 m block gives a
    // 90 m piece.
    const float h = kRoadWidth * 0.5f;
    for (int iz = 0; iz < Nz(); ++iz)
      for (int ix = 0; ix + 1 < Nx(); ++ix) {
        const float z = c_.zs[iz].pos;
        c_.segments.push_back({JunctionAt(ix, iz), JunctionAt(ix + 1, iz), {c_.xs[ix].pos + h, 0, z},
                               {c_.xs[ix + 1].pos - h, 0, z}, false, true});
      }
    for (int ix = 0; ix < Nx(); ++ix)
      for (int iz = 0; iz + 1 < Nz(); ++iz) {
        const float x = c_.xs[ix].pos;
        c_.segments.push_back({JunctionAt(ix, iz), JunctionAt(ix, iz + 1), {x, 0, c_.zs[iz].pos + h},
                               {x, 0, c_.zs[iz + 1].pos - h}, true, true});
      }
    // Closing a piece later only flips its flag, so arms_ keeps closed pieces too and its readers
    // must test open themselves.
    arms_.assign(c_.junctions.size(), {});
    for (size_t s = 0; s < c_.segments.size(); ++s) {
      arms_[c_.segments[s].from].push_back(static_cast<int>(s));
      arms_[c_.segments[s].to].push_back(static_cast<int>(s));
    }
  }

  // Floods outward from junction 0 over open pieces and compares the number reached with the
  // total.
  bool Connected() const {
    std::vector<bool> seen(c_.junctions.size(), false);
    std::queue<int> open;
    open.push(0);
    seen[0] = true;
    size_t count = 1;
    while (!open.empty()) {
      const int j = open.front();
      open.pop();
      for (int s : arms_[j]) {
        const RoadSegment& seg = c_.segments[s];
        if (!seg.open) continue;
        const int other = seg.from == j ? seg.to : seg.from;
        if (!seen[other]) {
          seen[other] = true;
          ++count;
          open.push(other);
        }
      }
    }
    return count == c_.junctions.size();
  }

  int OpenArms(int j) const {
    int n = 0;
    for (int s : arms_[j]) n += c_.segments[s].open ? 1 : 0;
    return n;
  }

  // Closes a few side-street pieces so some blocks run together; never cuts the city in two.
  void CloseSome() {
    const int wanted = rng_.Range(3, 7);
    int closed = 0;
    // The cap on tries ends the loop when too few pieces qualify, so fewer than wanted may close.
    for (int tries = 0; tries < 200 && closed < wanted; ++tries) {
      const int s = rng_.Range(0, static_cast<int>(c_.segments.size()));
      RoadSegment& seg = c_.segments[s];
      const CityJunction& a = c_.junctions[seg.from];
      const bool onAvenue = seg.alongZ ? c_.xs[a.ix].avenue : c_.zs[a.iz].avenue;
      const bool onEdge = seg.alongZ ? (a.ix == 0 || a.ix == Nx() - 1) : (a.iz == 0 || a.iz == Nz() - 1);
      // A junction needs three open arms before it may lose one, so it keeps at least two and no
      // closure leaves a dead end.
      if (!seg.open || onAvenue || onEdge || OpenArms(seg.from) < 3 || OpenArms(seg.to) < 3) continue;
      seg.open = false;
      // The piece is closed first because Connected reads the live flags; a cut is undone and does
      // not count towards wanted.
      if (!Connected()) {
        seg.open = true;
        continue;
      }
      ++closed;
      const glm::vec3 mid = (seg.a + seg.b) * 0.5f;
      const float across = kRoadWidth + 2 * kSidewalkWidth;
      const float along = Length(seg);
      c_.parks.push_back({mid, seg.alongZ ? glm::vec3(across, 0, along) : glm::vec3(along, 0, across)});
    }
  }

  // Two slots per segment, forward first: segment 5 uses 10 and 11. Closed segments hold -1, so
  // test open before using the result.
  int LaneOf(int segment, bool forward) const { return laneOf_[segment * 2 + (forward ? 0 : 1)]; }

  void Lanes() {
    laneOf_.assign(c_.segments.size() * 2, -1);
    for (size_t s = 0; s < c_.segments.size(); ++s) {
      const RoadSegment& seg = c_.segments[s];
      if (!seg.open) continue;
      for (bool forward : {true, false}) {
        CityLane lane;
        lane.segment = static_cast<int>(s);
        lane.forward = forward;
        const glm::vec3 start = forward ? seg.a : seg.b;
        const glm::vec3 end = forward ? seg.b : seg.a;
        const glm::vec3 d = glm::normalize(end - start);
        const glm::vec3 side = RightOf(d) * kLaneOffset;
        // Markers begin and end 4 m inside the piece. A 90 m piece leaves 82 m, and 82 / 25 rounds
        // to 3 gaps, so it gets 4 markers about 27.3 m apart. The minimum of two keeps n - 1 from
        // being zero.
        const float len = glm::distance(start, end) - 8.0f;
        const int n = std::max(2, static_cast<int>(std::lround(len / kMarkerSpacing)) + 1);
        for (int i = 0; i < n; ++i)
          lane.markers.push_back(start + d * (4.0f + len * static_cast<float>(i) / static_cast<float>(n - 1)) + side);
        laneOf_[s * 2 + (forward ? 0 : 1)] = static_cast<int>(c_.lanes.size());
        c_.lanes.push_back(std::move(lane));
      }
    }
    // Past the junction: mostly straight on, else a turn, a U-turn only at a dead end.
    for (CityLane& lane : c_.lanes) {
      const RoadSegment& seg = c_.segments[lane.segment];
      const int j = lane.forward ? seg.to : seg.from;
      std::vector<int> exits;
      int straight = -1;
      for (int s : arms_[j]) {
        if (s == lane.segment || !c_.segments[s].open) continue;
        // Picks the direction that leaves j: forward when the piece starts there, otherwise
        // backward. The first loop has already numbered the lanes of all open pieces.
        const int next = LaneOf(s, c_.segments[s].from == j);
        exits.push_back(next);
        if (c_.segments[s].alongZ == seg.alongZ) straight = next;
      }
      if (exits.empty()) lane.next = LaneOf(lane.segment, !lane.forward);
      else if (straight >= 0 && rng_.Value() < 0.6f) lane.next = straight;
      else lane.next = exits[rng_.Range(0, static_cast<int>(exits.size()))];
    }
  }

  BusBay MakeBay(int segment, bool forward, bool source) const {
    const RoadSegment& seg = c_.segments[segment];
    const glm::vec3 d = forward ? Dir(seg) : -Dir(seg);
    const glm::vec3 r = RightOf(d);
    const glm::vec3 mid = (seg.a + seg.b) * 0.5f;
    const float kerb = kRoadWidth * 0.5f;
    BusBay bay;
    bay.segment = segment;
    bay.source = source;
    bay.forward = d;
    // Lines the zone's outer edge up with the back of the bay: its centre is 5 + 3.5 - 2 = 6.5 m
    // from the centre line, so it spans 4.5 to 8.5 m, half a metre of it in the lane.
    bay.stop = mid + r * (kerb + kBayDepth - kZoneWidth * 0.5f);
    bay.bayCentre = mid + r * (kerb + kBayDepth * 0.5f);
    bay.zoneSize = seg.alongZ ? glm::vec3(kZoneWidth, 3, kZoneLength) : glm::vec3(kZoneLength, 3, kZoneWidth);
    bay.baySize = seg.alongZ ? glm::vec3(kBayDepth, 0, kBayLength) : glm::vec3(kBayLength, 0, kBayDepth);
    return bay;
  }

  // Bays go mid-block on long enough pieces, one per piece; sources face north so a bus
  // spawned with its template's heading starts in its own lane.
  void Bays() {
    std::vector<int> candidates;
    for (size_t s = 0; s < c_.segments.size(); ++s)
      if (c_.segments[s].open && Length(c_.segments[s]) >= kBayLength + 30.0f) candidates.push_back(static_cast<int>(s));
    // A Fisher-Yates shuffle, so stops are not taken in segment order. It relies on integer Range
    // leaving out its upper bound: at first i is the size, one past the last index.
    for (size_t i = candidates.size(); i > 1; --i)
      std::swap(candidates[i - 1], candidates[rng_.Range(0, static_cast<int>(i))]);
    std::vector<int> rest;
    for (int s : candidates) {
      const RoadSegment& seg = c_.segments[s];
      // A north-facing bay lies east of its street, so on the last line it would land at x =
      // 726.75, outside the grid.
      const bool eastEdge = seg.alongZ && c_.junctions[seg.from].ix == Nx() - 1;
      if (seg.alongZ && !eastEdge && static_cast<int>(c_.sources.size()) < kStopsPerList)
        c_.sources.push_back(MakeBay(s, true, true));
      else
        rest.push_back(s);
    }
    for (int s : rest) {
      // Destinations fill up before any fuel station is placed, and pieces beyond both quotas get
      // no bay.
      if (static_cast<int>(c_.destinations.size()) < kStopsPerList) {
        c_.destinations.push_back(MakeBay(s, rng_.Value() < 0.5f, false));
      } else if (static_cast<int>(c_.fuel.size()) < kFuelStations) {
        const BusBay bay = MakeBay(s, rng_.Value() < 0.5f, false);
        const glm::vec3 r = RightOf(bay.forward);
        const float depth = 9.0f;
        FuelSpot spot;
        // The 9 m deep bay is pushed out by 2.75 m to keep its near edge at the kerb, so it spans
        // 5 to 14 m from the centre line. The pumps end up 1 m inside its far edge.
        spot.centre = bay.bayCentre + r * ((depth - kBayDepth) * 0.5f);
        spot.size = c_.segments[s].alongZ ? glm::vec3(depth, 0, kBayLength) : glm::vec3(kBayLength, 0, depth);
        spot.pumpOffset = r * (depth * 0.5f - 1.0f);
        c_.fuel.push_back(spot);
      }
    }
  }

  // Distances are doubled to compare with full sizes. Heights are ignored and touching is allowed:
  // two 10 m boxes with centres 10 m apart do not overlap.
  static bool Overlaps(glm::vec3 ca, glm::vec3 sa, glm::vec3 cb, glm::vec3 sb) {
    return std::abs(ca.x - cb.x) * 2 < sa.x + sb.x && std::abs(ca.z - cb.z) * 2 < sa.z + sb.z;
  }

  bool Blocked(glm::vec3 centre, glm::vec3 size) const {
    // Fuel bays reach 14 m from the centre line, past the 9.5 m where building land starts, so
    // lots there must be dropped. The added 2 m is 1 m on each side.
    for (const FuelSpot& f : c_.fuel)
      if (Overlaps(centre, size, f.centre, f.size + glm::vec3(2, 0, 2))) return true;
    for (const OpenGround& p : c_.parks)
      if (Overlaps(centre, size, p.centre, p.size)) return true;
    return false;
  }

  // Each block is cut into lots along its longer side, a front and a back row when deep.
  void Buildings() {
    // Comes to 5 + 3 + 1.5 = 9.5 m from each street line, so an 80 m block leaves 61 m to build
    // on.
    const float inset = kRoadWidth * 0.5f + kSidewalkWidth + kBuildingSetback;
    const int colours = static_cast<int>(c_.palette.buildings.size());
    for (int iz = 0; iz + 1 < Nz(); ++iz)
      for (int ix = 0; ix + 1 < Nx(); ++ix) {
        const float x0 = c_.xs[ix].pos + inset, x1 = c_.xs[ix + 1].pos - inset;
        const float z0 = c_.zs[iz].pos + inset, z1 = c_.zs[iz + 1].pos - inset;
        if (rng_.Value() < 0.07f) {  // a park instead of a block
          c_.parks.push_back({{(x0 + x1) * 0.5f, 0, (z0 + z1) * 0.5f}, {x1 - x0, 0, z1 - z0}});
          continue;
        }
        const bool wide = (x1 - x0) >= (z1 - z0);
        const float along = wide ? x1 - x0 : z1 - z0;
        const float across = wide ? z1 - z0 : x1 - x0;
        const int rows = across > 60 ? 2 : 1;
        float t = 0;
        // A leftover strip of 8 m or less stays empty. The last lot is cut to what remains, so it
        // can be shorter than 18 m but is longer than 8.
        while (t < along - 8) {
          const float lot = std::min(rng_.Range(18.0f, 40.0f), along - t);
          for (int row = 0; row < rows; ++row) {
            const float depth = across / static_cast<float>(rows);
            const float a0 = t + 1, a1 = t + lot - 1;
            const float b0 = depth * static_cast<float>(row) + 1, b1 = depth * static_cast<float>(row + 1) - 1;
            const float h = rng_.Range(c_.palette.minHeight, c_.palette.maxHeight);
            glm::vec3 centre, size;
            if (wide) {
              centre = {x0 + (a0 + a1) * 0.5f, 0, z0 + (b0 + b1) * 0.5f};
              size = {a1 - a0, h, b1 - b0};
            } else {
              centre = {x0 + (b0 + b1) * 0.5f, 0, z0 + (a0 + a1) * 0.5f};
              size = {b1 - b0, h, a1 - a0};
            }
            // The colour is drawn only for a building that is kept, while the height above is
            // drawn for blocked lots too, so a change to Blocked shifts later draws.
            if (!Blocked(centre, size)) c_.buildings.push_back({centre, size, rng_.Range(0, colours)});
          }
          t += lot;
        }
      }
  }

  void Drivable() {
    constexpr float thick = 0.2f;
    for (const RoadSegment& s : c_.segments) {
      if (!s.open) continue;
      // Sunk by half the thickness so the top face lies at y = 0, level with the lane markers.
      // Pads and bays do the same, so the surfaces meet without a step.
      const glm::vec3 mid = (s.a + s.b) * 0.5f - glm::vec3(0, thick * 0.5f, 0);
      const float len = Length(s);
      c_.drivable.AddBox(mid, s.alongZ ? glm::vec3(kRoadWidth, thick, len) : glm::vec3(len, thick, kRoadWidth));
    }
    for (const CityJunction& j : c_.junctions)
      c_.drivable.AddBox(j.centre - glm::vec3(0, thick * 0.5f, 0), {kRoadWidth, thick, kRoadWidth});
    auto surface = [&](glm::vec3 centre, glm::vec3 size) {
      c_.drivable.AddBox(centre - glm::vec3(0, thick * 0.5f, 0), {size.x, thick, size.z});
    };
    for (const BusBay& b : c_.sources) surface(b.bayCentre, b.baySize);
    for (const BusBay& b : c_.destinations) surface(b.bayCentre, b.baySize);
    for (const FuelSpot& f : c_.fuel) surface(f.centre, f.size);
  }

  CityLayout& c_;
  engine::Random& rng_;
  std::vector<std::vector<int>> arms_;  // segments meeting at each junction
  std::vector<int> laneOf_;             // lane index per (segment, direction)
};

}  // namespace

engine::NavBuildSettings CityNavSettings() {
  engine::NavBuildSettings s;
  s.cellSize = 0.8f;
  s.tileSize = 100;  // tiles of 80 m, about as before
  return s;
}

const std::vector<std::string>& CityNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const CityStyle& s : Styles()) n.push_back(s.name);
    return n;
  }();
  return names;
}

// Names must match exactly, case included. The reference points into the static table and stays
// valid after the call.
const CityPalette& CityPaletteOf(std::string_view cityName) {
  for (const CityStyle& s : Styles())
    if (cityName == s.name) return s.palette;
  return Styles().front().palette;
}

CityLayout MakeCityLayout(std::string_view cityName) {
  const CityStyle* style = &Styles().front();
  for (const CityStyle& s : Styles())
    if (cityName == s.name) style = &s;
  CityLayout city;
  city.name = style->name;
  city.seed = style->seed;
  // Must be set before the Builder runs, since Buildings reads its colours and height limits.
  city.palette = style->palette;
  engine::Random rng(city.seed);
  Builder(city, rng).Run();
  return city;
}

}  // namespace content
