#pragma once
// Where the game keeps its files and what it knows about itself: the data folder, the
// application's identifier, version and language, and opening web pages.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Platform {
public:
    // The data folder: the --data-dir of the program when given, otherwise
    // $XDG_DATA_HOME/tankyard, otherwise ~/.local/share/tankyard. Not created here:
    // whoever writes into it creates it (EnsureDataDir).
    static std::filesystem::path DataDir();
    static void SetDataDir(const std::filesystem::path& dir);
    // Forgets a SetDataDir, so DataDir() follows the environment again.
    static void ResetDataDir();
    // Creates the data folder if needed; false when that is impossible.
    static bool EnsureDataDir();
    // Bumped whenever the data folder changes, so services bound to a folder can notice.
    static unsigned DataDirGeneration();

    static std::string Identifier();  // reverse-domain application id
    static std::string Version();     // the build's version number
    // Two-letter system language from the locale variables ("en" when unknown).
    static std::string Language();

    // Logs the address; launches the desktop's browser only while a window is up, so
    // headless runs and tests never start programs.
    static void OpenURL(std::string_view url);
    static void SetWindowUp(bool up);
    static bool WindowUp();
};

}  // namespace engine
