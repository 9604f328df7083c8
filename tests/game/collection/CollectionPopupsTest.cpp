// The notices and offers around the collection: the cover's ready and finish order, the
// character popups going on, the item notice's spring out, and a video asked for with and
// without a connection.
#include "CollectionFixture.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioListener.h"
#include "game/collection/CollectionScreens.h"
#include "game/collection/UIPopup_GetCharacter.h"
#include "game/collection/UIPopup_NewCharacter.h"
#include "game/collection/UIPopup_StuffNotify.h"
#include "game/collection/UIPopup_Transition.h"
#include "game/collection/UI_ItemStageStuff.h"
#include "game/ui/UIGlobal.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace game;

namespace collectiontest {
namespace {

// Both keys hold the scale at 1, so the clip takes up time without changing how anything looks.
engine::AnimationClip Clip(const char* name, float length) {
    engine::AnimationClip c;
    c.name = name;
    c.length = length;
    c.curves.push_back({"", engine::AnimProperty::Scale, {{0, engine::Vec3(1)}, {length, engine::Vec3(1)}}});
    return c;
}

class Transition : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        engine::GameObject* go = scene_->CreateGameObject("UIPopup_Transition");
        anim_ = go->AddComponent<engine::Animation>();
        // Nothing may play before StartTransition, or the checks on the playing clip would prove
        // nothing.
        anim_->playAutomatically = false;
        // The waits in the tests are chosen around these lengths: 0.3 seconds to close and 0.5 to
        // open.
        anim_->AddClip(Clip(UIPopup_Transition::kCloseClip, 0.3f));
        anim_->AddClip(Clip(UIPopup_Transition::kOpenClip, 0.5f));
        cover_ = go->AddComponent<UIPopup_Transition>();
    }
    // The callback writes to the same log as the ready step, so one comparison checks both
    // presence and order.
    std::function<void()> Finish() {
        return [this] { log_.push_back("finish"); };
    }
    engine::Animation* anim_ = nullptr;
    UIPopup_Transition* cover_ = nullptr;
    std::vector<std::string> log_;
    // The continuation handed to the ready step, kept so that a test can call it later.
    std::function<void()> held_;
};

TEST_F(Transition, ReadyComesAfterTheClosingClipAndFinishAfterTheOpeningOne) {
    // SetUp never assigns this field; the cover has to find the Animation on its own object.
    EXPECT_EQ(cover_->animation.Get(), anim_);
    cover_->StartTransition(
        [this](std::function<void()> next) {
            log_.push_back("ready");
            next();
        },
        Finish());
    EXPECT_TRUE(anim_->IsPlaying(UIPopup_Transition::kCloseClip));
    // 13 frames, or 0.26 seconds, stop just short of the 0.3 second closing clip. The next 5 reach
    // 0.36 and pass its end.
    Run(0.26f);
    EXPECT_TRUE(log_.empty());
    Run(0.1f);
    EXPECT_EQ(log_, std::vector<std::string>{"ready"});
    EXPECT_TRUE(anim_->IsPlaying(UIPopup_Transition::kOpenClip));
    // The cover began to open between 0.3 and 0.36 seconds, so it ends between 0.8 and 0.86. This
    // wait reaches 0.76, still too early, and the next one 0.96, which is past it.
    Run(0.4f);
    EXPECT_EQ(log_, std::vector<std::string>{"ready"});
    Run(0.2f);
    EXPECT_EQ(log_, (std::vector<std::string>{"ready", "finish"}));
}

TEST_F(Transition, TheCoverOpensOnlyWhenTheCallerGoesOn) {
    cover_->StartTransition([this](std::function<void()> next) { held_ = std::move(next); }, Finish());
    // Far longer than both clips together, so the cover is held by the missing call and not by
    // time.
    Run(2.f);
    ASSERT_TRUE(held_);
    EXPECT_FALSE(anim_->IsPlaying(UIPopup_Transition::kOpenClip));
    EXPECT_TRUE(log_.empty());
    // The opening clip must start within this call, as no frame runs before the next check.
    held_();
    EXPECT_TRUE(anim_->IsPlaying(UIPopup_Transition::kOpenClip));
    Run(0.56f);
    EXPECT_EQ(log_, std::vector<std::string>{"finish"});
}

TEST_F(Transition, WithoutReadyNothingFollowsAndWithoutFinishTheCoverStillOpens) {
    // With no ready step nobody receives the continuation, so neither the opening nor the finish
    // can follow.
    cover_->StartTransition({}, Finish());
    Run(2.f);
    EXPECT_TRUE(log_.empty());
    EXPECT_FALSE(anim_->IsPlaying(UIPopup_Transition::kOpenClip));

    // The same cover is used again, which also shows that the unfinished transition above does not
    // block a new one.
    cover_->StartTransition([](std::function<void()> next) { next(); }, {});
    Run(0.36f);
    EXPECT_TRUE(anim_->IsPlaying(UIPopup_Transition::kOpenClip));
    // Runs past the end of the opening clip with an empty finish callback. Calling an empty
    // std::function throws, so the cover has to test it first.
    Run(1.f);
}

