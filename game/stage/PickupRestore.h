#pragma once
// Puts back the drops and drop boxes a stage had when the game was last closed.
namespace game {

class Stage;

class PickupRestore {
public:
    // Saved drops in list order, each with its expiry less the saved play time left.
    static void RestoreDrops(Stage& stage);
    // Saved drop boxes whose wall-clock expiry is still ahead; the others are removed.
    static void RestoreDropBoxes(Stage& stage);
};

}  // namespace game
