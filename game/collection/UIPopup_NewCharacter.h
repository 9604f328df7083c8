#pragma once
// A character on offer: its name, model, grade and price, bought for gold or for watching a
// video (the video needs a connection).
#include "game/collection/CharacterPopup.h"

#include <vector>

namespace game {

class UIPopup_NewCharacter : public CharacterPopup {
public:
    engine::Ref<engine::ui::Text> text_Price;
    std::vector<engine::Ref<engine::GameObject>> grade;
    int characterNo = 0;
    engine::Ref<engine::GameObject> btn_Gold, btn_Ads;  // scene wiring

    static void Reflect(engine::Fields<UIPopup_NewCharacter>& f);

    void Awake() override;
    void Open(int no, std::function<void()> callback);
    void OnGetCharacterGold() {}
    void OnGetCharacterAds();
};

}  // namespace game
