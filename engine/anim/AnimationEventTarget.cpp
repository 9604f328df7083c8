#include "engine/anim/AnimationEventTarget.h"

namespace engine {

void AnimationEventTarget::RegisterEvent(const std::string& function, std::function<void(int)> handler) {
    Handler h;
    h.call = std::move(handler);
    handlers_[function] = std::move(h);
}

std::optional<int> AnimationEventTarget::Resolve(const Handler& h, const AnimationEventArg& arg) const {
    if (arg.name.empty()) return arg.value;
    if (h.parse) return h.parse(arg.name);
    // A plain int handler still takes a number written as text ("2").
    return ParseEnum<int>(arg.name);
}

bool AnimationEventTarget::AcceptsArg(const std::string& function, const AnimationEventArg& arg) const {
    auto it = handlers_.find(function);
    return it != handlers_.end() && Resolve(it->second, arg).has_value();
}

bool AnimationEventTarget::InvokeEvent(const std::string& function, const AnimationEventArg& arg) {
    auto it = handlers_.find(function);
    if (it == handlers_.end()) return false;
    auto v = Resolve(it->second, arg);
    if (!v) return false;
    // Copy: the handler may register or replace handlers while it runs.
    auto call = it->second.call;
    call(*v);
    return true;
}

}  // namespace engine
