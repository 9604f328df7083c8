#include "app/AppVersion.h"

namespace app {
const char* Version() { return TANK_VERSION; }
}  // namespace app