// Records the popup's close beside the caller's callback.
template <class Base>
class Recording : public Base {
public:
    // Has to be set before the popup can close, because OnClose writes through it at once.
    std::vector<std::string>* log = nullptr;
    // Replaces the popup's own OnClose and does not call it.
    void OnClose() override { log->push_back("close"); }
};

TEST_F(CollectionTest, TheCharacterPopupsCloseBeforeTheyGoOn) {
    std::vector<std::string> log;
    auto* get = scene_->CreateGameObject("Get")->AddComponent<Recording<UIPopup_GetCharacter>>();
    auto* offer = scene_->CreateGameObject("New")->AddComponent<Recording<UIPopup_NewCharacter>>();
    // Both popups share one log, so the order is checked across them as well as within each.
    get->log = offer->log = &log;
    get->Open(3, [&] { log.push_back("get callback"); });
    offer->Open(5, [&] { log.push_back("new callback"); });
    EXPECT_EQ(offer->characterNo, 5);
    get->OnNext();
    offer->OnNext();
    EXPECT_EQ(log, (std::vector<std::string>{"close", "get callback", "close", "new callback"}));

    // Without a callback going on only closes; the next button also puts the popup away
    // and its model goes with it.
    log.clear();
    get->Open(3, {});
    // Placed at the scene root, so it disappears only if the popup removes it, not because its
    // parent was hidden.
    get->create3DInstance.Reset(Face(nullptr, "Model"));
    get->Next_OnClick();
    Run(kFrame);
    EXPECT_EQ(log, std::vector<std::string>{"close"});
    EXPECT_FALSE(Shown(get->gameObject()));
    EXPECT_EQ(scene_->Find("Model"), nullptr);
}

TEST_F(CollectionTest, TheItemNoticeSpringsInAndClosesAfterSpringingOut) {
    std::vector<std::string> log;
    engine::GameObject* go = scene_->CreateGameObject("UIPopup_StuffNotify");
    auto* notice = go->AddComponent<Recording<UIPopup_StuffNotify>>();
    notice->log = &log;
    // The clips play on this child and not on the popup's own object, so the notice must reach the
    // Animation through contents.
    engine::GameObject* contents = Face(go, "contents");
    auto* anim = contents->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->AddClip(Clip(UIPopup_StuffNotify::kInClip, 0.35f));
    anim->AddClip(Clip(UIPopup_StuffNotify::kOutClip, 0.25f));
    notice->contents.Reset(contents);

    notice->Open(1);
    EXPECT_TRUE(anim->IsPlaying(UIPopup_StuffNotify::kInClip));
    // Called with no frame since Open, so the spring out has to take over from a spring in that
    // has only just begun.
    notice->ClosePopupCustom();
    EXPECT_TRUE(anim->IsPlaying(UIPopup_StuffNotify::kOutClip));
    // 0.2 seconds is inside the 0.25 second out clip, so the close must not have come yet; 0.1
    // more goes past the end.
    Run(0.2f);
    EXPECT_TRUE(log.empty());
    Run(0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"close"});
}

// A video asked for from the collection row and from the character offer.
class Video : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        engine::GameObject* bar = scene_->CreateGameObject("UIGlobal");
        bar_ = bar->AddComponent<UIGlobal>();
        notice_ = Face(bar, "InternetFail");
        notice_->SetActive(false);
        bar_->notifyInternetFail.Reset(notice_);
        // The pause flag is static and shared by all tests, so it is cleared here and again in
        // TearDown.
        engine::AudioListener::SetPause(false);
    }
    void TearDown() override {
        // The variable belongs to the whole process; left set, it would put later tests offline.
        unsetenv("TANKYARD_NETWORK_OFFLINE");
        engine::AudioListener::SetPause(false);
        CollectionTest::TearDown();
    }
    UIGlobal* bar_ = nullptr;
    engine::GameObject* notice_ = nullptr;
};

TEST_F(Video, PausesTheSoundWithAConnectionAndTellsThePlayerWithout) {
    auto* row = scene_->CreateGameObject("Row")->AddComponent<UI_ItemStageStuff>();
    auto* offer = scene_->CreateGameObject("Offer")->AddComponent<UIPopup_NewCharacter>();
    // Both places that offer a video go through the same checks, and the name tells which one
    // failed.
    const std::vector<std::pair<const char*, std::function<void()>>> askers = {
        {"collection row", [row] { row->OnGetRewardAds(); }}, {"character offer", [offer] { offer->OnGetCharacterAds(); }}};
    for (const auto& [name, ask] : askers) {
        SCOPED_TRACE(name);
        // Each round starts online, with sound on and the notice hidden, because the round before
        // ended offline with the notice shown.
        unsetenv("TANKYARD_NETWORK_OFFLINE");
        engine::AudioListener::SetPause(false);
        notice_->SetActive(false);
        ask();
        EXPECT_TRUE(engine::AudioListener::pause());
        EXPECT_FALSE(Shown(notice_));

        setenv("TANKYARD_NETWORK_OFFLINE", "true", 1);
        // The request above left the sound paused. Clearing it lets the next check show that an
        // offline request does not pause it.
        engine::AudioListener::SetPause(false);
        ask();
        EXPECT_FALSE(engine::AudioListener::pause());
        EXPECT_TRUE(Shown(notice_));
    }
}

}  // namespace
}  // namespace collectiontest
