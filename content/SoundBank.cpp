// Recipes of the synthesized sounds: small oscillators, envelopes and filters
// rendered into float buffers, then scaled to a fixed peak as 16-bit mono PCM.
#include "content/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace content {

namespace {

using Buffer = std::vector<float>;

constexpr int kRate = 44100;
constexpr double kTau = 2.0 * std::numbers::pi;

int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
double TimeOf(int frame) { return static_cast<double>(frame) / kRate; }

// Fixed-seed white noise in -1..1 (xorshift), so every build gives the same clip.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// One-pole low-pass: smooths noise into rumble or takes the edge off a buzz.
class LowPass {
 public:
  explicit LowPass(double cutoffHz) : a_(1.0 - std::exp(-kTau * cutoffHz / kRate)) {}
  double Step(double x) {
    y_ += a_ * (x - y_);
    return y_;
  }

 private:
  double a_;
  double y_ = 0.0;
};

// Oscillator whose frequency may change every sample without phase jumps.
class Phase {
 public:
  // Advances by one sample at the given frequency; returns the phase in cycles (0..1).
  double Step(double hz) {
    const double now = phase_;
    phase_ += hz / kRate;
    phase_ -= std::floor(phase_);
    return now;
  }

 private:
  double phase_ = 0.0;
};

double Sine(double cycles) { return std::sin(kTau * cycles); }
double Triangle(double cycles) { return 1.0 - 4.0 * std::abs(cycles - 0.5); }  // -1 at 0, +1 at 0.5
// A square with its harsh upper harmonics left out: sounds round, not buzzy.
double SoftSquare(double cycles) {
  return (Sine(cycles) + Sine(3.0 * cycles) / 3.0 + Sine(5.0 * cycles) / 8.0) * 0.8;
}

double Decay(double t, double tau) { return t < 0.0 ? 0.0 : std::exp(-t / tau); }
double MidiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Raised-cosine fades at both ends so a one-shot starts and stops without a click.
void FadeEnds(Buffer& buffer, double inSeconds, double outSeconds) {
  const int n = static_cast<int>(buffer.size());
  const int in = std::min(Frames(inSeconds), n);
  const int out = std::min(Frames(outSeconds), n);
  for (int i = 0; i < in; ++i) {
    buffer[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / in));
  }
  for (int i = 0; i < out; ++i) {
    buffer[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / out));
  }
}

// Takes out any DC offset (one-pole high-pass at 20 Hz), so starting or
// stopping a clip never jumps the speaker cone.
void RemoveDc(Buffer& buffer) {
  const double a = std::exp(-kTau * 20.0 / kRate);
  double previousIn = 0.0;
  double previousOut = 0.0;
  for (float& s : buffer) {
    const double y = a * (previousOut + s - previousIn);
    previousIn = s;
    previousOut = y;
    s = static_cast<float>(y);
  }
}

// Scales to the wanted peak (fraction of full scale) and rounds to 16-bit PCM.
engine::AudioClip ToClip(std::string name, const Buffer& buffer, float peak) {
  float loudest = 0.0f;
  for (float s : buffer) loudest = std::max(loudest, std::abs(s));
  const float scale = loudest > 0.0f ? peak * 32767.0f / loudest : 0.0f;
  engine::AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = kRate;
  clip.channels = 1;
  clip.samples.reserve(buffer.size());
  for (float s : buffer) {
    const long value = std::lround(s * scale);
    clip.samples.push_back(static_cast<std::int16_t>(std::clamp(value, -32767L, 32767L)));
  }
  return clip;
}

engine::AudioClip MakeButtonClick() {
  Buffer out(Frames(0.040));
  Noise noise(0xC11Cu);
  LowPass soften(5000.0);
  for (int i = 0; i < static_cast<int>(out.size()); ++i) {
    const double t = TimeOf(i);
    const double tone = Sine(1800.0 * t) * Decay(t, 0.008);
    const double body = Sine(620.0 * t) * Decay(t, 0.005) * 0.35;
    const double grit = soften.Step(noise.Next()) * Decay(t, 0.002) * 0.5;
    out[i] = static_cast<float>(tone + body + grit);
  }
  FadeEnds(out, 0.0005, 0.008);
  return ToClip("ButtonClick", out, 0.55f);
}

