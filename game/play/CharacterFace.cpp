/*
 * Hides the face objects of every mood, then shows a random one from the entry of the requested
 * mood.
 */
#include "game/play/CharacterFace.h"

#include "engine/platform/Random.h"

namespace game {

void CharacterFace::SetFace(FaceType type) {
    for (FaceInfo& info : faceInfos)
        for (auto& face : info.faceList)
            if (engine::GameObject* go = face.Get()) go->SetActive(false);
    faceInfo = -1;
    // There is no early exit: among duplicate moods the last entry wins, and without a match the
    // index stays -1 and no face shows.
    for (size_t i = 0; i < faceInfos.size(); ++i)
        if (faceInfos[i].faceType == type) faceInfo = static_cast<int>(i);
    const FaceInfo* current = Current();
    if (!current || current->faceList.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(current->faceList.size()));
    if (engine::GameObject* go = current->faceList[static_cast<size_t>(pick)].Get()) go->SetActive(true);
}

}  // namespace game
