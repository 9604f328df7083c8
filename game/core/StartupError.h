#pragma once
// Content that leaves the game unplayable (a stage that does not build, a stage without
// the player's tank, a tank whose turret names no bullet) is a start-up error like a
// broken table: the host shows it and ends with a non-zero status instead of running an
// empty world. The game reports; the host reads First() after each frame.
#include <string>

namespace game {

class StartupError {
public:
    // Keeps the first report of the run; later ones only go to the log.
    static void Report(const std::string& text);
    static const std::string& First();
    // A new game in the same process starts without the earlier run's error.
    static void Clear();

private:
    static std::string& Stored();
};

}  // namespace game
