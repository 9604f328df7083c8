#pragma once
// Publish-and-subscribe between screens that do not know each other.
#include "game/core/SceneSingleton.h"
#include "game/data/GameEnums.h"

#include <cstring>
#include <functional>
#include <vector>

namespace game {



struct UIMessage {
    UIMessageDefine messageID = UIMessageDefine::SelectCharacter;
    int param1 = 0, param2 = 0, param3 = 0, param4 = 0;
};

class UIMessageProcess : public Immortal<UIMessageProcess> {
public:
    // A listener: a method of a screen component, or a free function. Two listeners are
    // equal when they name the same method of the same object (or the same function).
    class OnMessage {
    public:
        template <class T>
        OnMessage(T* target, void (T::*method)(UIMessage)) : target_(target), key_(KeyOf(method)) {
            call_ = [method](engine::Component* c, UIMessage m) { (static_cast<T*>(c)->*method)(m); };
            hasTarget_ = true;
        }
        OnMessage(void (*fn)(UIMessage)) : fn_(fn) {}
        bool operator==(const OnMessage& o) const {
            return hasTarget_ == o.hasTarget_ && fn_ == o.fn_ && key_ == o.key_ && target_.Get() == o.target_.Get();
        }

    private:
        friend class UIMessageProcess;
        template <class M> static std::vector<unsigned char> KeyOf(M m) {
            std::vector<unsigned char> k(sizeof(M));
            std::memcpy(k.data(), &m, sizeof(M));
            return k;
        }
        engine::Ref<engine::Component> target_;
        std::vector<unsigned char> key_;
        std::function<void(engine::Component*, UIMessage)> call_;
        void (*fn_)(UIMessage) = nullptr;
        bool hasTarget_ = false;
    };

    void AddListener(OnMessage func);
    void RemoveListener(const OnMessage& func);
    // Delivers to every listener in the order added. A screen that was destroyed while
    // registered is skipped (and dropped) instead of being called.
    void ProcessMessage(UIMessage message);
    size_t ListenerCount() const { return listenerList.size(); }

private:
    std::vector<OnMessage> listenerList;
};

}  // namespace game
