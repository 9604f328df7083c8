#pragma once
// Set-up shared by the save benchmarks: an empty data folder of their own for the
// preference store, a quiet log, and a freshly loaded save manager. Header-only: every
// file in bench/ is a program of its own.
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/save/UserDataManager.h"
#include "tests/support/TempFolder.h"

namespace bench {

// A fresh temporary folder as the game's data folder while it lives; removed afterwards.
class TempDataFolder {
public:
    TempDataFolder() { engine::Platform::SetDataDir(folder_.path()); }
    ~TempDataFolder() {
        engine::PreferenceStore::CloseDefault();
        engine::Platform::ResetDataDir();
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

private:
    support::TempFolder folder_{"bench"};
};

// Log messages stay quiet while it lives, also when a benchmark leaves early.
class QuietLog {
public:
    QuietLog() { engine::Log::SetQuiet(true); }
    ~QuietLog() { engine::Log::SetQuiet(false); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

// A new game's save in an empty data folder: the save manager loaded with nothing stored.
class FreshSave {
public:
    FreshSave() {
        game::UserDataManager::ResetForTests();
        game::UserDataManager::instance()->Load({});
    }
    ~FreshSave() { game::UserDataManager::ResetForTests(); }
    FreshSave(const FreshSave&) = delete;
    FreshSave& operator=(const FreshSave&) = delete;

    game::UserDataManager& manager() { return *game::UserDataManager::instance(); }

private:
    QuietLog quiet_;
    TempDataFolder folder_;
    engine::Scene scene_;
};

}  // namespace bench
