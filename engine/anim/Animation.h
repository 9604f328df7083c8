#pragma once
// Legacy clips played by name on an object and its children.
//
// Play stops every other clip; CrossFade fades the others out while the new one fades in
// and ends on the new clip alone; Blend fades one clip toward a weight and leaves the rest.
// A clip that is already playing is not rewound by Play or CrossFade (Stop rewinds).
// Clips advance in scaled time in the AnimationSystem, after routines and before
// LateUpdate; events then call the handlers that the object's components registered
// (AnimationEventTarget). The default clip plays when the component is enabled.
#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Animation : public Component {
public:
    std::vector<AnimationClip> clips;
    std::string clip;             // the default clip
    bool playAutomatically = true;

    bool Play();  // the default clip
    bool Play(const std::string& name);
    void CrossFade(const std::string& name, float fadeLength = 0.3f);
    void Blend(const std::string& name, float targetWeight = 1.f, float fadeLength = 0.3f);
    void Stop();
    void Stop(const std::string& name);

    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    // Length in seconds of the named clip; 0 when there is none.
    float Length(const std::string& name) const;
    const AnimationClip* GetClip(const std::string& name) const;
    // Adds a clip, or replaces the one with the same name.
    void AddClip(AnimationClip c);
    // Unwrapped play time and blend weight of a playing clip (0 when not playing).
    float GetTime(const std::string& name) const;
    float GetWeight(const std::string& name) const;

    // One animation step: advance, write the pose, fire the events passed. The system
    // calls it every frame; tests may call it directly.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Validate(LoadContext& ctx) const override;
    static void Reflect(Fields<Animation>& f);

private:
    struct State {
        int clip = -1;
        double time = 0;           // seconds since the pass began, not wrapped
        double firedUpTo = -1;     // events up to this time have fired
        float weight = 0;
        float targetWeight = 1;
        float fadeSpeed = 0;       // weight per second; 0 = no fade running
        bool stopWhenFaded = false;
        uint32_t playId = 0;       // a new id for every pass, so stale work is recognised
    };
    struct Binding {
        Ref<Transform> target;
        bool tried = false;
    };
    struct RestValue {
        Ref<Transform> target;
        AnimProperty property;
        Vec3 value;
    };
    struct Pending {
        uint32_t playId;
        AnimationEvent event;  // a copy: a handler may change the clip list
    };
    struct Accum {  // one animated property while a pose is blended (never kept)
        Transform* target;
        AnimProperty property;
        Vec3 sum;
        Quat rot;
        float weight;
        float best;  // heaviest weight seen, for the on/off property
        Vec3 bestValue;
    };

    int FindClip(const std::string& name) const;
    State* FindState(int clipIndex);
    const State* FindState(int clipIndex) const;
    State* FindStateById(uint32_t playId);
    State& StartState(int clipIndex, float weight);
    void StartFade(State& s, float target, float fadeLength, bool stopWhenFaded);
    Transform* Bind(int clipIndex, size_t curve);
    Vec3 RestOf(Transform* t, AnimProperty p);
    void SamplePose();
    void CollectEvents(State& s, double from, double to, float length, WrapMode mode);
    void DispatchEvents();

    std::vector<State> states_;
    std::vector<std::vector<Binding>> bindings_;  // per clip, per curve
    std::vector<RestValue> rest_;
    std::vector<Pending> pending_;
    std::vector<Accum> accum_;  // emptied after every pose
    uint32_t nextPlayId_ = 1;
};

}  // namespace engine
