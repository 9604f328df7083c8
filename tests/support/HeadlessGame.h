#pragma once
// The real game booted in-process without a window, as the tests and benchmarks that play
// it need: the options of a headless run on the shipped content (or TANK_ASSETS), and the
// clean-up that lets the next run start from nothing.
#include "app/HostOptions.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Template.h"
#include "GameManagersReset.h"

#include <cstdlib>
#include <filesystem>

namespace support {

inline app::HostOptions HeadlessGameOptions(const std::filesystem::path& dataDir, unsigned seed) {
    app::HostOptions o;
    o.headless = true;
    const char* assets = std::getenv("TANK_ASSETS");
    o.assetsDir = assets ? assets : TANK_ASSETS_DIR;
    o.dataDir = dataDir;
    o.seed = seed;
    o.scene = "game";
    return o;
}

// After the game object is gone: managers, cached templates and the open store.
inline void ReleaseHeadlessGame() {
    ResetGameManagers();
    engine::Template::ClearCache();
    engine::PreferenceStore::CloseDefault();
    engine::Platform::ResetDataDir();
}

}  // namespace support
