// Cloud storage in a WebDAV folder (Nextcloud, ownCloud or any WebDAV share), on libcurl.
// HTTPS with certificate checks; plain HTTP only to this machine; no redirects followed.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/services/CloudStorage.h"

namespace engine {

struct WebDavSettings {
  long connectSeconds = 3;   // a dead server costs seconds, not minutes
  long requestSeconds = 8;   // the whole request, transfer included
};

// The folder URL with one trailing slash, or nothing with the reason in `why`: only https, or
// http to a loopback address (127.x.x.x, ::1, localhost), and no user or password in the URL.
std::optional<std::string> CheckWebDavUrl(const std::string& url, std::string& why);

// The request status for an HTTP answer (0: no answer) and a curl error (0: none).
RequestStatus WebDavStatus(long httpCode, int curlError);

class WebDavStorage final : public CloudStorage {
 public:
  // `folderUrl` must have passed CheckWebDavUrl.
  WebDavStorage(std::string folderUrl, std::string user, std::string password, WebDavSettings settings = {});
  ~WebDavStorage() override;

  StorageAnswer Connect() override;
  StorageAnswer List(std::vector<StoredFile>& out) override;
  StorageAnswer Get(const std::string& name, std::string& bytes) override;
  StorageAnswer PutWhole(const std::string& name, const std::string& bytes) override;
  StorageAnswer Remove(const std::string& name) override;

 private:
  struct Reply;
  Reply Request(const std::string& method, const std::string& url, const std::string& body,
                const std::vector<std::string>& headers);

  std::string folderUrl_;
  std::string user_;
  std::string password_;
  WebDavSettings settings_;
};

// The file entries of a PROPFIND multistatus answer for `folderUrl` (the folder itself left out).
std::vector<StoredFile> ParseFolderListing(const std::string& xml, const std::string& folderUrl);

}  // namespace engine
