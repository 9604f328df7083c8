#pragma once
namespace game {
// Makes every game component type known to the template loader.
void RegisterGameTypes();
}  // namespace game
