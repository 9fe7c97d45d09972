#include "app/Runner.h"

namespace app {

int RunBusride(int, char**) { return 0; }

}  // namespace app
