#pragma once
// Shows the rider's face for a mood: one of that mood's face objects, all others hidden.
#include "engine/scene/Component.h"
#include "game/play/FaceInfo.h"

#include <optional>

namespace game {

class CharacterFace : public engine::Component {
public:
    std::vector<FaceInfo> faceInfos;
    int faceInfo = -1;  // index of the entry in use, -1 for none

    static void Reflect(engine::Fields<CharacterFace>& f) { f("faceInfos", &CharacterFace::faceInfos); }

    void SetFace(FaceType type);
    const FaceInfo* Current() const { return faceInfo >= 0 ? &faceInfos[static_cast<size_t>(faceInfo)] : nullptr; }
};

}  // namespace game
