#pragma once
// PARALLEL-STUB: the owner replaces this file.
// Ad pacing values and kill switches: the server's variables ("remote_config.json" in the
// data folder) when it defines them, else the local defaults of the settings record.
#include <string>

namespace game {

class RemoteConfig {
public:
    // The ad-variable reader, for the eight ad keys ("interstitialStartLevel", ...).
    static float AdFloat(const std::string& name);
    static bool AdBool(const std::string& name);
};

}  // namespace game
