// The file: magic, version, payload length and checksum, then each clip's name,
// rate, channels and samples, in the bank's order.
#include "content/SoundBankCache.h"

#include <cstring>
#include <mutex>
#include <string_view>
#include <system_error>

#include "engine/services/Checksum.h"
#include "engine/services/FileIO.h"

namespace content {
namespace {

// Keeps a synthesized bank on disk so that a later run can read it back instead of rendering it
// again. LoadOrBuildSoundBank copies the folder set by KeepSoundsIn, tries LoadSoundBankFile, and
// when that yields nothing builds a bank and passes it to SaveSoundBankFile. Reader and writer
// have to match field by field. Sounds() builds its bank once, so the folder takes effect there
// only if it is set before the first call.
constexpr char kMagic[8] = {'B', 'R', 'S', 'N', 'D', 'S', '0', '1'};

// Copies the value's raw bytes, so the layout follows the machine's byte order and T must be
// trivially copyable.
template <typename T>
void Put(std::string& out, const T& v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof(T));
}

// Consumes from the front of the view; when too few bytes remain, both the view and v stay
// untouched.
template <typename T>
bool Take(std::string_view& in, T& v) {
  if (in.size() < sizeof(T)) return false;
  std::memcpy(&v, in.data(), sizeof(T));
  in.remove_prefix(sizeof(T));
  return true;
}

std::optional<SoundBank> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

// Must list the clips in the same order as SoundBank::All(): names are not checked on load, so a
// swap would silently put one sound in another's field.
std::array<engine::AudioClip*, 7> Clips(SoundBank& b) {
  return {&b.buttonClick, &b.engineStart, &b.busCrash, &b.horn, &b.indicatorTick, &b.engineLoop, &b.menuMusic};
}

std::mutex gCacheMutex;
std::filesystem::path gCacheDir;

}  // namespace

std::optional<SoundBank> LoadSoundBankFile(const std::filesystem::path& file, std::string* error) {
  if (!engine::FileExists(file)) return Fail(error, "no file");
  const std::optional<std::string> bytes = engine::ReadWholeFile(file);
  if (!bytes) return Fail(error, "unreadable");
  std::string_view in(*bytes);
  char magic[sizeof kMagic];
  std::uint32_t version = 0;
  std::uint64_t size = 0, sum = 0;
  if (!Take(in, magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return Fail(error, "not a sound file");
  // A changed recipe needs a new kSoundBankVersion, or old samples keep loading.
  if (!Take(in, version) || version != kSoundBankVersion) return Fail(error, "another version (stale)");
  // By now the view holds only the payload, which is what the stored size and checksum cover.
  if (!Take(in, size) || !Take(in, sum) || size != in.size() || sum != engine::Checksum64(in)) return Fail(error, "damaged");
  SoundBank bank;
  for (engine::AudioClip* clip : Clips(bank)) {
    std::uint32_t nameLength = 0, rate = 0, channels = 0;
    std::uint64_t count = 0;
    if (!Take(in, nameLength) || nameLength > in.size()) return Fail(error, "damaged");
    clip->name.assign(in.data(), nameLength);
    in.remove_prefix(nameLength);
    // Dividing the bytes left avoids overflow from a huge count: with 10 bytes left, at most 5
    // samples pass.
    if (!Take(in, rate) || !Take(in, channels) || !Take(in, count) || count > in.size() / sizeof(std::int16_t))
      return Fail(error, "damaged");
    clip->sampleRate = static_cast<int>(rate);
    clip->channels = static_cast<int>(channels);
    clip->samples.resize(count);
    std::memcpy(clip->samples.data(), in.data(), count * sizeof(std::int16_t));
    in.remove_prefix(count * sizeof(std::int16_t));
  }
  if (!in.empty()) return Fail(error, "damaged");
  return bank;
}

bool SaveSoundBankFile(const SoundBank& bank, const std::filesystem::path& file, std::string* error) {
  // Built first because its length and checksum are written ahead of it.
  std::string payload;
  for (const engine::AudioClip* clip : bank.All()) {
    Put(payload, static_cast<std::uint32_t>(clip->name.size()));
    payload += clip->name;
    Put(payload, static_cast<std::uint32_t>(clip->sampleRate));
    Put(payload, static_cast<std::uint32_t>(clip->channels));
    Put(payload, static_cast<std::uint64_t>(clip->samples.size()));
    payload.append(reinterpret_cast<const char*>(clip->samples.data()), clip->samples.size() * sizeof(std::int16_t));
  }
  std::string bytes(kMagic, sizeof kMagic);
  Put(bytes, kSoundBankVersion);
  Put(bytes, static_cast<std::uint64_t>(payload.size()));
  Put(bytes, engine::Checksum64(payload));
  bytes += payload;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  const engine::WriteResult written = engine::WriteFileAtomic(file, bytes, false);
  if (!written.ok && error) *error = written.error;
  return written.ok;
}

void KeepSoundsIn(const std::filesystem::path& cacheDir) {
  std::lock_guard<std::mutex> lock(gCacheMutex);
  gCacheDir = cacheDir;
}

// Sounds() builds through here: the kept bank when there is a good one, else a fresh
// synthesis, kept for the next run.
SoundBank LoadOrBuildSoundBank() {
  // Copied under the lock, so file access and synthesis run without holding it.
  std::filesystem::path dir;
  {
    std::lock_guard<std::mutex> lock(gCacheMutex);
    dir = gCacheDir;
  }
  if (dir.empty()) return BuildSoundBank();
  const std::filesystem::path file = dir / "sounds.bin";
  // A stale or damaged file also falls through, and the save below replaces it.
  if (std::optional<SoundBank> kept = LoadSoundBankFile(file)) return std::move(*kept);
  SoundBank bank = BuildSoundBank();
  SaveSoundBankFile(bank, file);  // a cache that cannot be written only costs the next start-up
  return bank;
}

}  // namespace content
