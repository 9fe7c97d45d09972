// The desktop sound device on OpenAL Soft.
#include "app/desktop/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace app {
namespace {

// OpenAL refuses a pitch of zero or below; this is as slow as a voice goes.
constexpr float kMinPitch = 0.01f;

// Owns the device, the context, one source per entry in voices_ and one buffer per entry in
// buffers_. A voice id that is not in voices_ counts as stopped, so calls on a voice that has
// finished or was stopped do nothing.
class OpenALBackend final : public engine::AudioBackend {
 public:
  OpenALBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

  // The order matters: OpenAL refuses to delete a buffer that a source still uses, so sources go
  // first. The context must stop being current before it is destroyed, and the device can only
  // close once its contexts are gone.
  ~OpenALBackend() override {
    MakeCurrent();
    for (auto& [id, voice] : voices_) alDeleteSources(1, &voice.source);
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  // Returns kNoVoice when the clip has no playable buffer or no source is left. The clip is
  // remembered by address, here and in BufferFor, so it has to stay where it is until ReleaseClip.
  engine::VoiceId Start(const engine::AudioClip& clip, const engine::VoiceParams& params) override {
    MakeCurrent();
    const ALuint buffer = BufferFor(clip);
    if (buffer == 0) return engine::kNoVoice;
    // Clears an error left by an earlier call, so that the check below speaks only of
    // alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return engine::kNoVoice;  // out of sources
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, std::max(0.0f, params.gain));
    alSourcef(source, AL_PITCH, std::max(kMinPitch, params.pitch));
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    if (params.positional) {
      alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
      alSource3f(source, AL_POSITION, params.position.x, params.position.y, params.position.z);
      alSourcef(source, AL_REFERENCE_DISTANCE, std::max(0.0f, params.minDistance));
      // Keeps the far distance from falling below the near one: a minimum of 5 with a maximum of 2
      // gives 5.
      alSourcef(source, AL_MAX_DISTANCE, std::max(params.minDistance, params.maxDistance));
      alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
      // Stuck to the listener: heard at full level wherever the camera goes.
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
      alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    alSourcePlay(source);
    const engine::VoiceId id = NextId();
    voices_[id] = {source, &clip};
    return id;
  }

  void Stop(engine::VoiceId voice) override {
    MakeCurrent();
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Delete(it->second);
    voices_.erase(it);
  }

  // Acts only on a real change of state. alSourcePlay on a source that is already playing would
  // start it again from the beginning, and on a finished one it would replay the sound.
  void SetPaused(engine::VoiceId voice, bool paused) override {
    MakeCurrent();
    const Voice* v = Find(voice);
    if (!v) return;
    const ALint state = SourceState(v->source);
    if (paused && state == AL_PLAYING) alSourcePause(v->source);
    if (!paused && state == AL_PAUSED) alSourcePlay(v->source);
  }

  void SetGain(engine::VoiceId voice, float gain) override {
    MakeCurrent();
    if (const Voice* v = Find(voice)) alSourcef(v->source, AL_GAIN, std::max(0.0f, gain));
  }

  void SetPitch(engine::VoiceId voice, float pitch) override {
    MakeCurrent();
    if (const Voice* v = Find(voice)) alSourcef(v->source, AL_PITCH, std::max(kMinPitch, pitch));
  }

  engine::VoiceState State(engine::VoiceId voice) const override {
    MakeCurrent();
    const Voice* v = Find(voice);
    if (!v) return engine::VoiceState::Stopped;
    switch (SourceState(v->source)) {
      case AL_PLAYING: return engine::VoiceState::Playing;
      case AL_PAUSED: return engine::VoiceState::Paused;
      default: return engine::VoiceState::Stopped;
    }
  }

  void SetListener(engine::AudioVec3 position, engine::AudioVec3 forward, engine::AudioVec3 up) override {
    MakeCurrent();
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    // OpenAL takes both directions in one array, forward first and then up.
    const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, orientation);
  }

  void Update(double) override {
    // The device plays in real time by itself; here finished one-shots give their sources back.
    MakeCurrent();
    for (auto it = voices_.begin(); it != voices_.end();) {
      const ALint state = SourceState(it->second.source);
      // Paused voices are kept, and a looping one does not reach this state by itself. Once
      // erased, an id reads as Stopped in State, just as it did before.
      if (state == AL_STOPPED) {
        Delete(it->second);
        it = voices_.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Voices playing the clip go first, since their sources hold the buffer. Dropping the entry also
  // keeps a later clip at the same address from getting this one's sound.
  void ReleaseClip(const engine::AudioClip& clip) override {
    MakeCurrent();
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (it->second.clip == &clip) {
        Delete(it->second);
        it = voices_.erase(it);
      } else {
        ++it;
      }
    }
    if (auto b = buffers_.find(&clip); b != buffers_.end()) {
      alDeleteBuffers(1, &b->second);
      buffers_.erase(b);
    }
  }

  std::string Name() const override {
    MakeCurrent();
    const ALchar* renderer = alGetString(AL_RENDERER);
    const ALCchar* device = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    return std::string(renderer ? renderer : "OpenAL") + " (" + (device ? device : "?") + ")";
  }

 private:
  struct Voice {
    ALuint source = 0;
    const engine::AudioClip* clip = nullptr;
  };

  // Several backends may exist (tests); each call works on its own context.
  void MakeCurrent() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
  }

  static ALint SourceState(ALuint source) {
    // If the query fails the value stays at AL_STOPPED, so Update clears such a voice away.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
  }

  // The pointer leads into voices_ and holds until that voice is erased.
  const Voice* Find(engine::VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
  }

  // Frees only the source; the caller still has to erase the map entry.
  static void Delete(const Voice& v) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }

  engine::VoiceId NextId() {
    // Steps over kNoVoice, so a started voice never carries the value that means failure.
    if (nextId_ == engine::kNoVoice) ++nextId_;
    return nextId_++;
  }

  // One buffer per clip, uploaded on first play; 0 for a clip that cannot be played.
  ALuint BufferFor(const engine::AudioClip& clip) {
    if (auto it = buffers_.find(&clip); it != buffers_.end()) return it->second;
    if (clip.FrameCount() == 0 || clip.sampleRate <= 0 || (clip.channels != 1 && clip.channels != 2)) return 0;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    // OpenAL wants a size in bytes: 1000 stereo frames give 1000 * 2 * 2 = 4000.
    const auto bytes = static_cast<ALsizei>(clip.FrameCount() * static_cast<std::size_t>(clip.channels) * sizeof(std::int16_t));
    alBufferData(buffer, format, clip.samples.data(), bytes, clip.sampleRate);
    // A failed upload is not stored, so the next Start of the clip tries again.
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      return 0;
    }
    buffers_[&clip] = buffer;
    return buffer;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::map<engine::VoiceId, Voice> voices_;
  std::unordered_map<const engine::AudioClip*, ALuint> buffers_;
  engine::VoiceId nextId_ = 1;
};

}  // namespace

// On success the returned backend owns both device and context; on failure whatever was opened is
// closed here.
std::unique_ptr<engine::AudioBackend> CreateOpenALBackend(std::string& error) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "no OpenAL device could be opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
    // The error code is read while the device is still open, because alcGetError needs it.
    error = "OpenAL context failed (ALC error " + std::to_string(alcGetError(device)) + ")";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::make_unique<OpenALBackend>(device, context);
}

}  // namespace app
