#pragma once
// One mood of a rider's face and the face objects that show it (one is picked at random).
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/data/GameEnums.h"

#include <vector>

namespace game {

struct FaceInfo {
    FaceType faceType = FaceType::None;
    std::vector<engine::Ref<engine::GameObject>> faceList;
    static void Reflect(engine::Fields<FaceInfo>& f) { f("faceType", &FaceInfo::faceType)("faceList", &FaceInfo::faceList); }
};

}  // namespace game
