/*
 * Keeps files in one WebDAV folder through libcurl. CheckWebDavUrl turns a typed address into a
 * folder URL ending in a slash; the storage appends encoded names straight to that URL, so it
 * needs this form. Its operations call Request, which runs a blocking transfer on a curl handle of
 * its own, and Answer turns the HTTP code and curl result into a StorageAnswer. Listings go on
 * through ParseFolderListing, which reads the server's XML.
 */
#include "engine/services/WebDavStorage.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <mutex>

#include <fmt/format.h>

#include "engine/services/SavedGameVersions.h"

namespace engine {
namespace {

constexpr std::size_t kReplyLimit = 16u << 20;  // a save is a few kilobytes; a listing stays small

// curl_global_init has to come before other curl use and is not thread-safe in every libcurl
// build, so call_once runs it a single time however many storages are made.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Expects the host without its port, and IPv6 in brackets. Demanding digits and exactly three dots
// refuses a name like "127.example.com", which could resolve to another machine.
bool LoopbackHost(const std::string& host) {
  const std::string h = Lower(host);
  if (h == "localhost" || h == "[::1]") return true;
  // 127.0.0.0/8, written as four plain numbers.
  if (h.rfind("127.", 0) != 0) return false;
  int dots = 0;
  for (char c : h) {
    if (c == '.') ++dots;
    else if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return dots == 3;
}

// Escapes everything but the unreserved URL characters, '/' included, so a name stays one path
// segment: "a b" becomes "a%20b".
std::string Encode(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') out += static_cast<char>(c);
    else out += fmt::format("%{:02X}", c);
  }
  return out;
}

std::string Decode(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The digits are checked first because stoi throws on other text; a '%' without two hex digits
    // after it is copied unchanged.
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// "/dav/busride/" from "https://host:1/dav/busride/".
std::string PathOf(const std::string& url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos) return url;
  const std::size_t slash = url.find('/', scheme + 3);
  return slash == std::string::npos ? "/" : url.substr(slash);
}

// Gives seconds since 1970, or 0 when the text is empty or in another form. timegm reads the
// fields as UTC, where mktime would apply the local time zone.
std::int64_t ParseHttpDate(const std::string& text) {
  std::tm tm{};
  if (!::strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S", &tm)) return 0;
  return static_cast<std::int64_t>(::timegm(&tm));
}

// Taking fewer bytes than offered makes curl report a write error, so an oversized reply ends as
// InternalError.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* out = static_cast<std::string*>(user);
  const size_t n = size * count;
  if (out->size() + n > kReplyLimit) return 0;  // aborts the transfer
  out->append(data, n);
  return n;
}

}  // namespace

std::optional<std::string> CheckWebDavUrl(const std::string& url, std::string& why) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos) {
    why = "not a URL";
    return std::nullopt;
  }
  const std::string kind = Lower(url.substr(0, scheme));
  const std::size_t hostEnd = std::min(url.find('/', scheme + 3), url.size());
  const std::string authority = url.substr(scheme + 3, hostEnd - scheme - 3);
  if (authority.empty() || authority.find('@') != std::string::npos) {
    why = authority.empty() ? "no server in the address" : "the user and password go in their own fields, not the address";
    return std::nullopt;
  }
  if (url.find_first_of(" \t\r\n?#") != std::string::npos) {
    why = "the address has spaces, a query or a fragment";
    return std::nullopt;
  }
  std::string host = authority;
  if (host.front() == '[') host = host.substr(0, host.find(']') + 1);
  else host = host.substr(0, host.find(':'));
  // Basic authentication sends the password in readable form, so plain http is kept to loopback
  // hosts.
  if (kind == "http") {
    if (!LoopbackHost(host)) {
      why = "plain http is only allowed to this machine; use https";
      return std::nullopt;
    }
  } else if (kind != "https") {
    why = "only https (or http to this machine) is supported";
    return std::nullopt;
  }
  std::string folder = kind + url.substr(scheme);
  if (hostEnd == url.size()) folder += '/';
  while (folder.size() > 1 && folder.back() == '/' && folder[folder.size() - 2] == '/') folder.pop_back();
  if (folder.back() != '/') folder += '/';
  return folder;
}

