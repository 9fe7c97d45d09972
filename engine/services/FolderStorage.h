// Cloud storage in a plain folder (one a sync tool keeps in step between machines).
#pragma once

#include <filesystem>

#include "engine/services/CloudStorage.h"

namespace engine {

class FolderStorage final : public CloudStorage {
 public:
  explicit FolderStorage(std::filesystem::path folder) : folder_(std::move(folder)) {}

  StorageAnswer Connect() override;
  StorageAnswer List(std::vector<StoredFile>& out) override;
  StorageAnswer Get(const std::string& name, std::string& bytes) override;
  StorageAnswer PutWhole(const std::string& name, const std::string& bytes) override;
  StorageAnswer Remove(const std::string& name) override;

 private:
  std::filesystem::path folder_;
};

}  // namespace engine
