#include "app/DriverCode.h"

#include <cstdio>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace app {

long ReleaseDriverCodePages() {
#if defined(__linux__)
    FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps) return 0;
    long released = 0;
    char line[512];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long from = 0, to = 0;
        char perms[8] = {};
        if (std::sscanf(line, "%lx-%lx %7s", &from, &to, perms) != 3) continue;
        // Only the code segment: it is the file's bytes as they are, so dropping the pages
        // loses nothing. Data and relocated read-only segments would lose their contents.
        if (std::strcmp(perms, "r-xp") != 0 || !std::strstr(line, "libLLVM")) continue;
        if (madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) == 0) released += static_cast<long>(to - from);
    }
    std::fclose(maps);
    return released;
#else
    return 0;
#endif
}

bool ShouldReleaseDriverCode(long frame) { return frame == 2 || frame == 30 || (frame > 0 && frame % 600 == 0); }

}  // namespace app