RequestStatus WebDavStatus(long httpCode, int curlError) {
  // The curl result is checked first, since a transfer that broke off can still carry a 200.
  // Redirects are not followed, so a 3xx ends as InternalError.
  if (curlError == CURLE_OPERATION_TIMEDOUT) return RequestStatus::TimeoutError;
  if (curlError != CURLE_OK) return RequestStatus::InternalError;
  if (httpCode >= 200 && httpCode < 300) return RequestStatus::Success;
  if (httpCode == 401 || httpCode == 403) return RequestStatus::AuthenticationError;
  if (httpCode >= 400 && httpCode < 500) return RequestStatus::BadInputError;
  return RequestStatus::InternalError;
}

std::vector<StoredFile> ParseFolderListing(const std::string& xml, const std::string& folderUrl) {
  std::vector<StoredFile> out;
  const std::string folderPath = Decode(PathOf(folderUrl));
  std::string href, modified, text;
  bool collection = false;
  std::size_t i = 0;
  while ((i = xml.find('<', i)) != std::string::npos) {
    const std::size_t end = xml.find('>', i);
    if (end == std::string::npos) break;
    std::string tag = xml.substr(i + 1, end - i - 1);
    i = end + 1;
    if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
    const bool closing = tag[0] == '/';
    const bool selfClosing = tag.back() == '/';
    std::string name = tag.substr(closing ? 1 : 0);
    name = name.substr(0, name.find_first_of(" \t\r\n/"));
    // Servers choose their own namespace prefix, so "d:href" and "D:href" must both read as
    // "href".
    if (const std::size_t colon = name.find(':'); colon != std::string::npos) name = name.substr(colon + 1);
    if (!closing) {
      if (name == "collection") collection = true;
      if (name == "response") {
        // Without this reset, an entry that has no date would take over the previous one's.
        href.clear();
        modified.clear();
        collection = false;
      }
      if (!selfClosing) {
        const std::size_t next = xml.find('<', i);
        text = xml.substr(i, next == std::string::npos ? std::string::npos : next - i);
        if (name == "href") href = text;
        if (name == "getlastmodified") modified = text;
      }
      continue;
    }
    if (name != "response" || collection) continue;
    std::string path = Decode(href.rfind("http", 0) == 0 ? PathOf(href) : href);
    // Skips the folder's own entry, whose path is no longer than folderPath, and paths outside it;
    // the slash test below drops deeper ones.
    if (path.size() <= folderPath.size() || path.compare(0, folderPath.size(), folderPath) != 0) continue;
    std::string file = path.substr(folderPath.size());
    if (file.empty() || file.find('/') != std::string::npos) continue;
    out.push_back({file, ParseHttpDate(modified)});
  }
  return out;
}

struct WebDavStorage::Reply {
  long http = 0;
  int curl = CURLE_OK;
  std::string body;
  std::string error;
};

WebDavStorage::WebDavStorage(std::string folderUrl, std::string user, std::string password, WebDavSettings settings)
    : folderUrl_(std::move(folderUrl)), user_(std::move(user)), password_(std::move(password)), settings_(settings) {
  GlobalInit();
}

WebDavStorage::~WebDavStorage() {
  // The password leaves memory with the storage.
  std::fill(password_.begin(), password_.end(), '\0');
}

