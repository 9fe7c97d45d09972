// Procedural pictures for the catalogs: bus cards, rims, stickers, wheels, clusters.
#pragma once

#include <string_view>

#include "engine/render/Texture.h"
#include "game/data/Color.h"

namespace content {

inline constexpr int kRimDesigns = 4;
inline constexpr int kStickerDesigns = 4;
inline constexpr int kSteeringWheelDesigns = 4;
inline constexpr int kClusterDesigns = 3;

// 128x64 card picture: the bus side on in its paint over sky and road; articulated
// buses are drawn longer, with a bellows and a third axle.
engine::Texture BusCardArt(std::string_view busName, game::Color paint, bool articulated);
// 64x64 rim, transparent outside the disc; design is taken modulo kRimDesigns.
engine::Texture RimArt(int design);
// 64x64 sticker on a transparent ground: stripes, stars, a wave, a chequer.
engine::Texture StickerArt(int design);
// 64x64 steering wheel on a transparent ground.
engine::Texture SteeringWheelArt(int design);
// 128x64 instrument cluster: a dark panel with two dials.
engine::Texture ClusterArt(int design);

}  // namespace content
