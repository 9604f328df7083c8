/*
 * Chains close clip, caller's preparation, open clip and finish, each step started by the one
 * before. The cover stays shut until the caller runs the continuation it was given.
 */
#include "game/collection/UIPopup_Transition.h"

#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameManager.h"

namespace game {

void UIPopup_Transition::Awake() { animation.Reset(gameObject()->GetComponent<engine::Animation>()); }

void UIPopup_Transition::PlayThen(const char* clip, std::function<void()> then) {
    float length = 0;
    if (engine::Animation* a = animation.Get()) {
        a->Play(clip);
        length = a->Length(clip);
    }
    // With no animation the length is 0 and the step is still handed to Delay, so the chain goes
    // on without clips.
    GameManager::instance()->Delay(length, std::move(then));
}

void UIPopup_Transition::StartTransition(Ready ready, std::function<void()> finish) {
    engine::Ref<UIPopup_Transition> self(this);
    PlayThen(kCloseClip, [self, ready = std::move(ready), finish = std::move(finish)] {
        // Without a ready function the chain ends here: the cover is not opened and finish does
        // not run.
        if (!ready) return;
        ready([self, finish] {
            // The cover may have gone with its scene while the caller got ready.
            UIPopup_Transition* t = self.Get();
            if (!t) return;
            t->PlayThen(kOpenClip, [finish] {
                if (finish) finish();
            });
        });
    });
}

}  // namespace game
