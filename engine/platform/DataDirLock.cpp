#include "engine/platform/DataDirLock.h"

#include <cerrno>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

bool DataDirLock::Acquire(const std::filesystem::path& dir, std::string* error) {
    // Folders this process holds: a lock on a second descriptor of the same file would
    // count against ourselves.
    static std::set<std::filesystem::path> held;
    std::error_code ec;
    std::filesystem::path key = std::filesystem::weakly_canonical(dir, ec);
    if (ec) key = dir;
    if (held.count(key)) return true;
    const std::filesystem::path file = dir / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder we cannot write to holds no lock file; nor can this copy write saves there,
    // so there is nothing to guard (the store reports that it keeps progress in memory).
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why != EWOULDBLOCK) return true;  // a file system without locks: as above
        if (error) *error = "another copy of the game is running on the data folder " + dir.string();
        return false;
    }
    // The descriptor stays open (and the lock held) until the process ends.
    held.insert(key);
    return true;
}

}  // namespace engine
