/*
 * Builds one run from the command line: options first, then the data folder and the log, the
 * window if one can open, the services, the engine with its content, and last one of the ways to
 * play. Whether a window opened decides the clock, the pacing, the haptics and the URL opener, so
 * it has to be settled before the services are made. The headless ways share one fixed-step frame
 * function, while a window's frames are left to RunDesktop. Whichever way is taken, cloud uploads
 * and host log lines are waited for before its exit code is returned.
 */
#include "app/Runner.h"

#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/Autoplay.h"
#include "app/CloudWait.h"
#include "app/SaveCommands.h"
#include "app/DesktopHost.h"
#include "app/desktop/PadHaptics.h"
#include "app/ScriptPlayer.h"
#include "app/desktop/DesktopRunner.h"
#include "app/desktop/Window.h"
#include "content/GameAssets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/services/CloudSaveClient.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Haptics.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/Screen.h"
#include "engine/services/TextEscape.h"
#include "engine/services/FramePacing.h"
#include "engine/services/UrlOpener.h"
#include "game/data/MainDataManager.h"

namespace app {
namespace {

// Scripts get the same step as their frameSeconds, so a headless "wait 1" comes to 60 frames.
constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

struct Options {
  bool headless = false;
  std::optional<std::string> dataDir;
  // Negative means the option was not given, and a headless run without a script then lets the
  // autopilot play. A given 0 is a valid count that runs no frames.
  long frames = -1;
  std::uint64_t seed = 1;
  std::optional<std::string> script;
  std::optional<std::string> logFile;
  std::optional<std::string> screenshot;
  int freeCoins = 500;
  std::string windowSize = "1280x720";
  bool autoplay = false;
  int rides = 1;
  int traffic = content::kDefaultTrafficCars;
  bool version = false;
  std::optional<std::string> cloud;
  std::optional<std::string> cloudUser;
};

// "2400x1080" as a size of at least 200 x 200 points.
std::optional<glm::ivec2> ParseWindowSize(const std::string& text) {
  int w = 0, h = 0;
  char x = 0, rest = 0;
  // Exactly three conversions mean number, character, number. "1280x720" gives 3, while
  // "1280x720p" fills rest as well, gives 4 and is refused.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x') return std::nullopt;
  if (w < 200 || h < 200 || w > 8192 || h > 8192) return std::nullopt;
  return glm::ivec2(w, h);
}

// The cloud saves: credentials from the command line, else those of the last manual
// sign-in, kept beside the preferences. Without either the game starts as it always has.
std::unique_ptr<engine::GamesServices> MakeCloudClient(engine::Log& log, const Options& o,
                                                        const std::filesystem::path& data) {
  engine::CloudClientSettings settings;
  settings.credentialsFile = data / "cloud-signin.json";
  if (o.cloud) {
    std::string address = *o.cloud;
    // Without "://" the value is taken as a folder and made absolute against the current one:
    // "./saves" given in /work becomes /work/saves.
    if (address.find("://") == std::string::npos) {
      std::error_code ec;
      address = std::filesystem::absolute(address, ec).lexically_normal().string();
    }
    settings.given.address = address;
    settings.given.user = o.cloudUser.value_or("");
    // Read only when --cloud was given; with the variable unset the password field keeps its
    // default.
    if (const char* password = std::getenv("BUSRIDE_CLOUD_PASSWORD")) settings.given.password = password;
  }
  return std::make_unique<engine::CloudSaveClient>(log, std::move(settings));
}

// Lets the uploads still under way finish (each bounded by its time-outs) and logs how they ended.
void FinishCloudUploads(engine::Engine& engine) {
  // The cast gives null both for a run without a games service and for another kind of service,
  // and there is nothing to wait for in either case.
  auto* client = dynamic_cast<engine::CloudSaveClient*>(engine.games());
  if (!client) return;
  // Pending is asked again after each delivery, so work that a callback starts is waited for too.
  while (client->Pending() > 0) {
    client->WaitIdle();
    client->DeliverCallbacks();
  }
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x && *x) || (wayland && *wayland);
}

// The closing line of a run; a player name is outside text, printed escaped.
std::string PlayerLine(const game::MainDataManager& store) {
  return engine::EscapeControls(fmt::format("player {}, {} coins; save {}", store.mainDataModel.playerDataModel.playerName,
                                            store.mainDataModel.playerDataModel.coins, store.SavePath().string()));
}

}  // namespace

