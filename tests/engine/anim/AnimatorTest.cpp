/*
 * Checks that changing a named bool on an Animator starts the clip bound to its new value on the
 * Animation of the same object. The fixture's clips are empty one-second loops, since the tests
 * look only at which clip is playing. Without a Tick in between, the checks also show that SetBool
 * takes effect at once.
 */
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class AnimatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        go = scene.CreateGameObject("Prison");
        anim = go->AddComponent<Animation>();
        for (const char* n : {"Cheer", "Sit", "Stand"}) {
            AnimationClip c;
            c.name = n;
            c.wrapMode = WrapMode::Loop;
            c.length = 1;
            anim->AddClip(c);
        }
        animator = go->AddComponent<Animator>();
        animator->parameters = {{"Idle", false}, {"Victory", false}};
        // A binding names the parameter, the clip for true and the clip for false. Victory has no
        // clip for false, so clearing it changes nothing in the Animation.
        animator->bindings = {{"Victory", "Cheer", "", 0.f}, {"Idle", "Stand", "Sit", 0.f}};
    }
    Scene scene;
    GameObject* go = nullptr;
    Animation* anim = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(AnimatorFixture, BoolsSelectTheirClips) {
    animator->SetBool("Victory", true);
    EXPECT_TRUE(animator->GetBool("Victory"));
    EXPECT_TRUE(anim->IsPlaying("Cheer"));
    // Both parameters are true now, and the clip of the latest change replaces the earlier one.
    animator->SetBool("Idle", true);
    EXPECT_TRUE(anim->IsPlaying("Stand"));
    EXPECT_FALSE(anim->IsPlaying("Cheer"));
    animator->SetBool("Idle", false);
    EXPECT_TRUE(anim->IsPlaying("Sit"));
}

TEST_F(AnimatorFixture, SettingTheSameValueReplaysNothing) {
    animator->SetBool("Victory", true);
    // Stopping the clip behind the Animator's back makes a replay visible: if setting true again
    // counted as a change, Cheer would start once more.
    anim->Stop();
    animator->SetBool("Victory", true);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimatorFixture, EmptyClipLeavesTheAnimationAlone) {
    animator->SetBool("Victory", true);
    animator->SetBool("Victory", false);  // no clip for false
    EXPECT_TRUE(anim->IsPlaying("Cheer"));
    EXPECT_FALSE(animator->GetBool("Victory"));
}

TEST_F(AnimatorFixture, ResetClearsEveryParameter) {
    animator->SetBool("Victory", true);
    animator->SetBool("Idle", true);
    animator->ResetParameters();
    EXPECT_FALSE(animator->GetBool("Victory"));
    EXPECT_FALSE(animator->GetBool("Idle"));
    animator->SetBool("Victory", true);  // counts as a change again after the reset
    EXPECT_TRUE(anim->IsPlaying("Cheer"));
}

TEST_F(AnimatorFixture, UnknownParameterIsIgnored) {
    Log::SetQuiet(true);
    LogCapture log;
    animator->SetBool("Dance", true);
    EXPECT_FALSE(animator->GetBool("Dance"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(log.Contains("Dance"));
    Log::SetQuiet(false);
}

TEST_F(AnimatorFixture, DisablingStopsItsClipsAndEnablingResumesTrueOnes) {
    animator->SetBool("Victory", true);
    animator->SetEnabled(false);
    EXPECT_FALSE(anim->IsPlaying("Cheer"));
    animator->SetBool("Idle", true);  // remembered, not played while disabled
    EXPECT_FALSE(anim->IsPlaying("Stand"));
    animator->SetEnabled(true);
    // Both parameters are true, but their clips share one Animation and starting one stops the
    // other. The test accepts either as the survivor.
    EXPECT_TRUE(anim->IsPlaying("Stand") || anim->IsPlaying("Cheer"));
    EXPECT_TRUE(animator->GetBool("Idle"));
}

TEST_F(AnimatorFixture, ContentCheckNamesUndeclaredParametersAndMissingClips) {
    // One binding with two mistakes, an undeclared parameter and a clip that does not exist. Each
    // must be reported by name, without complaints about the valid bindings.
    animator->bindings.push_back({"Jump", "Leap", "", 0.f});
    LoadContext ctx("test");
    animator->Validate(ctx);
    std::string all;
    for (auto& e : ctx.errors()) all += e + "\n";
    EXPECT_NE(all.find("\"Jump\" is not declared"), std::string::npos) << all;
    EXPECT_NE(all.find("no clip \"Leap\""), std::string::npos) << all;
    EXPECT_EQ(all.find("Cheer"), std::string::npos) << all;
}
