#pragma once
namespace game {
// Makes every game component type known to the template loader.
void RegisterGameTypes();

// Per-subsystem parts of the above, each beside the classes it names.
void RegisterPlayTypes();
void RegisterWorldTypes();
void RegisterUiTypes();
void RegisterDemoTypes();
}  // namespace game
