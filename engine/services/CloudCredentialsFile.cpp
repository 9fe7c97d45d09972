/*
 * Keeps one set of sign-in credentials as a small JSON object on disk. Loading narrows the file's
 * mode, reads and parses it, and demands only an address; saving builds a private temporary file
 * beside the target and renames it over. The functions share no state, so the file itself is all
 * that links a save to a later load.
 */
#include "engine/services/CloudCredentialsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/services/FileIO.h"
#include "engine/services/JsonText.h"

namespace engine {

std::optional<CloudCredentials> LoadCloudCredentials(const std::filesystem::path& file, std::string* error) {
  struct stat st;
  if (::stat(file.c_str(), &st) != 0) {
    if (error) *error = "no kept credentials";
    return std::nullopt;
  }
  // The mask 077 picks the group and other bits: mode 0644 gives 044, so the file is narrowed,
  // while 0600 gives 0 and is left alone.
  if ((st.st_mode & 077) != 0) ::chmod(file.c_str(), 0600);
  std::optional<std::string> text = ReadWholeFile(file, error);
  if (!text) return std::nullopt;
  // Depth-limited like every JSON file the game reads.
  const nlohmann::json j = ParseJsonText(*text).value_or(nlohmann::json());
  // Text that does not parse has become a null value, which is no object, so it ends here too. The
  // contains test must come before the lookup, since a const json may not be indexed with a
  // missing key.
  if (!j.is_object() || !j.contains("address") || !j["address"].is_string()) {
    if (error) *error = "the credentials file is unreadable";
    return std::nullopt;
  }
  CloudCredentials c;
  c.address = j["address"].get<std::string>();
  if (j.contains("user") && j["user"].is_string()) c.user = j["user"].get<std::string>();
  if (j.contains("password") && j["password"].is_string()) c.password = j["password"].get<std::string>();
  if (c.empty()) return std::nullopt;
  return c;
}

bool SaveCloudCredentials(const std::filesystem::path& file, const CloudCredentials& credentials, std::string* error) {
  const std::string text =
      nlohmann::json{{"address", credentials.address}, {"user", credentials.user}, {"password", credentials.password}}
          .dump();
  const std::filesystem::path tmp = file.string() + ".tmp";
  ::unlink(tmp.c_str());
  // O_EXCL makes the open fail if the name exists again after the unlink, so the password never
  // goes into a file that something else created.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + " " + file.string() + ": " + std::strerror(errno);
    return false;
  };
  if (fd < 0) return fail("cannot write");
  ::fchmod(fd, 0600);  // whatever the umask
  std::size_t done = 0;
  while (done < text.size()) {
    // A write may take only part of the text, so each round goes on from `done`.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return fail("cannot write");
    }
    done += static_cast<std::size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return fail("cannot replace");
  }
  return true;
}

bool ForgetCloudCredentials(const std::filesystem::path& file) {
  // A file that was never there counts as forgotten.
  return ::unlink(file.c_str()) == 0 || errno == ENOENT;
}

}  // namespace engine
