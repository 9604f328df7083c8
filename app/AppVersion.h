#pragma once
namespace app {
// The program's version as printed by --version.
const char* Version();
}  // namespace app
