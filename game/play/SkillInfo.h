#pragma once
// Timing of a boss skill area: it becomes active after delayTime and is gone after destroyTime.
namespace game {

struct SkillInfo {
    float delayTime = 0;
    float destroyTime = 0;
};

}  // namespace game
