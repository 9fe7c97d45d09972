// The desktop sound device on OpenAL Soft: one OpenAL source per voice, a
// buffer per clip, pitch and gain per voice, positional one-shots. When no
// device can be opened, Create returns null and the caller keeps the null
// backend (saying so once).
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace app {

// An OpenAL device backend, or null with the reason in error.
std::unique_ptr<engine::AudioBackend> CreateOpenALBackend(std::string& error);

}  // namespace app