engine::AudioClip MakeIndicatorTick() {
  Buffer out(Frames(0.030));
  Noise noise(0x71C4u);
  LowPass edge(7000.0);
  LowPass floor(1200.0);
  for (int i = 0; i < static_cast<int>(out.size()); ++i) {
    const double t = TimeOf(i);
    const double n = edge.Step(noise.Next());
    const double snap = (n - floor.Step(n)) * Decay(t, 0.0015);  // band of noise: the relay's snap
    const double ring = Sine(2900.0 * t) * Decay(t, 0.004) * 0.5 + Sine(1100.0 * t) * Decay(t, 0.006) * 0.4;
    out[i] = static_cast<float>(snap + ring);
  }
  FadeEnds(out, 0.0003, 0.006);
  return ToClip("IndicatorTick", out, 0.5f);
}

// The diesel's sound at a given firing rate, one sample at a time. Noise comes
// in from outside so a loop can feed the same noise on every pass.
class DieselVoice {
 public:
  // firingHz: combustion pulses per second; the two noise inputs are white, -1..1.
  double Step(double firingHz, double knockNoise, double rumbleNoise) {
    const double p = firing_.Step(firingHz);
    if (p < lastPhase_) ++firings_;
    lastPhase_ = p;
    // Eight cylinders that do not quite match; the pattern repeats every 8 firings.
    constexpr double kSpread[8] = {1.0, 0.82, 0.95, 0.74, 1.08, 0.86, 0.97, 0.79};
    const double spread = kSpread[firings_ % 8];
    double tone = 0.0;
    for (int k = 1; k <= 10; ++k) tone += Sine(k * p) / (k * 0.9 + 0.4);
    tone += Sine(half_.Step(firingHz * 0.5)) * 0.35;  // uneven cylinders add a half-order throb
    // Each firing: a knock with a 0.3 ms rise (no step), and rumble swelling with the stroke.
    // Both are zero at the firing instant, where every partial of the tone is zero too,
    // so the wave passes through zero at each firing and a loop can start from silence.
    const double sinceFiring = p / firingHz;
    const double knockShape = (1.0 - Decay(sinceFiring, 0.0003)) * Decay(sinceFiring, 0.0035);
    const double knock = knockFilter_.Step(knockNoise) * knockShape * spread * 2.2;
    const double rumble = rumbleFilter_.Step(rumbleNoise) * Sine(p * 0.5) * 1.1;
    return tone * 0.45 * (0.75 + 0.25 * spread) + knock + rumble;
  }

 private:
  Phase firing_;
  Phase half_;
  double lastPhase_ = 0.0;
  unsigned firings_ = 0;
  LowPass knockFilter_{900.0};
  LowPass rumbleFilter_{180.0};
};

engine::AudioClip MakeEngineStart() {
  const int n = Frames(1.6);
  Buffer out(n);
  Phase starter;
  Phase crank;
  Phase whine;
  Noise noise(0x57A7u);
  LowPass starterTone(2500.0);
  DieselVoice diesel;
  constexpr double kCatch = 0.85;  // the engine fires on its own from here
  for (int i = 0; i < n; ++i) {
    const double t = TimeOf(i);
    // Starter motor: spins up, labouring against each compression stroke.
    const double crankHz = 4.5 + 5.0 * std::min(t / kCatch, 1.0);
    const double c = crank.Step(crankHz);
    const double load = 0.65 + 0.35 * std::cos(kTau * c);
    const double motorHz = (70.0 + 50.0 * std::min(t / kCatch, 1.0)) * (0.9 + 0.1 * load);
    const double m = starter.Step(motorHz);
    double motor = 0.0;
    for (int k = 1; k <= 6; ++k) motor += Sine(k * m) / k;
    const double gearWhine = Sine(whine.Step(motorHz * 11.0)) * 0.25;
    const double starterLevel = t < kCatch ? 1.0 : std::max(0.0, 1.0 - (t - kCatch) / 0.18);
    const double thump = Sine(c * 2.0) * Decay(c / crankHz, 0.03) * 0.8;  // compression puff
    const double starterPart =
        starterLevel * (starterTone.Step(motor * load * 0.6 + gearWhine + noise.Next() * 0.08) + thump);
    // Diesel: catches, flares above idle, settles at 40 firings per second.
    const double since = t - kCatch + 0.1;
    double dieselPart = 0.0;
    if (since > 0.0) {
      const double firingHz = 40.0 + 22.0 * std::sin(std::numbers::pi * std::min(since / 0.5, 1.0)) *
                                         Decay(since - 0.25, 0.4);
      const double level = std::min(since / 0.12, 1.0);
      dieselPart = diesel.Step(firingHz, noise.Next(), noise.Next()) * level * 0.9;
    }
    out[i] = static_cast<float>(starterPart + dieselPart);
  }
  RemoveDc(out);
  FadeEnds(out, 0.005, 0.2);
  return ToClip("EngineStart", out, 0.85f);
}

