/*
 * Runs sign-in and saved-game requests against a CloudStorage without blocking the main thread.
 * Each request is a job passed to Send: the job does the disk or network work on the worker and
 * returns a closure, which waits in ready_ until DeliverCallbacks runs it on the main thread. Jobs
 * alone touch storage_, while the sign-in fields change only on the main thread, so neither needs
 * a lock. A save is a set of files whose names carry the played time: opening picks the longest,
 * and committing writes a new file before removing the ones the open had seen.
 */
#include "engine/services/CloudSaveClient.h"

#include <ctime>

#include <fmt/format.h>

#include "engine/services/CloudCredentialsFile.h"
#include "engine/services/Log.h"
#include "engine/services/SavedGameVersions.h"

namespace engine {
namespace {

constexpr std::int64_t kStalePartSeconds = 3600;  // an upload this old was cut off

bool IsUrl(const std::string& address) { return address.find("://") != std::string::npos; }

// A URL is shown by its user name, or by the whole address when no user is given; a folder is
// shown by its last part.
std::string DisplayNameFor(const CloudCredentials& c) {
  if (IsUrl(c.address)) return c.user.empty() ? c.address : c.user;
  std::filesystem::path p(c.address);
  while (p.has_parent_path() && p.filename().empty()) p = p.parent_path();
  return p.filename().empty() ? c.address : p.filename().string();
}

}  // namespace

std::string CloudServiceName(const CloudCredentials& credentials) {
  return IsUrl(credentials.address) ? "WebDAV" : "cloud folder";
}

CloudSaveClient::CloudSaveClient(Log& log, CloudClientSettings settings)
    : log_(log), settings_(std::move(settings)), worker_([&log](const std::string& error) {
        log.Error("cloud: request failed: " + error);
      }) {
  // Given credentials win; the kept file is read only when none were given. The read happens here,
  // before any job is posted, so CanSignInAutomatically is right from the start.
  automatic_ = settings_.given;
  if (automatic_.empty() && !settings_.credentialsFile.empty())
    if (auto kept = LoadCloudCredentials(settings_.credentialsFile)) automatic_ = std::move(*kept);
}

CloudSaveClient::~CloudSaveClient() = default;

std::string CloudSaveClient::ServiceName() const {
  if (!serviceName_.empty()) return serviceName_;
  return automatic_.empty() ? "cloud saves" : CloudServiceName(automatic_);
}

void CloudSaveClient::Send(std::function<std::function<void()>()> work) {
  // Counted before posting and taken off in DeliverCallbacks, so Pending covers a request until
  // its callback is about to run, not just until its work is done.
  ++pending_;
  worker_.Post([this, work = std::move(work)] {
    std::function<void()> then = work();
    std::lock_guard lock(readyMutex_);
    ready_.push_back(std::move(then));
  });
}

void CloudSaveClient::DeliverCallbacks() {
  std::vector<std::function<void()>> now;
  {
    // The lock covers only the swap. Callbacks run without it, so one may send a new request, and
    // the worker can go on adding results, without a deadlock; results added meanwhile wait for
    // the next call.
    std::lock_guard lock(readyMutex_);
    now.swap(ready_);
  }
  for (auto& f : now) {
    // Taken off before the call, so a callback that asks Pending does not count itself.
    --pending_;
    if (f) f();
  }
}

void CloudSaveClient::SignIn(std::function<void(SignInStatus)> done) {
  if (automatic_.empty()) {
    // Nothing to sign in with: answered like any failure, on a later frame.
    Send([this, done = std::move(done)]() -> std::function<void()> {
      log_.Warning("cloud: no credentials to sign in with");
      return [done] { done(SignInStatus::InternalError); };
    });
    return;
  }
  // Nothing is saved here: these credentials came from the settings, the kept file or an earlier
  // manual sign-in.
  StartSignIn(automatic_, false, std::move(done));
}

void CloudSaveClient::SignInManually(CloudCredentials credentials, std::function<void(SignInStatus)> done) {
  StartSignIn(std::move(credentials), true, std::move(done));
}

void CloudSaveClient::StartSignIn(CloudCredentials credentials, bool keep, std::function<void(SignInStatus)> done) {
  Send([this, credentials = std::move(credentials), keep, done = std::move(done)]() -> std::function<void()> {
    std::string why;
    std::unique_ptr<CloudStorage> storage = settings_.makeStorage(credentials, why);
    StorageAnswer answer;
    // No storage means the address was refused, and `why` then stands in for the answer of a
    // connection that was never tried.
    if (!storage) answer = {RequestStatus::BadInputError, why, false};
    else answer = storage->Connect();
    if (!answer.ok()) {
      // The address is the player's own; the password never goes in a log line.
      log_.Warning(fmt::format("cloud: sign-in to {} failed ({}): {}", credentials.address, ToString(answer.status),
                               answer.detail));
      return [done] { done(SignInStatus::InternalError); };
    }
    // Replaced only after Connect succeeds, so a failed attempt leaves an earlier storage in use.
    storage_ = std::move(storage);
    if (keep && !settings_.credentialsFile.empty()) {
      std::string error;
      // Failing to keep the credentials is only logged, because the connection itself works.
      if (!SaveCloudCredentials(settings_.credentialsFile, credentials, &error))
        log_.Warning("cloud: the sign-in is not kept for next time: " + error);
    }
    // These fields belong to the main thread, so they are set in the returned closure and not in
    // the job, and they are in place before `done` runs.
    return [this, credentials, keep, done] {
      signedIn_ = true;
      displayName_ = DisplayNameFor(credentials);
      serviceName_ = CloudServiceName(credentials);
      if (keep) automatic_ = credentials;
      done(SignInStatus::Success);
    };
  });
}

// The main thread's state is cleared at once, but storage_ is dropped by a job, because a request
// on the worker may be using it now. Clearing automatic_ also discards credentials from the
// settings, so automatic sign-in stays off until a manual one succeeds.
void CloudSaveClient::SignOut() {
  signedIn_ = false;
  displayName_.clear();
  automatic_ = {};
  Send([this]() -> std::function<void()> {
    storage_.reset();
    if (!settings_.credentialsFile.empty() && !ForgetCloudCredentials(settings_.credentialsFile))
      log_.Warning("cloud: cannot remove the kept sign-in " + settings_.credentialsFile.string());
    // The empty closure is still queued, which brings the pending count back down;
    // DeliverCallbacks just skips the call.
    return {};
  });
}

void CloudSaveClient::OpenSavedGame(const std::string& name, std::function<void(RequestStatus, SavedGameMeta)> done) {
  Send([this, name, done = std::move(done)]() -> std::function<void()> {
    SavedGameMeta meta;
    meta.name = name;
    if (!storage_) return [done, meta] { done(RequestStatus::InternalError, meta); };
    std::vector<StoredFile> files;
    const StorageAnswer listed = storage_->List(files);
    if (!listed.ok()) {
      log_.Warning("cloud: cannot open " + name + ": " + listed.detail);
      return [done, meta, status = listed.status] { done(status, meta); };
    }
    const std::vector<SavedGameVersion> versions = VersionsOf(name, files);
    // With no copy stored yet, version stays empty and the open still succeeds; ReadSavedGame then
    // answers with no bytes.
    if (auto best = Longest(versions)) {
      meta.version = best->file;
      meta.totalPlayedSeconds = best->playedSeconds;
      meta.description = best->description;
    }
    // Every copy is noted, the chosen one included, so that a later commit knows which files it
    // may replace.
    for (const SavedGameVersion& v : versions) meta.seen.push_back(v.file);
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    // Cut-off uploads are cleared by the same commit: a part last changed 3601 seconds ago is
    // listed, one at 3600 is not. An unknown time is 0 and must be skipped, or it would look
    // decades old.
    for (const StoredFile& f : files)
      if (IsUploadPart(f.name) && f.modifiedUnix > 0 && now - f.modifiedUnix > kStalePartSeconds)
        meta.seen.push_back(f.name);
    return [done, meta] { done(RequestStatus::Success, meta); };
  });
}

void CloudSaveClient::ReadSavedGame(const SavedGameMeta& meta,
                                    std::function<void(RequestStatus, std::vector<std::uint8_t>)> done) {
  Send([this, meta, done = std::move(done)]() -> std::function<void()> {
    if (!storage_) return [done] { done(RequestStatus::InternalError, {}); };
    if (meta.version.empty()) return [done] { done(RequestStatus::Success, {}); };
    std::string bytes;
    StorageAnswer got = storage_->Get(meta.version, bytes);
    if (got.notFound) {
      // A later commit retired the opened copy: read what is longest now.
      std::vector<StoredFile> files;
      // If the listing fails or holds no copy, `got` keeps its not-found answer and the read fails
      // below.
      if (storage_->List(files).ok())
        if (auto best = Longest(VersionsOf(meta.name, files))) got = storage_->Get(best->file, bytes);
    }
    if (!got.ok()) {
      log_.Warning("cloud: cannot read " + meta.name + ": " + got.detail);
      return [done, status = got.status] { done(status, {}); };
    }
    return [done, data = std::vector<std::uint8_t>(bytes.begin(), bytes.end())] {
      done(RequestStatus::Success, data);
    };
  });
}

void CloudSaveClient::CommitSavedGame(const SavedGameMeta& meta, std::vector<std::uint8_t> bytes,
                                      double playedSeconds, std::string description,
                                      std::function<void(RequestStatus)> done) {
  Send([this, meta, bytes = std::move(bytes), playedSeconds, description = std::move(description),
        done = std::move(done)]() -> std::function<void()> {
    if (!storage_) return [done] { done(RequestStatus::InternalError); };
    // The played time and description go into the name, so OpenSavedGame can compare copies from a
    // listing alone, without fetching them.
    const std::string file = VersionFileName(meta.name, playedSeconds, description, RandomId());
    // The new copy must be stored before any old one is removed; if this fails, the earlier saves
    // are all still there.
    const StorageAnswer put = storage_->PutWhole(file, std::string(bytes.begin(), bytes.end()));
    if (!put.ok()) {
      log_.Warning("cloud: cannot save " + meta.name + ": " + put.detail);
      return [done, status = put.status] { done(status); };
    }
    // The copies this one replaces go; copies written meanwhile elsewhere stay, and the open
    // keeps whichever has the longest played time.
    for (const std::string& old : meta.seen) {
      const auto v = ParseVersionFileName(meta.name, old);
      // With 200 seconds played, a seen copy of 100 goes and one of 300 stays. A name that does
      // not parse as a version gives no `v` and is removed.
      if (old == file || (v && v->playedSeconds > playedSeconds)) continue;
      // A copy that cannot be removed does not fail the commit, since the new one is already
      // stored.
      if (const StorageAnswer gone = storage_->Remove(old); !gone.ok())
        log_.Warning("cloud: cannot retire " + old + ": " + gone.detail);
    }
    return [done] { done(RequestStatus::Success); };
  });
}

}  // namespace engine
