// The label over a drop or a supply box: its two texts, following its object, and going
// away with it.
#include "HudFixture.h"

#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "game/core/CommonFunc.h"
#include "game/stage/Stage.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlay.h"
#include "game/ui/UI_ItemDropInfo.h"

using namespace game;

namespace playtest {
namespace {

class HudDropLabel : public HudTest {
protected:
    // Goes through the steps a label needs: a copy of the HUD's template, Init with the object to
    // follow, then entry in the HUD's list. A null target is allowed and is used where only the
    // texts matter.
    UI_ItemDropInfo* Label(engine::GameObject* target) {
        engine::GameObject* go = engine::Instantiate(hud_->ItemDropInfoUI());
        auto* label = go ? go->GetComponent<UI_ItemDropInfo>() : nullptr;
        if (!label) return nullptr;
        label->Init(target ? target->transform() : nullptr);
        hud_->AddItemDropInfoUI(label);
        return label;
    }
    bool Listed(UI_ItemDropInfo* l) const {
        for (auto& r : hud_->itemDropInfoUIList)
            if (r.Get() == l) return true;
        return false;
    }
};

TEST_F(HudDropLabel, ShowsEitherTheSecondsOrTheAmount) {
    UI_ItemDropInfo* label = Label(nullptr);
    ASSERT_TRUE(label && label->text_Time && label->text_Count);
    struct Case {
        const char* name;
        std::function<void()> set;
        bool time, count;
        const char* timeText;
        const char* countText;
    };
    // Zero and negative times both write "0 sec" and hide the text, so the number never goes below
    // zero. 3600 gets a thousands separator. A null text in a case means that this text is not
    // compared.
    const Case cases[] = {
        {"12 s", [&] { label->SetTime(12); }, true, false, "12 sec", nullptr},
        {"1 s", [&] { label->SetTime(1); }, true, false, "1 sec", nullptr},
        {"thousands", [&] { label->SetTime(3600); }, true, false, "3,600 sec", nullptr},
        {"0 s", [&] { label->SetTime(0); }, false, false, "0 sec", nullptr},
        {"negative", [&] { label->SetTime(-3); }, false, false, "0 sec", nullptr},
        {"count", [&] { label->SetCount(7); }, false, true, nullptr, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The amount starts in the opposite state, so each setter has to switch it and cannot pass
        // on what an earlier case left behind.
        label->text_Count->gameObject()->SetActive(!c.count);
        c.set();
        EXPECT_EQ(label->text_Time->gameObject()->activeSelf(), c.time);
        EXPECT_EQ(label->text_Count->gameObject()->activeSelf(), c.count);
        if (c.timeText) {
            EXPECT_EQ(label->text_Time->text, c.timeText);
        }
        if (c.countText) {
            EXPECT_EQ(label->text_Count->text, c.countText);
        }
    }
}

TEST_F(HudDropLabel, FollowsItsTargetUnderTheInfoBase) {
    engine::GameObject* drop = scene_->CreateGameObject("Drop", stage_->transform());
    drop->transform()->SetPosition({3, 0, 4});
    UI_ItemDropInfo* label = Label(drop);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->transform()->parent(), hud_->infoBase->transform());
    Run(kFrame);
    // The expected place is the drop's world position projected onto the canvas, then lowered by
    // kDropOffset. Only y is shifted; x is compared directly.
    engine::Vec2 p = CommonFunc::WorldToUISpace(camera_, root_->Canvas(), {3, 0, 4});
    EXPECT_NEAR(label->transform()->localPosition().x, p.x, 0.5f);
    EXPECT_NEAR(label->transform()->localPosition().y, p.y - UI_ItemDropInfo::kDropOffset, 0.5f);
    // A second position shows that the label is placed anew as the target moves, not just once by
    // Init.
    drop->transform()->SetPosition({-3, 0, 8});
    Run(kFrame);
    p = CommonFunc::WorldToUISpace(camera_, root_->Canvas(), {-3, 0, 8});
    EXPECT_NEAR(label->transform()->localPosition().x, p.x, 0.5f);
}

TEST_F(HudDropLabel, GoesAwayOnTheFrameAfterItsTargetHidesOrIsGone) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy);
        engine::GameObject* drop = scene_->CreateGameObject("Drop", stage_->transform());
        // Held as a Ref because the label destroys itself during the test, and the Ref then reads
        // as empty. A plain pointer could not be asked afterwards.
        engine::Ref<UI_ItemDropInfo> label(Label(drop));
        UI_ItemDropInfo* other = Label(scene_->CreateGameObject("Other", stage_->transform()));
        ASSERT_TRUE(label && other);
        Run(kFrame);
        ASSERT_TRUE(Listed(label.Get()));
        // A hidden drop is noticeable at once, while a destroyed one is still there until its
        // frame ends. The second case therefore runs one frame more before the shared checks.
        if (destroy) {
            engine::Destroy(drop);
            Run(kFrame);  // the drop goes at the end of this frame
        } else {
            drop->SetActive(false);
        }
        // Removal takes two frames: in the first the label leaves the HUD's list, and by the end
        // of the second its object is gone.
        Run(kFrame);
        EXPECT_FALSE(Listed(label.Get())) << "off the HUD's list on the next frame";
        Run(kFrame);
        EXPECT_FALSE(label) << "destroyed itself";
        EXPECT_TRUE(Listed(other)) << "the other label stays";
    }
}

TEST_F(HudDropLabel, InitUIForgetsTheLabels) {
    Label(scene_->CreateGameObject("Drop", stage_->transform()));
    ASSERT_EQ(hud_->itemDropInfoUIList.size(), 1u);
    // The drop is still active and no frame has run, so the list can have been emptied only by
    // InitUI itself.
    hud_->InitUI();
    EXPECT_TRUE(hud_->itemDropInfoUIList.empty());
}

}  // namespace
}  // namespace playtest
