#pragma once
// Runs the built game (TANKYARD_BIN) as a child process and collects what it prints, so
// tests see exactly what a player or a script running the command would see. Header-only:
// every folder of .cpp files under tests/ is a test program.
#include "TempFolder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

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
inline std::filesystem::path GameBinary();

// Runs `TANKYARD_BIN args...` with extra environment settings ("NAME=value"), a fresh
// data folder unless the arguments give one, and a time limit after which it is killed.
inline GameRun RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {}, int timeoutSeconds = 180);
// The same, started through `launcher` (for example xvfb-run and its options).
inline GameRun RunGameUnder(const std::vector<std::string>& launcher, const std::vector<std::string>& args,
                            const std::vector<std::string>& env = {}, int timeoutSeconds = 180);
// The full path of a program on PATH, or empty.
inline std::filesystem::path FindProgram(const std::string& name);

// Every line of `text` holding `needle`.
inline std::vector<std::string> LinesWith(const std::string& text, const std::string& needle);

// A temporary folder removed again when the object goes.
using TempDir = support::TempFolder;

// The definitions.

inline std::filesystem::path GameBinary() {
    const char* bin = std::getenv("TANKYARD_BIN");
    return bin && *bin ? std::filesystem::path(bin) : std::filesystem::path();
}

inline GameRun RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env, int timeoutSeconds) {
    return RunGameUnder({}, args, env, timeoutSeconds);
}

inline std::filesystem::path FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string d; std::getline(dirs, d, ':');) {
        std::filesystem::path p = std::filesystem::path(d) / name;
        if (!d.empty() && access(p.c_str(), X_OK) == 0) return p;
    }
    return {};
}

inline GameRun RunGameUnder(const std::vector<std::string>& launcher, const std::vector<std::string>& args,
                            const std::vector<std::string>& env, int timeoutSeconds) {
    GameRun run;
    std::filesystem::path bin = GameBinary();
    if (bin.empty()) return run;
    bool hasDataDir = false;
    for (const std::string& a : args) hasDataDir |= a == "--data-dir";
    // The data folder of the player running the tests is never touched.
    TempDir data("data");
    std::vector<std::string> argv = launcher;
    argv.push_back(bin.string());
    argv.insert(argv.end(), args.begin(), args.end());
    if (!hasDataDir && !(args.size() >= 1 && args[0] == "tool")) {
        argv.push_back("--data-dir");
        argv.push_back(data.path().string());
    }

    int fds[2];
    if (pipe(fds) != 0) return run;
    pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        for (const std::string& e : env) putenv(strdup(e.c_str()));
        std::vector<char*> cargv;
        for (std::string& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        // Its own process group, so a time-out also ends what a launcher started.
        setpgid(0, 0);
        execv(cargv[0], cargv.data());
        _exit(127);
    }
    setpgid(pid, pid);  // also here: the child may not have run yet
    close(fds[1]);
    run.started = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    char buf[4096];
    bool killed = false;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            kill(-pid, SIGKILL);
            killed = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        int r = poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) continue;
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;  // every writer closed: the game has ended
        run.output.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (killed) run.output += "\n[killed after " + std::to_string(timeoutSeconds) + " s]\n";
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

inline std::vector<std::string> LinesWith(const std::string& text, const std::string& needle) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(needle) != std::string::npos) out.push_back(line);
    return out;
}

}  // namespace tanktest
