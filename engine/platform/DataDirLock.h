#pragma once
// One running game per data folder: two copies writing the same saves would each undo
// the other's progress (the last writer wins). The game takes this lock on its folder at
// start; a second copy is told no. Tools that only read (the prefs dump) never take it.
//
// The lock is an advisory lock on a small file in the folder, held until the process
// ends, so a crashed game never leaves the folder locked.
#include <filesystem>
#include <string>

namespace engine {

class DataDirLock {
public:
    static constexpr const char* kFileName = "tankyard.lock";

    // Takes the lock on `dir` for the rest of the process (again on a folder it already
    // holds: true). False, with the reason in `error`, only when another process holds
    // it; a folder that cannot hold the lock file (read-only) is no reason to refuse.
    static bool Acquire(const std::filesystem::path& dir, std::string* error);
};

}  // namespace engine
