#pragma once
// One camera framing: for a tank level (or radar level) and a camera mode, how far the camera
// sits from the tank, at which angles, and how quickly it catches up each physics step.
#include "engine/scene/MathTypes.h"
#include "engine/scene/Reflect.h"
#include "game/data/GameEnums.h"

namespace game {

struct CameraInfo {
    int level = 0;
    CameraType cameraType = CameraType::None;
    float lerpTime = 0;     // fraction of the remaining distance covered per physics step
    float lerpRotTime = 0;  // fraction of the remaining turn covered per physics step
    engine::Vec3 distance{0};
    engine::Vec3 rotation{0};  // degrees

    static void Reflect(engine::Fields<CameraInfo>& f) {
        f("level", &CameraInfo::level)("cameraType", &CameraInfo::cameraType)("lerpTime", &CameraInfo::lerpTime)(
            "lerpRotTime", &CameraInfo::lerpRotTime)("distance", &CameraInfo::distance)("rotation", &CameraInfo::rotation);
    }
};

}  // namespace game
