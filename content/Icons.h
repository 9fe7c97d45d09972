// Small pictures for buttons that once carried typed glyphs: turn arrows and the hazard
// warning triangle, painted once for the run, white on clear so a tint colours them.
#pragma once

#include "engine/render/Texture.h"

namespace content {

struct Icons {
  engine::Texture arrowLeft;
  engine::Texture arrowRight;
  engine::Texture hazard;
};

const Icons& ButtonIcons();

}  // namespace content
