// Same seed, same ride: seeded autopilot rides played twice, the second time with
// every usable core kept busy by other threads, print the very same lines. The
// rides include a second visit to a city, whose prepared layout and mesh are kept.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Autoplay.h"
#include "content/GameAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/UsableCores.h"
#include "engine/services/Log.h"

namespace fs = std::filesystem;

namespace {

// Threads that keep the machine busy until dropped: on half the usable cores and more, each
// spinning for bursts of up to 2 ms with short rests between, so the scheduler keeps moving the
// game's own threads about.
class BusyMachine {
 public:
  BusyMachine() {
    for (unsigned i = 0; i < engine::UsableCores() / 2 + 1; ++i)
      threads_.emplace_back([this, i] {
        std::minstd_rand rng(i + 1);
        volatile unsigned long long spin = 0;
        while (!stop_.load(std::memory_order_relaxed)) {
          const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(rng() % 2000);
          while (std::chrono::steady_clock::now() < until) spin = spin + 1;
          std::this_thread::sleep_for(std::chrono::microseconds(rng() % 500));
        }
      });
  }
  ~BusyMachine() {
    stop_ = true;
    for (std::thread& t : threads_) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

// The ride lines of a fresh game with seed 3: the first city, the fourth, the first again.
std::vector<std::string> SeededRides() {
  const fs::path dir = fs::temp_directory_path() / ("busride-seed-" + std::to_string(std::random_device{}()));
  std::ostringstream out;
  {
    engine::EngineConfig config;
    config.dataFolder = dir;
    config.seed = 3;
    engine::Engine e(config);
    e.log().SetConsole(false);
    auto assets = content::MakeGameAssets();
    content::RegisterContent(e, *assets);
    e.scenes().LoadSceneNow("UI_Scene");
    app::Autoplay autoplay(e, [&e] { e.Step(1.0 / 60.0); return true; }, out);
    for (int city : {0, 3, 0}) autoplay.Run(1, city);
  }
  fs::remove_all(dir);
  std::vector<std::string> rides;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("ride ", 0) == 0) rides.push_back(line);  // the summaries carry wall time
  return rides;
}

TEST(SameSeed, RidesRepeatLineForLineOnAQuietAndABusyMachine) {
  const std::vector<std::string> quiet = SeededRides();
  ASSERT_EQ(quiet.size(), 3u);
  for (const std::string& line : quiet) EXPECT_EQ(line.find("abandoned"), std::string::npos) << line;
  std::vector<std::string> busy;
  {
    BusyMachine load;
    busy = SeededRides();
  }
  EXPECT_EQ(busy, quiet);
}

}  // namespace
