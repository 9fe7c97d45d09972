// The bus catalog as data. Units: acceleration and brakeForce are torques per wheel in
// N·m; steeringAngle (the on-screen wheel's limit) and turnSpeed
// (front-wheel angle at full lock) degrees; maxSpeed m/s (written as km/h / 3.6); reverseMultiplier a share of
// the drive torque; fuelComsuptionRate fuel units per unit of use; comfort and stability
// points; every price coins.
#include "content/BusCatalog.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "content/CatalogArt.h"

namespace content {
namespace {

using game::BusColorsImg;
using game::BusDataContainer;
using game::Color;

// One authored colour choice, kept to the two facts that are written by hand. Its index and owned
// flag are left out on purpose, as Paints derives them from the position in the list and the
// price. It stays a plain aggregate so that the nested braces in Authored, such as {{0.85f, 0.12f,
// 0.12f, 1}, 150}, fill it directly.
struct Paint {
  Color color;
  std::int32_t price;  // 0 = owned from the start
};

// Turns a bus's colour list into catalog entries numbered by position. For Metro Runner the prices
// 0, 150, 200 give index 0 owned, index 1 at 150 and index 2 at 200, both still locked. Order
// therefore matters: a paint inserted in the middle renumbers those after it, and the free paint
// stands first in each list because every bus starts with selectedColor 0.
std::vector<BusColorsImg> Paints(std::initializer_list<Paint> paints) {
  std::vector<BusColorsImg> out;
  // The entry is built before push_back appends it, so out.size() is still the count of earlier
  // paints, which is this paint's zero-based index. The values are positional and must keep the
  // field order of BusColorsImg.
  for (const Paint& p : paints)
    out.push_back({p.color, static_cast<std::int32_t>(out.size()), p.price, p.price == 0});
  return out;
}

// Rims need only prices, because the index comes from the position and the art from the index. {0,
// 250, 400, 550} becomes rims 0 to 3 with only rim 0 owned. A price of 0 is the sole way to mark a
// rim as owned here, so a rim cannot be both priced and owned from the start.
std::vector<game::WheelRimImg> Rims(std::initializer_list<std::int32_t> prices) {
  std::vector<game::WheelRimImg> out;
  for (std::int32_t price : prices) {
    // Taken once before the append, so the stored index and the one given to RimArt agree. The
    // cast is required: size_t to int32_t inside the braces below would be a narrowing conversion,
    // which does not compile.
    const auto i = static_cast<std::int32_t>(out.size());
    out.push_back({i, price, price == 0, RimArt(i)});
  }
  return out;
}

// Works as Rims does, with StickerArt supplying the picture. The art is asked for by position
// alone, while the price belongs to the bus: sticker 2 costs 300 on Metro Runner and 350 on
// Skyline Express, yet both call StickerArt(2).
std::vector<game::StickersImg> StickerSet(std::initializer_list<std::int32_t> prices) {
  std::vector<game::StickersImg> out;
  for (std::int32_t price : prices) {
    const auto i = static_cast<std::int32_t>(out.size());
    out.push_back({i, price, price == 0, StickerArt(i)});
  }
  return out;
}

// Holds the hand-written part of the catalog; uIImage is not set here and is filled in by Build.
// Nothing sorts or checks the list later, so each entry must stand at the position its BusIndex
// names. BusBodyFor looks up the physical build by the same index, so a reordering here has to be
// matched in that table and, for the articulated bus, in kArticulatedBusIndex.
std::vector<BusDataContainer> Authored() {
  // Designated initialisers must follow the declaration order of BusDataContainer's fields, so a
  // new field goes in at its declared place. In each entry the starting acceleration and
  // brakeForce lie below m_MaxAcc and m_MaxBrake, for example 6800 against 11000 on Metro Runner.
  return {
      // A 12 m two-axle city bus, the one every player starts with.
      {.busName = "Metro Runner",
       .BusIndex = 0,
       .isPurchased = true,
       .price = 0,
       .selectedColor = 0,
       .busColors = Paints({{{0.96f, 0.76f, 0.10f, 1}, 0},
                            {{0.85f, 0.12f, 0.12f, 1}, 150},
                            {{0.10f, 0.35f, 0.80f, 1}, 200},
                            {{0.15f, 0.60f, 0.30f, 1}, 250},
                            {{0.95f, 0.95f, 0.95f, 1}, 300},
                            {{0.20f, 0.20f, 0.22f, 1}, 400}}),
       .selectedRim = 0,
       .wheelRims = Rims({0, 250, 400, 550}),
       .selectedSticker = 0,
       .stickers = StickerSet({0, 200, 300, 450}),
       .acceleration = 6800,
       .brakeForce = 15000,
       .steeringAngle = 240,
       .maxSpeed = 75 / 3.6f,
       .reverseMultiplier = 0.4f,
       .turnSpeed = 40,
       .fuelComsuptionRate = 5,
       .comfort = 40,
       .stability = 45,
       .m_MaxAcc = 11000,
       .m_MaxBrake = 22000,
       .m_MaxComfort = 100,
       .m_MaxStability = 100,
       .accUpgradePrice = 200,
       .brakeUpgradePrice = 180,
       .stabilityUpgradePrice = 150,
       .comfortUpgradePrice = 120},
      // A short midibus for the narrow harbour streets: nimble, quick, light on fuel.
      {.busName = "Harbour Hopper",
       .BusIndex = 1,
       .isPurchased = false,
       .price = 2000,
       .selectedColor = 0,
       .busColors = Paints({{{0.10f, 0.55f, 0.70f, 1}, 0},
                            {{0.95f, 0.45f, 0.10f, 1}, 150},
                            {{0.90f, 0.90f, 0.85f, 1}, 200},
                            {{0.55f, 0.15f, 0.55f, 1}, 300},
                            {{0.30f, 0.70f, 0.20f, 1}, 350},
                            {{0.05f, 0.15f, 0.35f, 1}, 450}}),
       .selectedRim = 0,
       .wheelRims = Rims({0, 250, 400, 550}),
       .selectedSticker = 0,
       .stickers = StickerSet({0, 200, 300, 450}),
       .acceleration = 6150,
       .brakeForce = 13500,
       .steeringAngle = 240,
       .maxSpeed = 80 / 3.6f,
       .reverseMultiplier = 0.5f,
       .turnSpeed = 40,
       .fuelComsuptionRate = 4,
       .comfort = 35,
       .stability = 40,
       .m_MaxAcc = 10000,
       .m_MaxBrake = 20000,
       .m_MaxComfort = 100,
       .m_MaxStability = 100,
       .accUpgradePrice = 250,
       .brakeUpgradePrice = 220,
       .stabilityUpgradePrice = 180,
       .comfortUpgradePrice = 150},
      // A low-floor 12 m bus with a stiffer chassis.
      {.busName = "Skyline Express",
       .BusIndex = 2,
       .isPurchased = false,
       .price = 5000,
       .selectedColor = 0,
       .busColors = Paints({{{0.85f, 0.10f, 0.20f, 1}, 0},
                            {{0.95f, 0.95f, 0.95f, 1}, 200},
                            {{0.10f, 0.10f, 0.12f, 1}, 250},
                            {{0.20f, 0.45f, 0.90f, 1}, 300},
                            {{0.95f, 0.80f, 0.20f, 1}, 400},
                            {{0.40f, 0.75f, 0.70f, 1}, 500},
                            {{0.60f, 0.60f, 0.65f, 1}, 600}}),
       .selectedRim = 0,
       .wheelRims = Rims({0, 300, 450, 600}),
       .selectedSticker = 0,
       .stickers = StickerSet({0, 250, 350, 500}),
       .acceleration = 7300,
       .brakeForce = 15500,
       .steeringAngle = 240,
       .maxSpeed = 85 / 3.6f,
       .reverseMultiplier = 0.4f,
       .turnSpeed = 40,
       .fuelComsuptionRate = 5,
       .comfort = 50,
       .stability = 55,
       .m_MaxAcc = 12000,
       .m_MaxBrake = 23000,
       .m_MaxComfort = 100,
       .m_MaxStability = 100,
       .accUpgradePrice = 300,
       .brakeUpgradePrice = 260,
       .stabilityUpgradePrice = 220,
       .comfortUpgradePrice = 200},
      // A heavy suburban bus built for rough roads.
      {.busName = "Granite Line",
       .BusIndex = 3,
       .isPurchased = false,
       .price = 9000,
       .selectedColor = 0,
       .busColors = Paints({{{0.35f, 0.38f, 0.42f, 1}, 0},
                            {{0.70f, 0.20f, 0.10f, 1}, 200},
                            {{0.15f, 0.40f, 0.25f, 1}, 300},
                            {{0.90f, 0.85f, 0.70f, 1}, 350},
                            {{0.10f, 0.20f, 0.50f, 1}, 450},
                            {{0.95f, 0.60f, 0.15f, 1}, 600}}),
       .selectedRim = 0,
       .wheelRims = Rims({0, 300, 450, 600}),
       .selectedSticker = 0,
       .stickers = StickerSet({0, 250, 350, 500}),
       .acceleration = 8250,
       .brakeForce = 16500,
       .steeringAngle = 230,
       .maxSpeed = 80 / 3.6f,
       .reverseMultiplier = 0.35f,
       .turnSpeed = 42,
       .fuelComsuptionRate = 6,
       .comfort = 55,
       .stability = 65,
       .m_MaxAcc = 13000,
       .m_MaxBrake = 24000,
       .m_MaxComfort = 100,
       .m_MaxStability = 100,
       .accUpgradePrice = 350,
       .brakeUpgradePrice = 300,
       .stabilityUpgradePrice = 260,
       .comfortUpgradePrice = 240},
      // The long one: an 18 m articulated bus on three axles (its template adds the second
      // rear axle). Slow to turn, slow in reverse, thirsty.
      {.busName = "Comet Twin",
       .BusIndex = kArticulatedBusIndex,
       .isPurchased = false,
       .price = 14000,
       .selectedColor = 0,
       .busColors = Paints({{{0.15f, 0.65f, 0.35f, 1}, 0},
                            {{0.95f, 0.95f, 0.95f, 1}, 250},
                            {{0.90f, 0.20f, 0.15f, 1}, 300},
                            {{0.10f, 0.30f, 0.70f, 1}, 400},
                            {{0.95f, 0.75f, 0.10f, 1}, 500},
                            {{0.25f, 0.25f, 0.28f, 1}, 600}}),
       .selectedRim = 0,
       .wheelRims = Rims({0, 350, 500, 600}),
       .selectedSticker = 0,
       .stickers = StickerSet({0, 300, 400, 550}),
       .acceleration = 4700,
       .brakeForce = 10000,
       .steeringAngle = 230,
       .maxSpeed = 75 / 3.6f,
       .reverseMultiplier = 0.3f,
       .turnSpeed = 45,
       .fuelComsuptionRate = 7,
       .comfort = 60,
       .stability = 60,
       .m_MaxAcc = 7600,
       .m_MaxBrake = 16000,
       .m_MaxComfort = 100,
       .m_MaxStability = 100,
       .accUpgradePrice = 450,
       .brakeUpgradePrice = 400,
       .stabilityUpgradePrice = 350,
       .comfortUpgradePrice = 320},
      // The express coach: fastest and smoothest, and the dearest.
      {.busName = "Aurora Coach",
       .BusIndex = 5,
       .isPurchased = false,
       .price = 20000,
       .selectedColor = 0,
       .busColors = Paints({{{0.55f, 0.20f, 0.70f, 1}, 0},
                            {{0.05f, 0.05f, 0.08f, 1}, 300},
                            {{0.95f, 0.95f, 0.97f, 1}, 350},
                            {{0.80f, 0.65f, 0.30f, 1}, 450},
                            {{0.15f, 0.50f, 0.85f, 1}, 500},
                            {{0.85f, 0.15f, 0.35f, 1}, 550},
                            {{0.20f, 0.55f, 0.45f, 1}, 600}}),
       .selectedRim = 0,
       .wheelRims = Rims({0, 400, 500, 600}),
       .selectedSticker = 0,
       .stickers = StickerSet({0, 350, 450, 600}),
       .acceleration = 8350,
       .brakeForce = 17000,
       .steeringAngle = 240,
       .maxSpeed = 85 / 3.6f,
       .reverseMultiplier = 0.4f,
       .turnSpeed = 42,
       .fuelComsuptionRate = 6,
       .comfort = 70,
       .stability = 65,
       .m_MaxAcc = 13500,
       .m_MaxBrake = 25000,
       .m_MaxComfort = 100,
       .m_MaxStability = 100,
       .accUpgradePrice = 500,
       .brakeUpgradePrice = 450,
       .stabilityUpgradePrice = 400,
       .comfortUpgradePrice = 380},
  };
}

// Completes the authored entries with their card pictures. This is a second pass because each card
// is drawn from values already in the entry: its name, its first paint and whether it is the
// articulated bus.
std::vector<BusDataContainer> Build() {
  std::vector<BusDataContainer> buses = Authored();
  // The loop takes a non-const reference, since a copy would lose the assigned image. front()
  // needs at least one paint, so a bus with an empty busColors must not be added. The first paint
  // is also the one BuildBus gives the body material, so card and bus start in the same colour.
  for (BusDataContainer& bus : buses)
    bus.uIImage = BusCardArt(bus.busName, bus.busColors.front().colorCode, bus.BusIndex == kArticulatedBusIndex);
  return buses;
}

}  // namespace

// Hands out one shared, read-only list that lives until the process ends, so callers may keep
// references into it. Code that needs to change a bus's data has to work on its own copy.
const std::vector<game::BusDataContainer>& BusCatalog() {
  // Built on the first call rather than at program start, so the art functions do not run during
  // static initialisation. The language makes this first initialisation thread-safe, but nothing
  // Build calls may call BusCatalog itself, as re-entering an initialisation in progress is
  // undefined.
  static const std::vector<game::BusDataContainer> catalog = Build();
  return catalog;
}

}  // namespace content
