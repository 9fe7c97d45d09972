/*
 * Picks the storage by the address: text with "://" must pass CheckWebDavUrl and becomes a
 * WebDavStorage, anything else must be an absolute path and becomes a FolderStorage. Nothing is
 * contacted until Connect.
 */
#include "engine/services/CloudStorage.h"

#include "engine/services/FolderStorage.h"
#include "engine/services/WebDavStorage.h"

namespace engine {

std::unique_ptr<CloudStorage> MakeCloudStorage(const CloudCredentials& credentials, std::string& why) {
  const std::string& address = credentials.address;
  if (address.find("://") == std::string::npos) {
    if (address.empty() || address.front() != '/') {
      why = "a folder must be given as an absolute path";
      return nullptr;
    }
    return std::make_unique<FolderStorage>(address);
  }
  std::optional<std::string> url = CheckWebDavUrl(address, why);
  if (!url) return nullptr;
  return std::make_unique<WebDavStorage>(*url, credentials.user, credentials.password);
}

}  // namespace engine
