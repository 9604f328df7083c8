#pragma once
// A component that receives animation events derives from this besides Component and
// registers its handlers by name, in its constructor (so a built but never activated copy,
// as the content check makes, already knows them):
//
//   class AniEvent : public engine::Component, public engine::AnimationEventTarget {
//   public:
//       AniEvent() {
//           RegisterEvent<TankAniType>("EndEvent", [this](TankAniType t) { EndEvent(t); });
//           RegisterEvent("FireEndEvent", [this](int i) { FireEndEvent(i); });
//       }
//   };
//
// A clip event { "function": "EndEvent", "arg": "Fire" } then calls EndEvent(Fire) on
// every component of the animated object that registered that name.
#include "engine/anim/AnimationClip.h"
#include "engine/scene/EnumNames.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

class AnimationEventTarget {
public:
    virtual ~AnimationEventTarget() = default;

    void RegisterEvent(const std::string& function, std::function<void(int)> handler);
    // The handler takes an enum; a member name in the content is read by E's names.
    template <class E>
    void RegisterEvent(const std::string& function, std::function<void(E)> handler) {
        Handler h;
        h.call = [handler](int v) { handler(static_cast<E>(v)); };
        h.parse = [](const std::string& n) -> std::optional<int> {
            auto e = ParseEnum<E>(n);
            if (!e) return std::nullopt;
            return static_cast<int>(*e);
        };
        handlers_[function] = std::move(h);
    }

    bool HandlesEvent(const std::string& function) const { return handlers_.count(function) != 0; }
    // Whether `arg` means something to the handler (a member name its enum knows).
    bool AcceptsArg(const std::string& function, const AnimationEventArg& arg) const;
    // Calls the handler; false when there is none or the argument does not parse.
    bool InvokeEvent(const std::string& function, const AnimationEventArg& arg);

private:
    struct Handler {
        std::function<void(int)> call;
        std::function<std::optional<int>(const std::string&)> parse;  // empty: numbers only
    };
    std::optional<int> Resolve(const Handler& h, const AnimationEventArg& arg) const;
    std::unordered_map<std::string, Handler> handlers_;
};

}  // namespace engine
