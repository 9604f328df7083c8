#pragma once
// The player's "reduce motion" choice: no camera shake and no hit flashes. Saved under its
// own preference key, outside the game's records, and put in force at start-up.
namespace game {

class ReduceMotion {
public:
    static constexpr const char* kKey = "ReduceMotion";

    // The saved choice (false when never chosen).
    static bool Saved();
    // Saves the choice and puts it in force.
    static void Set(bool reduced);
    // Puts the saved choice in force (start-up).
    static void Load();
    // Whether motion is reduced right now.
    static bool IsOn();

private:
    static void Apply(bool reduced);
};

}  // namespace game
