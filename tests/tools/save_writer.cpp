// A headless game that saves without pause until it is killed, for the save crash test.
//   save_writer <data folder>          one game; prints "ready <pid>" once its data store is up.
//   save_writer --serve <data folder>  builds the authored content once, then for every
//       "launch" line on stdin forks one such game, and prints "ended <wait status>" when that
//       game has died. A launch then costs a millisecond instead of the content build, so a
//       test can kill a thousand games in seconds; each game still starts from the file alone.
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "content/GameAssets.h"
#include "content/SoundBank.h"
#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/data/MainDataManager.h"

namespace {

// Writes a whole line to stdout with write(2): nothing may wait in a buffer across a fork or a kill.
bool SayLine(const std::string& line) {
  std::string text = line + "\n";
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Dies with the process that started this one, so a crashed test leaves no game saving forever.
void DieWithParent() {
  const pid_t parent = ::getppid();
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != parent) ::_exit(1);
}

// One launch of the game on the folder; saves until killed. Returns only on failure.
int RunGame(const char* dataFolder) {
  // Quiet from the first line: every save logs its whole text.
  engine::EngineServices services;
  services.log = std::make_unique<engine::Log>();
  services.log->SetConsole(false);
  const std::unique_ptr<content::GameAssets> assets = content::MakeGameAssets();
  engine::Engine engine(engine::EngineConfig{.dataFolder = dataFolder}, std::move(services));
  content::RegisterContent(engine, *assets);
  engine.scenes().LoadSceneNow("UI_Scene");
  for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60.0);
  game::MainDataManager* store = game::MainDataManager::instance;
  if (!store) {
    std::fprintf(stderr, "save_writer: the data store did not start\n");
    return 1;
  }
  if (!SayLine("ready " + std::to_string(::getpid()))) return 1;

  // One whole-file write per step; the name grows with the coins so lengths vary too.
  for (long step = 0;; ++step) {
    game::PlayerDataModel& player = store->mainDataModel.playerDataModel;
    player.playerName = "Driver" + std::to_string(static_cast<long long>(player.coins) + 1);
    store->AddCoins(1);
    if (step % 8 == 0) engine.Step(1.0 / 60.0);
  }
}

// Reads one line from stdin; false at end of input.
bool ReadLine(std::string& line) {
  line.clear();
  char c = 0;
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    if (c == '\n') return true;
    line += c;
  }
}

int Serve(const char* dataFolder) {
  DieWithParent();
  // The authored content is built once per process; built here, every fork inherits it.
  (void)content::MakeGameAssets();
  (void)content::Sounds();
  std::string command;
  while (ReadLine(command)) {
    if (command != "launch") {
      std::fprintf(stderr, "save_writer: unknown command '%s'\n", command.c_str());
      return 2;
    }
    const pid_t game = ::fork();
    if (game < 0) {
      std::fprintf(stderr, "save_writer: fork failed: %s\n", std::strerror(errno));
      return 1;
    }
    if (game == 0) {
      DieWithParent();
      ::_exit(RunGame(dataFolder));
    }
    int status = 0;
    while (::waitpid(game, &status, 0) < 0 && errno == EINTR) {
    }
    if (!SayLine("ended " + std::to_string(status))) return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2) return RunGame(argv[1]);
  if (argc == 3 && std::strcmp(argv[1], "--serve") == 0) return Serve(argv[2]);
  std::fprintf(stderr, "usage: save_writer [--serve] <data folder>\n");
  return 2;
}
