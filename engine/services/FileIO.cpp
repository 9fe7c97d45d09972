// Whole-file helpers on plain POSIX calls, so every step of a save is under our control.
#include "engine/services/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine {

namespace {

std::string Describe(const char* what, const std::filesystem::path& path, int err) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

// Closes a descriptor on every path out of a function.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the error close gives (NFS may report write errors only here).
  int Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += std::string(suffix);
  return result;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// Writes all of `data` to `fd`; 0 or the errno of the failing write.
int WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// Creates `path` holding exactly `data`, synced to disk; removes it again on failure.
WriteResult WriteSyncedFile(const std::filesystem::path& path, std::string_view data) {
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) return {false, Describe("cannot write", path, errno)};
  int err = WriteAll(fd.get(), data);
  if (err == 0 && ::fsync(fd.get()) != 0) err = errno;
  const int closeErr = fd.Close();
  if (err == 0) err = closeErr;
  if (err != 0) {
    ::unlink(path.c_str());
    return {false, Describe("cannot write", path, err)};
  }
  return {true, {}};
}

// Makes `backup` hold the current content of `file`. A hard link costs nothing and is exact;
// where links are not supported the content is copied with its own synced tmp and rename.
WriteResult MakeBackup(const std::filesystem::path& file, const std::filesystem::path& backup) {
  if (::unlink(backup.c_str()) != 0 && errno != ENOENT) {
    return {false, Describe("cannot replace backup", backup, errno)};
  }
  if (::link(file.c_str(), backup.c_str()) == 0) return {true, {}};
  std::string error;
  const std::optional<std::string> previous = ReadWholeFile(file, &error);
  if (!previous) return {false, error};
  const std::filesystem::path tmp = WithSuffix(backup, ".tmp");
  WriteResult written = WriteSyncedFile(tmp, *previous);
  if (!written.ok) return written;
  if (::rename(tmp.c_str(), backup.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return {false, Describe("cannot write backup", backup, err)};
  }
  return {true, {}};
}

// Syncs a folder so a rename inside it survives a power cut. Best effort: some filesystems
// refuse to sync folders, and by now the new file is already in place.
void SyncFolder(const std::filesystem::path& folder) {
  Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

// Renames without replacing an existing target; 0 or errno (EEXIST when taken).
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The filesystem lacks the flag: a hard link also refuses to replace, then drop the old name.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return 0;
  }
  if (errno == EEXIST) return EEXIST;
  // No hard links either: check, then rename (a small window, but only we write here).
  struct stat st;
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error) {
  Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (error) *error = Describe("cannot read", file, errno);
    return std::nullopt;
  }
  std::string content;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = Describe("cannot read", file, errno);
      return std::nullopt;
    }
    content.append(buffer, static_cast<std::size_t>(n));
  }
  return content;
}

WriteResult WriteFileAtomic(const std::filesystem::path& file, std::string_view data, bool keepBackup) {
  const std::filesystem::path tmp = WithSuffix(file, ".tmp");
  WriteResult result = WriteSyncedFile(tmp, data);
  if (!result.ok) return result;
  if (keepBackup && FileExists(file)) {
    result = MakeBackup(file, WithSuffix(file, ".bak"));
    if (!result.ok) {
      ::unlink(tmp.c_str());
      return result;
    }
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return {false, Describe("cannot replace", file, err)};
  }
  SyncFolder(FolderOf(file));
  return {true, {}};
}

bool FileExists(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view suffix) {
  const std::filesystem::path first = WithSuffix(file, suffix);
  for (int n = 0; n < 10000; ++n) {
    const std::filesystem::path target =
        n == 0 ? first : WithSuffix(first, "-" + std::to_string(n));
    const int err = RenameNoReplace(file, target);
    if (err == 0) {
      SyncFolder(FolderOf(file));
      return target;
    }
    if (err != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return std::string(text, length);
}

}  // namespace engine
