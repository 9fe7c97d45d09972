/*
 * Implements cloud storage on a local folder, turning file system results into StorageAnswer
 * values. Connect makes sure the folder exists; the other calls work on files directly inside it.
 * Get, PutWhole and Remove first put the name through PlainName, and reading and writing go
 * through the FileIO helpers.
 */
#include "engine/services/FolderStorage.h"

#include <chrono>
#include <system_error>

#include "engine/services/FileIO.h"

namespace engine {
namespace {

StorageAnswer Ok() { return {RequestStatus::Success, {}, false}; }

// A missing file sets notFound as well as BadInputError, so a caller can tell it from other bad
// input; refused permission is reported like a failed login.
StorageAnswer Failed(const std::string& what, const std::error_code& ec) {
  StorageAnswer a;
  a.notFound = ec == std::errc::no_such_file_or_directory;
  a.status = ec == std::errc::permission_denied ? RequestStatus::AuthenticationError
             : a.notFound                       ? RequestStatus::BadInputError
                                                : RequestStatus::InternalError;
  a.detail = what + ": " + ec.message();
  return a;
}

// A name that stays inside the folder.
bool PlainName(const std::string& name) {
  // Joined to the folder, a name such as "../x" would lead out of it, and a zero byte would cut
  // the path short in system calls.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

StorageAnswer FolderStorage::Connect() {
  std::error_code ec;
  if (folder_.empty() || !folder_.is_absolute()) return {RequestStatus::BadInputError, "the folder must be an absolute path", false};
  if (std::filesystem::is_directory(folder_, ec)) return Ok();
  // Only the last step is created: a mistyped parent should fail, not grow a tree.
  if (!std::filesystem::is_directory(folder_.parent_path(), ec))
    return {RequestStatus::BadInputError, "no folder " + folder_.parent_path().string(), true};
  // create_directory also returns false, with no error, when the folder has appeared since the
  // check, so `ec` decides.
  if (!std::filesystem::create_directory(folder_, ec) && ec) return Failed("cannot create " + folder_.string(), ec);
  return Ok();
}

StorageAnswer FolderStorage::List(std::vector<StoredFile>& out) {
  out.clear();
  std::error_code ec;
  std::filesystem::directory_iterator it(folder_, ec), end;
  if (ec) return Failed("cannot list " + folder_.string(), ec);
  for (; it != end; it.increment(ec)) {
    if (ec) return Failed("cannot list " + folder_.string(), ec);
    // Kept apart from `ec`, so one unreadable entry does not end the listing.
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    StoredFile f;
    f.name = it->path().filename().string();
    const auto when = it->last_write_time(fileEc);
    // Without a readable time the field stays 0, which CloudSaveClient never takes for a stale
    // upload.
    if (!fileEc)
      f.modifiedUnix = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::file_clock::to_sys(when).time_since_epoch())
                           .count();
    out.push_back(std::move(f));
  }
  return Ok();
}

StorageAnswer FolderStorage::Get(const std::string& name, std::string& bytes) {
  if (!PlainName(name)) return {RequestStatus::BadInputError, "not a file name: " + name, false};
  std::string error;
  std::optional<std::string> text = ReadWholeFile(folder_ / name, &error);
  if (!text) {
    std::error_code ec;
    // ReadWholeFile reports only text, so existence is checked afterwards; CloudSaveClient looks
    // for another copy when notFound is set.
    const bool missing = !std::filesystem::exists(folder_ / name, ec);
    return {missing ? RequestStatus::BadInputError : RequestStatus::InternalError, error, missing};
  }
  bytes = std::move(*text);
  return Ok();
}

StorageAnswer FolderStorage::PutWhole(const std::string& name, const std::string& bytes) {
  if (!PlainName(name)) return {RequestStatus::BadInputError, "not a file name: " + name, false};
  // Written and synced under a temporary name, then renamed into place.
  const WriteResult r = WriteFileAtomic(folder_ / name, bytes, false);
  if (!r.ok) return {RequestStatus::InternalError, r.error, false};
  return Ok();
}

StorageAnswer FolderStorage::Remove(const std::string& name) {
  if (!PlainName(name)) return {RequestStatus::BadInputError, "not a file name: " + name, false};
  std::error_code ec;
  // Removing a file that is already gone returns false without an error and counts as success.
  if (!std::filesystem::remove(folder_ / name, ec) && ec) return Failed("cannot remove " + name, ec);
  return Ok();
}

}  // namespace engine
