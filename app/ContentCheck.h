#pragma once
#include <string>
#include <vector>

namespace app {
// Loads every object template under Resources/ (and the game tables) and returns every
// problem found, each naming the file and the path inside it.
std::vector<std::string> CheckContent();
// Prints the problems and returns the exit status (0 when the content is sound).
int RunContentCheck();
}  // namespace app
