/*
 * Keeps the listeners in a list, hands each message to them in turn and drops those whose target
 * component is gone.
 */
#include "game/core/UIMessageProcess.h"

#include <algorithm>

namespace game {

void UIMessageProcess::AddListener(OnMessage func) { listenerList.push_back(std::move(func)); }

void UIMessageProcess::RemoveListener(const OnMessage& func) {
    // Only the first equal entry goes, so a listener added twice needs two removals.
    auto it = std::find(listenerList.begin(), listenerList.end(), func);
    if (it != listenerList.end()) listenerList.erase(it);
}

void UIMessageProcess::ProcessMessage(UIMessage message) {
    // A listener may add or remove listeners while we deliver: walk a copy.
    auto list = listenerList;
    bool stale = false;
    // A listener removed by an earlier one still gets the current message, and one added during
    // delivery waits for the next.
    for (auto& l : list) {
        if (l.hasTarget_) {
            engine::Component* c = l.target_.Get();
            if (!c) {
                stale = true;
                continue;
            }
            l.call_(c, message);
        } else if (l.fn_) {
            l.fn_(message);
        }
    }
    // The sweep tests the live list, so entries added during delivery are kept.
    if (stale)
        listenerList.erase(std::remove_if(listenerList.begin(), listenerList.end(),
                                          [](const OnMessage& l) { return l.hasTarget_ && !l.target_.Get(); }),
                           listenerList.end());
}

}  // namespace game