engine::AudioClip MakeEngineLoop() {
  // 40 firings per second over exactly one second: every partial ends a whole
  // cycle and the cylinder pattern (8 firings) repeats five times.
  const int n = Frames(1.0);
  constexpr double kFiringHz = 40.0;
  Noise noise(0x1D1Eu);
  Buffer knock(n);
  Buffer rumble(n);
  for (int i = 0; i < n; ++i) {
    knock[i] = noise.Next();
    rumble[i] = noise.Next();
  }
  // Three passes over the same periodic input, keeping the last: by then the
  // filters' memory has settled into the loop, so the seam has no step. The
  // loop starts on a firing, where the wave is at zero.
  DieselVoice diesel;
  Buffer out(n);
  for (int pass = 0; pass < 3; ++pass) {
    for (int i = 0; i < n; ++i) out[i] = static_cast<float>(diesel.Step(kFiringHz, knock[i], rumble[i]));
  }
  return ToClip("EngineLoop", out, 0.7f);
}

engine::AudioClip MakeHorn() {
  // 330 Hz and 415 Hz fit 264 and 332 whole cycles into 0.8 s, so held as a loop
  // the horn never clicks; every partial starts at zero, so it starts clean too.
  // Flipping some partials keeps the wave from being one sharp spike per cycle.
  constexpr double kLowSign[9] = {1, 1, -1, 1, -1, -1, 1, -1, 1};
  constexpr double kHighSign[9] = {1, -1, 1, 1, -1, 1, -1, -1, 1};
  const int n = Frames(0.8);
  Buffer out(n);
  for (int i = 0; i < n; ++i) {
    const double t = TimeOf(i);
    double s = 0.0;
    for (int k = 1; k <= 9; ++k) {
      const double weight = 1.0 / std::pow(k, 0.85);
      s += weight * (kLowSign[k - 1] * Sine(330.0 * k * t) + 0.9 * kHighSign[k - 1] * Sine(415.0 * k * t));
    }
    out[i] = static_cast<float>(std::tanh(s * 0.45));  // a little brassy drive; odd, so still zero-mean
  }
  return ToClip("Horn", out, 0.7f);
}

engine::AudioClip MakeBusCrash() {
  const int n = Frames(0.9);
  Buffer out(n);
  Phase thumpPhase;
  Noise noise(0xC2A5u);
  LowPass bodyNoise(1800.0);
  LowPass debrisLow(2500.0);
  struct Partial {
    double hz, amp, tau;
  };
  constexpr Partial kRing[] = {{487.0, 0.30, 0.45}, {1123.0, 0.24, 0.35}, {1731.0, 0.18, 0.30},
                               {2437.0, 0.14, 0.22}, {3290.0, 0.10, 0.18}, {4170.0, 0.07, 0.12}};
  for (int i = 0; i < n; ++i) {
    const double t = TimeOf(i);
    const double sweepHz = 40.0 + 110.0 * Decay(t, 0.08);
    const double thump = Sine(thumpPhase.Step(sweepHz)) * Decay(t, 0.18) * 1.2;
    const double white = noise.Next();
    const double burst = bodyNoise.Step(white) * Decay(t, 0.12) * 1.6;
    const double debris = (white - debrisLow.Step(white)) * Decay(t - 0.06, 0.2) * 0.25;
    double ring = 0.0;
    for (const Partial& p : kRing) ring += p.amp * Sine(p.hz * t) * Decay(t - 0.005, p.tau);
    out[i] = static_cast<float>(thump + burst + debris + ring);
  }
  RemoveDc(out);
  FadeEnds(out, 0.002, 0.08);
  return ToClip("BusCrash", out, 0.9f);
}

// One note of the menu tune on a looping timeline.
struct Note {
  double startBeat;
  int midi;
  double beats;
};

enum class Synth { Lead, Pad, Bass };

