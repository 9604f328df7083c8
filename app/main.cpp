#include "app/AppVersion.h"

#include <cstdio>

int main() {
    std::printf("tankyard %s\n", app::Version());
    return 0;
}
