#pragma once
// Bool parameters that the game sets, each mapped to clips of the Animation on the same
// object: when a parameter changes, the clip for its new value cross-fades in.
//
//   { "type": "Animator",
//     "parameters": [ { "name": "Idle" }, { "name": "Victory" } ],
//     "bindings": [ { "parameter": "Victory", "whenTrue": "Prison_Cheer", "whenFalse": "" },
//                   { "parameter": "Idle", "whenTrue": "Prison_Idle" } ] }
//
// An empty clip name leaves the animation as it is for that value. Disabling the Animator
// stops the clips its bindings name (a ragdoll takes over from there).
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

#include <string>
#include <vector>

namespace engine {

struct AnimatorParameter {
    std::string name;
    bool value = false;  // the start value in content; the live value while playing
    static void Reflect(Fields<AnimatorParameter>& f) {
        f("name", &AnimatorParameter::name);
        f("value", &AnimatorParameter::value);
    }
};

struct AnimatorBinding {
    std::string parameter;
    std::string whenTrue;
    std::string whenFalse;
    float fade = 0.2f;
    static void Reflect(Fields<AnimatorBinding>& f) {
        f("parameter", &AnimatorBinding::parameter);
        f("whenTrue", &AnimatorBinding::whenTrue);
        f("whenFalse", &AnimatorBinding::whenFalse);
        f("fade", &AnimatorBinding::fade);
    }
};

class Animator : public Component {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorBinding> bindings;

    // Unknown names are logged and ignored (GetBool reads false), as content mistakes are.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const;
    // Every parameter back to false, without playing anything.
    void ResetParameters();

    void OnEnable() override;
    void OnDisable() override;
    void Validate(LoadContext& ctx) const override;
    static void Reflect(Fields<Animator>& f) {
        f("parameters", &Animator::parameters);
        f("bindings", &Animator::bindings);
    }

private:
    void Apply(const std::string& parameter, bool value);
    AnimatorParameter* Find(const std::string& name);
    const AnimatorParameter* Find(const std::string& name) const;
};

}  // namespace engine
