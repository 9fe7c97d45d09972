// A flat folder of files somewhere else (a WebDAV share or a plain folder a
// sync tool keeps in step). Used from one worker thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/GamesServices.h"

namespace engine {

struct StoredFile {
  std::string name;
  std::int64_t modifiedUnix = 0;  // seconds since 1970, 0 when unknown
};

struct StorageAnswer {
  RequestStatus status = RequestStatus::InternalError;
  std::string detail;  // why it failed, for the log; never holds a password
  bool notFound = false;
  bool ok() const { return status == RequestStatus::Success; }
};

class CloudStorage {
 public:
  virtual ~CloudStorage() = default;
  // Checks the credentials and that the folder can be used, creating it when missing.
  virtual StorageAnswer Connect() = 0;
  // The files directly in the folder.
  virtual StorageAnswer List(std::vector<StoredFile>& out) = 0;
  virtual StorageAnswer Get(const std::string& name, std::string& bytes) = 0;
  // Creates `name` so that it is seen whole or not at all (written aside, then moved in).
  virtual StorageAnswer PutWhole(const std::string& name, const std::string& bytes) = 0;
  virtual StorageAnswer Remove(const std::string& name) = 0;
};

// A WebDAV folder when the address is a URL, else a plain folder. Null with the reason in
// `why` when the address cannot be used (plain http to another machine, an unknown scheme).
std::unique_ptr<CloudStorage> MakeCloudStorage(const CloudCredentials& credentials, std::string& why);

}  // namespace engine
