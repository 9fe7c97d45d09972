// The picture on a city's card: its skyline against the sky, drawn from the city's own
// palette and building heights, so each card looks like the streets it opens.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/render/Texture.h"

namespace content {

struct CityPalette;

engine::Texture CitySkylineArt(std::string_view city, const CityPalette& palette, std::uint32_t seed);

}  // namespace content
