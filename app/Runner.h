// Parses the command line and runs the game headless or in a window.
#pragma once

namespace app {

// Runs busride with a command line; returns the process exit code.
int RunBusride(int argc, char** argv);

}  // namespace app
