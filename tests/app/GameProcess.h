#pragma once
// Runs the built game (TANKYARD_BIN) as a child process and collects what it prints, so
// tests see exactly what a player or a script running the command would see.
#include "support/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tanktest {

struct GameRun {
    int exitCode = -1;   // 128 + signal when the game was killed or crashed
    std::string output;  // standard output and standard error together
    bool started = false;
};

// The game binary, or empty when the test environment does not name one.
std::filesystem::path GameBinary();

// Runs `TANKYARD_BIN args...` with extra environment settings ("NAME=value"), a fresh
// data folder unless the arguments give one, and a time limit after which it is killed.
GameRun RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {}, int timeoutSeconds = 180);
// The same, started through `launcher` (for example xvfb-run and its options).
GameRun RunGameUnder(const std::vector<std::string>& launcher, const std::vector<std::string>& args,
                     const std::vector<std::string>& env = {}, int timeoutSeconds = 180);
// The full path of a program on PATH, or empty.
std::filesystem::path FindProgram(const std::string& name);

// Every line of `text` holding `needle`.
std::vector<std::string> LinesWith(const std::string& text, const std::string& needle);

// A temporary folder removed again when the object goes.
using TempDir = support::TempFolder;

}  // namespace tanktest
