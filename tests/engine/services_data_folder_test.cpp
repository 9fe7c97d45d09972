// Where the data folder is, from --data-dir and the XDG and HOME variables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/services/DataFolder.h"
#include "services_temp_dir.h"

namespace {

using engine::ResolveDataFolder;
using std::filesystem::path;

// Sets (or unsets, for nullopt) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The value is copied into a string because setenv may invalidate the pointer getenv returned.
    // A variable that was not set leaves old_ empty, which the destructor tells apart from one set
    // to an empty string.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the scope; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ServicesDataFolder, ResolvesByPrecedence) {
  struct Case {
    const char* name;
    std::optional<path> override;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    path expected;
  };
  // For the two variables, nullopt means unset while "" means set but empty. An empty or relative
  // XDG value falls through to HOME just as an unset one does.
  const Case cases[] = {
      {"override wins", path("/tmp/mine"), "/xdg", "/home/u", "/tmp/mine"},
      {"relative override kept as given", path("data"), "/xdg", "/home/u", "data"},
      {"xdg absolute", std::nullopt, "/xdg", "/home/u", "/xdg/busride"},
      {"xdg relative ignored", std::nullopt, "rel/xdg", "/home/u", "/home/u/.local/share/busride"},
      {"xdg empty ignored", std::nullopt, "", "/home/u", "/home/u/.local/share/busride"},
      {"home only", std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/busride"},
      {"nothing set", std::nullopt, std::nullopt, std::nullopt, "./busride-data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both variables are put into a known state for each case, so the values of the machine
    // running the test cannot decide the result. They are restored at the end of each pass.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(ResolveDataFolder(c.override), c.expected);
  }
}

TEST(ServicesDataFolder, EnsureFolderCreatesParentsAndReportsAFileInTheWay) {
  services_test::TempDir dir;
  std::string error;
  const path nested = dir / "a" / "b" / "busride";
  EXPECT_TRUE(engine::EnsureFolder(nested, &error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_TRUE(engine::EnsureFolder(nested, &error)) << "existing folder is fine";

  // The temporary stream closes at the end of this statement, so the file is on disk before
  // EnsureFolder meets it.
  std::ofstream(dir / "file") << "x";
  EXPECT_FALSE(engine::EnsureFolder(dir / "file", &error));
  EXPECT_NE(error.find((dir / "file").string()), std::string::npos) << error;
  // A regular file as the parent also fails, and a null error pointer is accepted when the caller
  // does not want the reason.
  EXPECT_FALSE(engine::EnsureFolder(dir / "file" / "sub", nullptr));
}

}  // namespace