// The exit code is 2 when the data folder cannot be used, the command line parser's own code when
// parsing ends the run, and otherwise the code of the way that was played.
int RunBusride(int argc, char** argv) {
  Options o;
  CLI::App cli{"busride: drive a city bus through traffic, park at the stop, get paid."};
  cli.add_flag("--headless", o.headless, "Run without a window, sound device or GPU (tests, scripts, autopilot)");
  cli.add_option("--data-dir", o.dataDir, "Folder for the save file, preferences and logs");
  cli.add_option("--frames", o.frames, "Run this many frames, then quit")->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", o.seed, "Seed of the random source, so a run repeats exactly");
  cli.add_option("--script", o.script, "Play a script of commands, then quit with its result")->check(CLI::ExistingFile);
  cli.add_option("--log-file", o.logFile, "Write the log here (default: DATA/logs/busride.log)");
  cli.add_option("--screenshot", o.screenshot, "After the frames, save a PNG of the window (desktop only)");
  cli.add_option("--free-coins", o.freeCoins, "Coins the desktop host gives a new player")->check(CLI::NonNegativeNumber);
  cli.add_option("--window", o.windowSize, "Window size in points, WIDTHxHEIGHT (default 1280x720)")
      ->check([](const std::string& s) { return ParseWindowSize(s) ? std::string() : std::string("expected WIDTHxHEIGHT"); });
  cli.add_flag("--autoplay", o.autoplay, "Let the autopilot play rides (the default headless run)");
  cli.add_option("--rides", o.rides, "Rides the autopilot plays, cycling through the cities")->check(CLI::PositiveNumber);
  cli.add_option("--traffic", o.traffic, "Traffic cars kept around the bus in a ride (0: none)")
      ->check(CLI::Range(0, 200));
  cli.add_option("--cloud", o.cloud, "Keep the save on a WebDAV folder (https://..., http:// only to this machine) or in a synced folder");
  cli.add_option("--cloud-user", o.cloudUser, "User for --cloud; the app password comes from BUSRIDE_CLOUD_PASSWORD");
  cli.add_flag("--version", o.version, "Print the version and quit");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help through the same exception; exit prints the help and returns 0 for it,
    // or prints the error and returns a non-zero code.
    return cli.exit(e);
  }
  if (o.version) {
    std::cout << "busride " << BUSRIDE_VERSION << "\n";
    return 0;
  }

  auto log = std::make_unique<engine::Log>();
  const std::filesystem::path data =
      engine::ResolveDataFolder(o.dataDir ? std::optional<std::filesystem::path>(*o.dataDir) : std::nullopt);
  std::string error;
  if (!engine::EnsureFolder(data, &error)) {
    std::cerr << engine::EscapeControls("busride: cannot use the data folder " + data.string() + ": " + error) << "\n";
    return 2;
  }
  const std::filesystem::path logFile = o.logFile ? std::filesystem::path(*o.logFile) : data / "logs" / "busride.log";
  log->OpenFile(logFile);
  // The catalog's art is drawn while the window opens: the GL driver's start is the longest wait.
  auto assetsDrawn = std::async(std::launch::async, content::MakeGameAssets);

  // The window opens when there is a display and --headless was not given; if it cannot
  // open, the run goes on headless.
  std::unique_ptr<Window> window;
  if (!o.headless && HasDisplay()) {
    std::string why;
    WindowSettings settings;
    // Dereferenced without a test: the option's check has already refused text that
    // ParseWindowSize cannot read, and the default size parses.
    settings.size = *ParseWindowSize(o.windowSize);
    window = Window::Open(settings, why);
    if (!window) std::cerr << engine::EscapeControls("busride: cannot open the window (" + why + "); running headless") << "\n";
  }
  // Taken from the window itself and not from the option, so a run without a display, or whose
  // window failed to open, is treated as headless from here on.
  const bool headless = window == nullptr;

  engine::EngineServices services;
  // Free play in the window runs on real time; headless runs and scripts on fixed frames.
  if (window && !o.script)
    services.clock = std::make_unique<engine::SteadyClock>();
  else
    services.clock = std::make_unique<engine::VirtualClock>();
  // This refers to the clock object, not to the pointer in services, so it stays valid when
  // services is moved into the engine. DesktopHost keeps such a reference for the whole run.
  const engine::Clock& clock = *services.clock;
  services.preferences = std::make_unique<engine::Preferences>(data / "prefs.json", *log);
  services.host = std::make_unique<DesktopHost>(*log, clock, DesktopHostSettings{o.freeCoins, 2.0});
  if (window) {
    services.urlOpener = std::make_unique<engine::SystemUrlOpener>(*log);
    services.haptics = MakePadHaptics();
  } else {
    services.urlOpener = std::make_unique<engine::RecordingUrlOpener>(*log);
  }
  // Only free play in the window holds frames to real time; scripts and headless runs never wait.
  if (window && !o.script) services.pacing = std::make_unique<engine::RealFramePacing>(clock);
  services.audio = std::make_unique<engine::AudioSystem>();
  services.games = MakeCloudClient(*log, o, data);
  // Moved only after the other services were built from *log, because the local pointer is null
  // from here on. The move leaves the Log object at its address, so references such as the one in
  // DesktopHost still hold.
  services.log = std::move(log);

  engine::EngineConfig config;
  config.dataFolder = data;
  config.seed = o.seed;
  config.headless = headless;
  engine::Engine engine(std::move(config), std::move(services));
  if (window) engine.graphics().SetRecommended(window->RecommendedGraphicsLevel());
  // Waits for the drawing started before the window opened, and rethrows here if it threw. The
  // traffic count is filled in before the catalog is registered with the engine.
  auto assets = assetsDrawn.get();
  assets->trafficCars = o.traffic;
  content::RegisterContent(engine, *assets);
  engine.scenes().LoadSceneNow("UI_Scene");

  // Real time may pass in the wait, but game time moves by exactly one fixed step per call.
  auto frame = [&engine] {
    WaitForCloudAFrame(engine);
    engine.Step(kHeadlessFrameSeconds);
  };
  // The autopilot's rides, on whatever frames the run has; prints the save at the end.
  auto autoplayRides = [&](std::function<bool()> runFrame, bool hold) {
    Autoplay autoplay(engine, std::move(runFrame), std::cout);
    autoplay.holdFramesWhileLoading = hold;
    autoplay.trafficCars = assets->trafficCars;
    const AutoplaySummary sum = autoplay.Run(o.rides);
    if (const auto* store = game::MainDataManager::instance)
      std::cout << PlayerLine(*store) << "\n";
    // A ride that was given up counts in rides but not in completed, so 4 of 5 returns 1. A run
    // stopped in the middle of its first ride has 0 of 0 and returns 0.
    return sum.completed == sum.rides ? 0 : 1;
  };
  int code = 0;
  if (window) {
    DesktopRunOptions desktop;
    desktop.frames = o.frames;
    if (o.screenshot) desktop.screenshot = *o.screenshot;
    if (o.script) desktop.script = *o.script;
    if (o.autoplay) desktop.autoplay = [&](std::function<bool()> runFrame) { return autoplayRides(std::move(runFrame), false); };
    desktop.saveFile = data / "MainData" / "MainData.json";
    code = RunDesktop(engine, *window, desktop, std::cout);
  } else if (o.script) {
    // A script comes before --autoplay and --frames, which this branch does not look at.
    ScriptContext context;
    context.runFrame = frame;
    context.frameSeconds = kHeadlessFrameSeconds;
    context.saveFile = data / "MainData" / "MainData.json";
    ScriptPlayer player(engine, context, std::cout);
    // Both additions have to come before RunFile, or a script line using them stops as an unknown
    // command.
    AddAutopilotCommand(player, engine);
    AddSaveCommands(player, engine);
    // The numeric value of the result becomes the exit code of the process.
    code = static_cast<int>(player.RunFile(*o.script));
  } else if (o.autoplay || o.frames < 0) {
    // Headless with nothing else to do: the autopilot plays (the attract mode).
    code = autoplayRides([&frame] { frame(); return true; }, true);
  } else {
    const long frames = o.frames;
    for (long i = 0; i < frames; ++i) frame();
    if (o.screenshot) std::cerr << "busride: no window in headless mode; no screenshot taken\n";
    const auto* store = game::MainDataManager::instance;
    std::cout << fmt::format("busride {} headless: {} frames, {:.2f} s of game time, scene {}\n", BUSRIDE_VERSION,
                             frames, engine.time().time, engine.scenes().activeScene());
    if (store) std::cout << PlayerLine(*store) << "\n";
  }
  // Done while the engine and its services are still alive, and after the last frame, so uploads
  // begun by that frame are waited for as well.
  FinishCloudUploads(engine);
  if (auto* host = dynamic_cast<DesktopHost*>(engine.host())) host->WaitIdle();
  return code;
}

}  // namespace app
