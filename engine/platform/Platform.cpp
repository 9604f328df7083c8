/*
 * Resolves the data folder, version and language, and opens web addresses. The folder is worked
 * out from the environment on each call unless SetDataDir has overridden it, and each set or reset
 * raises a generation number that PreferenceStore::Default compares to decide whether to reopen.
 * The window flag decides whether OpenURL may start a program.
 */
#include "engine/platform/Platform.h"

#include "engine/scene/Log.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <system_error>

#ifndef TANK_VERSION
#define TANK_VERSION "0.0.0"
#endif

namespace engine {
namespace {
struct PlatformState {
    std::optional<std::filesystem::path> dataDir;
    unsigned generation = 1;
    bool windowUp = false;
};

PlatformState& State() {
    static PlatformState s;
    return s;
}

// Treats an unset variable and an empty one alike.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}
}  // namespace

std::filesystem::path Platform::DataDir() {
    if (State().dataDir) return *State().dataDir;
    std::string xdg = Env("XDG_DATA_HOME");
    // The base directory rules ignore a relative XDG_DATA_HOME.
    if (!xdg.empty() && xdg.front() == '/') return std::filesystem::path(xdg) / "tankyard";
    std::string home = Env("HOME");
    // Without HOME the folder lies under the working directory.
    if (home.empty()) home = ".";
    return std::filesystem::path(home) / ".local" / "share" / "tankyard";
}

void Platform::SetDataDir(const std::filesystem::path& dir) {
    State().dataDir = dir;
    // Rises even when the same folder is set again, so holders reopen then too.
    ++State().generation;
}

void Platform::ResetDataDir() {
    State().dataDir.reset();
    ++State().generation;
}

bool Platform::EnsureDataDir() {
    std::error_code ec;
    std::filesystem::create_directories(DataDir(), ec);
    // The directory test decides, because create_directories also returns false for a folder that
    // already exists.
    return std::filesystem::is_directory(DataDir(), ec);
}

unsigned Platform::DataDirGeneration() { return State().generation; }

std::string Platform::Identifier() { return "com.tankyard.game"; }

std::string Platform::Version() { return TANK_VERSION; }

std::string Platform::Language() {
    // The first variable that yields a language wins, in the usual locale precedence.
    // "de_DE.UTF-8" stops at the underscore and gives "de"; "C.UTF-8" yields one letter, so the
    // next variable is tried.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string v = Env(var);
        if (v.empty() || v == "C" || v == "POSIX") continue;
        std::string lang;
        for (char c : v) {
            if (!std::isalpha(static_cast<unsigned char>(c))) break;
            lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (lang.size() >= 2) return lang.substr(0, 2);
    }
    return "en";
}

void Platform::OpenURL(std::string_view url) {
    Log::Info("OpenURL {}", url);
    if (!State().windowUp) return;
    // Fork and exec instead of a shell, so nothing in the address is ever interpreted.
    std::string target(url);
    pid_t pid = fork();
    if (pid == 0) {
        // A second fork detaches the browser launcher, so no zombie is left behind.
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", target.c_str(), static_cast<char*>(nullptr));
        }
        // Ends the first child, and the second if exec fails. Unlike exit, _exit runs no exit
        // handlers and flushes none of the stdio buffers copied from the game.
        _exit(0);
    }
    // Waits only for the short-lived first child, not for the browser.
    if (pid > 0) waitpid(pid, nullptr, 0);
}

void Platform::SetWindowUp(bool up) { State().windowUp = up; }

bool Platform::WindowUp() { return State().windowUp; }

}  // namespace engine
