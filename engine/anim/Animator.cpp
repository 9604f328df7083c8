/*
 * Turns changes of named bools into cross-fades on the Animation of the same object. SetBool
 * stores the value and, while the component is active and enabled, passes it to Apply, which walks
 * the bindings. OnDisable stops the clips but leaves the values, so OnEnable can start the true
 * ones again. Validate checks the names that these lookups rely on.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"

namespace engine {

// Returns the first match, as a pointer into the vector, so it holds only until parameters is
// resized.
AnimatorParameter* Animator::Find(const std::string& name) {
    for (auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}
const AnimatorParameter* Animator::Find(const std::string& name) const {
    for (auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

bool Animator::HasParameter(const std::string& name) const { return Find(name) != nullptr; }

bool Animator::GetBool(const std::string& name) const {
    const AnimatorParameter* v = Find(name);
    return v && v->value;
}

void Animator::SetBool(const std::string& name, bool value) {
    AnimatorParameter* v = Find(name);
    if (!v) {
        Log::Info("Animator: no parameter \"{}\" on {}", name, gameObject()->name());
        return;
    }
    // Setting the same value again must not restart a clip that is already fading in or playing.
    if (v->value == value) return;
    // Stored even while disabled: OnEnable reads it later.
    v->value = value;
    if (isActiveAndEnabled()) Apply(name, value);
}

void Animator::ResetParameters() {
    for (auto& p : parameters) p.value = false;
}

void Animator::Apply(const std::string& parameter, bool value) {
    Animation* anim = GetComponent<Animation>();
    if (!anim) return;
    // Several bindings may share a parameter; their clips are started in list order.
    for (auto& b : bindings) {
        if (b.parameter != parameter) continue;
        const std::string& clip = value ? b.whenTrue : b.whenFalse;
        if (!clip.empty()) anim->CrossFade(clip, b.fade);
    }
}

void Animator::OnEnable() {
    // Pick up where the parameters stand: a true parameter's clip plays again.
    for (auto& p : parameters)
        if (p.value) Apply(p.name, true);
}

void Animator::OnDisable() {
    Animation* anim = GetComponent<Animation>();
    if (!anim) return;
    // Nothing records which clip is playing, so both clips of each binding are stopped.
    for (auto& b : bindings) {
        if (!b.whenTrue.empty()) anim->Stop(b.whenTrue);
        if (!b.whenFalse.empty()) anim->Stop(b.whenFalse);
    }
}

void Animator::Validate(LoadContext& ctx) const {
    const Animation* anim = GetComponent<Animation>();
    for (size_t i = 0; i < parameters.size(); ++i) {
        ScopedPath sp(ctx, "parameters[" + std::to_string(i) + "]");
        if (parameters[i].name.empty()) ctx.Error("a parameter needs a name");
        // Looking only at earlier entries reports a pair once, at the later one.
        for (size_t k = 0; k < i; ++k)
            if (parameters[k].name == parameters[i].name) ctx.Error("two parameters are named \"" + parameters[i].name + "\"");
    }
    for (size_t i = 0; i < bindings.size(); ++i) {
        const AnimatorBinding& b = bindings[i];
        ScopedPath sp(ctx, "bindings[" + std::to_string(i) + "]");
        bool known = false;
        for (auto& p : parameters) known = known || p.name == b.parameter;
        if (!known) ctx.Error("the parameter \"" + b.parameter + "\" is not declared");
        for (const std::string* clip : {&b.whenTrue, &b.whenFalse}) {
            if (clip->empty()) continue;
            if (!anim) ctx.Error("the object has no Animation to play \"" + *clip + "\"");
            else if (!anim->GetClip(*clip)) ctx.Error("no clip \"" + *clip + "\" in the object's Animation");
        }
    }
}

}  // namespace engine
