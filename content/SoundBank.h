// The game's sounds, synthesized at start-up so no sound files ship: menu
// click, engine start and idle loop, crash, horn, indicator tick and menu music.
#pragma once

#include <array>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace content {

struct SoundBank {
  engine::AudioClip buttonClick;    // "ButtonClick": soft 40 ms tap
  engine::AudioClip engineStart;    // "EngineStart": starter cranking into idle, ~1.6 s
  engine::AudioClip busCrash;       // "BusCrash": thump, debris and metal ring, ~0.9 s
  engine::AudioClip horn;           // "Horn": two-tone horn, loops while held, 0.8 s
  engine::AudioClip indicatorTick;  // "IndicatorTick": one relay tick, 30 ms
  engine::AudioClip engineLoop;     // "EngineLoop": seamless 1 s diesel idle, pitched up with speed
  engine::AudioClip menuMusic;      // "MenuMusic": seamless 19.2 s tune at 100 bpm

  // Every clip, in the order above.
  std::array<const engine::AudioClip*, 7> All() const;
  // The clip with this exact name, or null.
  const engine::AudioClip* Find(std::string_view name) const;
};

// Synthesizes a fresh bank; the same samples every time.
SoundBank BuildSoundBank();
// The shared bank, built on first use (safe from any thread) and kept for the run; read
// from the cache folder given to KeepSoundsIn when a good copy is kept there.
const SoundBank& Sounds();

}  // namespace content