// The handle, header list and error buffer belong to this one call. curl does not copy `body`, so
// it must stay unchanged until curl_easy_perform returns, and the list is freed only after that.
WebDavStorage::Reply WebDavStorage::Request(const std::string& method, const std::string& url,
                                            const std::string& body, const std::vector<std::string>& headers) {
  Reply reply;
  CURL* curl = curl_easy_init();
  if (!curl) {
    reply.curl = CURLE_FAILED_INIT;
    reply.error = "cannot start a request";
    return reply;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  curl_slist* list = nullptr;
  for (const std::string& h : headers) list = curl_slist_append(list, h.c_str());
  // An empty Expect header stops curl from waiting for "100 Continue" before larger uploads.
  list = curl_slist_append(list, "Expect:");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // A proxy taken from the environment would look for these names on its own machine, so they are
  // reached directly.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
  // Keeps curl from using signals for timeouts, which does not suit a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, settings_.connectSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, settings_.requestSeconds);
  curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
  curl_easy_setopt(curl, CURLOPT_USERNAME, user_.c_str());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, password_.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
  if (method != "GET") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
  // POSTFIELDS alone would send a POST; the custom verb set above replaces it. The size is passed
  // because the bytes may contain zeros, and PUT comes here even with an empty body so that an
  // empty file can be stored.
  if (!body.empty() || method == "PUT") {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
  const CURLcode rc = curl_easy_perform(curl);
  reply.curl = rc;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.http);
  if (rc != CURLE_OK) reply.error = errorText[0] ? errorText : curl_easy_strerror(rc);
  curl_slist_free_all(list);
  curl_easy_cleanup(curl);
  return reply;
}

namespace {

StorageAnswer Answer(const std::string& what, long http, int curl, const std::string& error) {
  StorageAnswer a;
  a.status = WebDavStatus(http, curl);
  // Only a completed exchange can say that something is missing; a network failure leaves this
  // false.
  a.notFound = curl == CURLE_OK && http == 404;
  if (!a.ok())
    a.detail = curl != CURLE_OK ? fmt::format("{}: {}", what, error) : fmt::format("{}: HTTP {}", what, http);
  return a;
}

// Asks for the two properties ParseFolderListing uses; resourcetype is what marks a folder as a
// collection.
const char* const kPropfindBody =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:resourcetype/><d:getlastmodified/></d:prop></d:propfind>";

}  // namespace

// Depth 0 asks about the folder alone. Only a 404 leads to MKCOL; any other result, good or bad,
// is returned directly.
StorageAnswer WebDavStorage::Connect() {
  const std::vector<std::string> headers{"Depth: 0", "Content-Type: application/xml; charset=utf-8"};
  Reply r = Request("PROPFIND", folderUrl_, kPropfindBody, headers);
  StorageAnswer a = Answer("PROPFIND " + folderUrl_, r.http, r.curl, r.error);
  if (!a.notFound) return a;
  // A folder that is not there yet is made (its parent must exist).
  r = Request("MKCOL", folderUrl_, {}, {});
  return Answer("MKCOL " + folderUrl_, r.http, r.curl, r.error);
}

// Depth 1 covers the folder and its direct children. `out` is replaced on success and untouched on
// failure; temporary upload files are not filtered out.
StorageAnswer WebDavStorage::List(std::vector<StoredFile>& out) {
  const std::vector<std::string> headers{"Depth: 1", "Content-Type: application/xml; charset=utf-8"};
  Reply r = Request("PROPFIND", folderUrl_, kPropfindBody, headers);
  StorageAnswer a = Answer("PROPFIND " + folderUrl_, r.http, r.curl, r.error);
  if (a.ok()) out = ParseFolderListing(r.body, folderUrl_);
  return a;
}

StorageAnswer WebDavStorage::Get(const std::string& name, std::string& bytes) {
  Reply r = Request("GET", folderUrl_ + Encode(name), {}, {});
  StorageAnswer a = Answer("GET " + name, r.http, r.curl, r.error);
  // On failure `bytes` keeps its old content, and the body of an error page is dropped.
  if (a.ok()) bytes = std::move(r.body);
  return a;
}

StorageAnswer WebDavStorage::PutWhole(const std::string& name, const std::string& bytes) {
  // Uploaded under a temporary name and moved into place, so the name is seen whole or not at all.
  const std::string part = folderUrl_ + Encode(UploadPartName());
  Reply r = Request("PUT", part, bytes, {"Content-Type: application/octet-stream"});
  StorageAnswer a = Answer("PUT " + name, r.http, r.curl, r.error);
  if (!a.ok()) {
    // The result of this cleanup is ignored, so the caller gets the upload's own error.
    Request("DELETE", part, {}, {});
    return a;
  }
  // "Overwrite: F" makes the server refuse with 412 when `name` already exists, so a stored copy
  // is not replaced; the caller sees BadInputError.
  r = Request("MOVE", part, {}, {"Destination: " + folderUrl_ + Encode(name), "Overwrite: F"});
  a = Answer("MOVE " + name, r.http, r.curl, r.error);
  if (!a.ok()) Request("DELETE", part, {}, {});
  return a;
}

StorageAnswer WebDavStorage::Remove(const std::string& name) {
  Reply r = Request("DELETE", folderUrl_ + Encode(name), {}, {});
  StorageAnswer a = Answer("DELETE " + name, r.http, r.curl, r.error);
  // A missing file counts as success, so a removal can be repeated; notFound still tells the cases
  // apart.
  if (a.notFound) return {RequestStatus::Success, {}, true};  // already gone
  return a;
}

}  // namespace engine