// Adds one enveloped note into the loop buffer. Notes are shortened to end
// inside the loop, so the end is quiet, the start is silent and the seam joins.
void AddNote(Buffer& out, const Note& note, Synth synth, double beatSeconds, double level) {
  const double attack = synth == Synth::Pad ? 0.08 : (synth == Synth::Bass ? 0.006 : 0.012);
  const double release = synth == Synth::Pad ? 0.3 : (synth == Synth::Bass ? 0.06 : 0.09);
  const double gateFactor = synth == Synth::Pad ? 1.0 : 0.85;
  const double start = note.startBeat * beatSeconds;
  const double loopSeconds = static_cast<double>(out.size()) / kRate;
  const double gate = std::min(note.beats * beatSeconds * gateFactor, loopSeconds - 0.01 - release - start);
  if (gate <= 0.0) return;
  const double hz = MidiHz(note.midi);
  const int first = Frames(start);
  const int count = Frames(gate + release);
  for (int j = 0; j < count && first + j < static_cast<int>(out.size()); ++j) {
    const double t = TimeOf(j);
    double env = std::min(t / attack, 1.0);
    if (synth == Synth::Lead) env *= 0.7 + 0.3 * Decay(t - attack, 0.12);
    if (t > gate) env *= std::max(0.0, 1.0 - (t - gate) / release);
    double s = 0.0;
    switch (synth) {
      case Synth::Lead: s = SoftSquare(hz * t); break;
      case Synth::Pad:  // two slightly detuned triangles: a soft chorus
        s = 0.5 * (Triangle(std::fmod(hz * 1.0017 * t, 1.0)) + Triangle(std::fmod(hz * 0.9983 * t, 1.0)));
        break;
      case Synth::Bass: s = Triangle(std::fmod(hz * t, 1.0)) * 0.8 + Sine(hz * t) * 0.4; break;
    }
    out[first + j] += static_cast<float>(s * env * level);
  }
}

engine::AudioClip MakeMenuMusic() {
  constexpr double kBeat = 60.0 / 100.0;  // 100 bpm
  constexpr int kBars = 8;                // 32 beats = 19.2 s
  Buffer out(Frames(kBars * 4 * kBeat));
  // C, Am, F, G, twice: the G leads back into the opening C at the loop.
  constexpr int kChords[4][3] = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {55, 59, 62}};
  constexpr int kRoots[4] = {36, 45, 41, 43};
  constexpr Note kMelody[] = {
      {0, 76, 1},    {1, 79, 1},    {2, 84, 1.5},  {3.5, 83, 0.5}, {4, 81, 1},    {5, 76, 1},
      {6, 72, 2},    {8, 77, 1},    {9, 81, 1},    {10, 84, 1},    {11, 81, 1},   {12, 79, 1.5},
      {13.5, 77, 0.5}, {14, 74, 2}, {16, 76, 1},   {17, 79, 1},    {18, 84, 1},   {19, 86, 1},
      {20, 88, 1.5}, {21.5, 86, 0.5}, {22, 84, 1}, {23, 81, 1},    {24, 77, 1},   {25, 81, 1},
      {26, 84, 1},   {27, 83, 0.5}, {27.5, 81, 0.5}, {28, 79, 1},  {29, 74, 1},   {30, 71, 1.5},
  };
  for (int bar = 0; bar < kBars; ++bar) {
    const int chord = bar % 4;
    const double barBeat = bar * 4.0;
    for (int note : kChords[chord]) AddNote(out, {barBeat, note, 4.0}, Synth::Pad, kBeat, 0.16);
    const int root = kRoots[chord];
    const Note bass[] = {{barBeat, root, 1}, {barBeat + 1.5, root, 0.5}, {barBeat + 2, root + 7, 1},
                         {barBeat + 3, root + 12, 1}};
    for (const Note& note : bass) AddNote(out, note, Synth::Bass, kBeat, 0.45);
  }
  for (const Note& note : kMelody) AddNote(out, note, Synth::Lead, kBeat, 0.3);
  return ToClip("MenuMusic", out, 0.6f);
}

}  // namespace

std::array<const engine::AudioClip*, 7> SoundBank::All() const {
  return {&buttonClick, &engineStart, &busCrash, &horn, &indicatorTick, &engineLoop, &menuMusic};
}

const engine::AudioClip* SoundBank::Find(std::string_view name) const {
  for (const engine::AudioClip* clip : All()) {
    if (clip->name == name) return clip;
  }
  return nullptr;
}

SoundBank BuildSoundBank() {
  SoundBank bank;
  bank.buttonClick = MakeButtonClick();
  bank.engineStart = MakeEngineStart();
  bank.busCrash = MakeBusCrash();
  bank.horn = MakeHorn();
  bank.indicatorTick = MakeIndicatorTick();
  bank.engineLoop = MakeEngineLoop();
  bank.menuMusic = MakeMenuMusic();
  return bank;
}

SoundBank LoadOrBuildSoundBank();  // SoundBankCache.cpp

const SoundBank& Sounds() {
  static const SoundBank bank = LoadOrBuildSoundBank();  // C++ guarantees a one-time, thread-safe build
  return bank;
}

}  // namespace content
