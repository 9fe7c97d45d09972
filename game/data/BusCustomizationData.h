// The saved record of one bus and of its paint colours, wheel rims and stickers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// One paint colour of one bus.
struct BusColors {
  std::string colorCode;  // "#RRGGBBAA", upper-case hex
  std::int32_t colorIndex = 0;
  std::int32_t price = 0;  // coins
  bool isPurchased = false;

  template <class Self, class V>
  static void VisitFields(Self& self, V&& v) {
    v("colorCode", self.colorCode);
    v("colorIndex", self.colorIndex);
    v("price", self.price);
    v("isPurchased", self.isPurchased);
  }
};

// One wheel rim of one bus.
struct WheelRim {
  std::int32_t rimIndex = 0;
  std::int32_t price = 0;
  bool isPurchased = false;

  template <class Self, class V>
  static void VisitFields(Self& self, V&& v) {
    v("rimIndex", self.rimIndex);
    v("price", self.price);
    v("isPurchased", self.isPurchased);
  }
};

// One sticker of one bus.
struct Stickers {
  std::int32_t stickerIndex = 0;
  std::int32_t price = 0;
  bool isPurchased = false;

  template <class Self, class V>
  static void VisitFields(Self& self, V&& v) {
    v("stickerIndex", self.stickerIndex);
    v("price", self.price);
    v("isPurchased", self.isPurchased);
  }
};

// Everything saved about one bus; entry i belongs to the catalog bus with BusIndex i.
struct BusCustomizationData {
  std::string busName;
  std::int32_t selectedColor = 0;  // into busColors
  std::int32_t price = 0;
  std::int32_t busHealth = 0;  // not clamped: crashes may take it below 0
  std::int32_t maxBusHealth = 0;
  bool isPurchased = false;
  std::vector<BusColors> busColors;
  std::int32_t selectedRim = 0;  // into wheelRims
  std::vector<WheelRim> wheelRims;
  std::int32_t selectedSticker = 0;  // into stickers
  std::vector<Stickers> stickers;
  float acceleration = 0;
  float maxAcceleration = 0;
  float accUpgradePrice = 0;
  float brake = 0;
  float maxBrake = 0;
  float brakeUpgradePrice = 0;
  float stability = 0;
  float maxStability = 0;
  float stabilityUpgradePrice = 0;
  float comfort = 0;
  float maxComfort = 0;
  float comfortUpgradePrice = 0;

  template <class Self, class V>
  static void VisitFields(Self& self, V&& v) {
    v("busName", self.busName);
    v("selectedColor", self.selectedColor);
    v("price", self.price);
    v("busHealth", self.busHealth);
    v("maxBusHealth", self.maxBusHealth);
    v("isPurchased", self.isPurchased);
    v("busColors", self.busColors);
    v("selectedRim", self.selectedRim);
    v("wheelRims", self.wheelRims);
    v("selectedSticker", self.selectedSticker);
    v("stickers", self.stickers);
    v("acceleration", self.acceleration);
    v("maxAcceleration", self.maxAcceleration);
    v("accUpgradePrice", self.accUpgradePrice);
    v("brake", self.brake);
    v("maxBrake", self.maxBrake);
    v("brakeUpgradePrice", self.brakeUpgradePrice);
    v("stability", self.stability);
    v("maxStability", self.maxStability);
    v("stabilityUpgradePrice", self.stabilityUpgradePrice);
    v("comfort", self.comfort);
    v("maxComfort", self.maxComfort);
    v("comfortUpgradePrice", self.comfortUpgradePrice);
  }
};

}  // namespace game
