// The catalog entry of one bus and of its offered paints, rims and stickers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "game/data/Color.h"

namespace game {

struct BusColorsImg {
  Color colorCode;
  std::int32_t colorIndex = 0;
  std::int32_t price = 0;  // coins
  bool isPurchased = false;  // owned from the start
};

struct WheelRimImg {
  std::int32_t rimIndex = 0;
  std::int32_t price = 0;
  bool isPurchased = false;
  engine::Texture sprite{};// put on the rim material
};

struct StickersImg {
  std::int32_t stickerIndex = 0;
  std::int32_t price = 0;
  bool isPurchased = false;
  engine::Texture sprite{};// put on the sticker material
};

// Authored once per bus. The bus controller writes the saved colour, rim and sticker
// selection back into its entry at run time so the visuals can be looked up.
struct BusDataContainer {
  std::string busName{};
  std::int32_t BusIndex = 0;  // position in every bus list; saved data is busCustomizationData[BusIndex]
  engine::Texture uIImage{};  // card picture
  bool isPurchased = false;
  std::int32_t price = 0;          // coins
  std::int32_t selectedColor = 0;  // seeds a fresh save
  std::vector<BusColorsImg> busColors{};
  std::int32_t selectedRim = 0;  // not copied into a fresh save
  std::vector<WheelRimImg> wheelRims{};
  std::int32_t selectedSticker = 0;  // not copied into a fresh save
  std::vector<StickersImg> stickers{};
  float acceleration = 0;        // starting drive torque per driven wheel, N·m
  float brakeForce = 0;          // starting brake torque per braked wheel, N·m
  float steeringAngle = 0;       // on-screen steering-wheel limit, degrees
  float maxSpeed = 0;            // speed limit, m/s
  float reverseMultiplier = 0;   // share of drive torque in reverse, 0..1
  float turnSpeed = 0;           // front-wheel steer angle at full input, degrees
  float fuelComsuptionRate = 0;  // fuel units burned per unit of use
  float comfort = 0;             // starting comfort, points
  float stability = 0;           // starting stability, points
  float m_MaxAcc = 0;            // upper limits of the four values above
  float m_MaxBrake = 0;
  float m_MaxComfort = 0;
  float m_MaxStability = 0;
  float accUpgradePrice = 0;  // coins per upgrade step
  float brakeUpgradePrice = 0;
  float stabilityUpgradePrice = 0;
  float comfortUpgradePrice = 0;
};

}  // namespace game
