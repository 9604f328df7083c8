// PARALLEL-STUB: the owner replaces this file.
#include "game/services/RemoteConfig.h"

namespace game {
float RemoteConfig::AdFloat(const std::string&) { return 0; }
bool RemoteConfig::AdBool(const std::string&) { return false; }
}  // namespace game
