// busride's entry point.
#include "app/Runner.h"

int main(int argc, char** argv) { return app::RunBusride(argc, argv); }
