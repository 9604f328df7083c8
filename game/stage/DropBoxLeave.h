#pragma once
// The drop box a destroyed truck or a freed prison leaves where it stood: saved for the
// stage with the next free id and an expiry on the wall clock, then built as a pickup.
#include "engine/scene/MathTypes.h"

namespace engine {
class Transform;
}

namespace game {

class Item_DropBox;

class DropBoxLeave {
public:
    // Leaves box `dropBoxId` (a box of the drop-item box table) at `pos` under `parent`
    // for `holdTime` seconds. The id is the largest saved one (at least 100) + 1; an id
    // that already has a record leaves nothing. The record is saved even when the model
    // is missing, so the box is put back at the next stage build. Returns the box built.
    static Item_DropBox* Leave(engine::Transform* parent, const engine::Vec3& pos, int dropBoxId, int holdTime);
};

}  // namespace game
