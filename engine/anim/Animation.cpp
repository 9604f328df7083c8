/*
 * Plays named clips on an object and its children by keeping a list of running passes, each with
 * its own time, weight and fade. Play, CrossFade and Blend change that list and write no
 * transform; Advance moves the passes on, queues the events they crossed, writes the blended pose
 * and then runs the event handlers. Passes refer to clips by index, but queued events and ended
 * passes are matched by playId, because a handler may change the list in between. OnEnable joins
 * the AnimationSystem, and OnDisable leaves it and drops the playback state.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationEventTarget.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {
namespace {
// A frame that jumps very far through a short looping clip would otherwise fire its
// events thousands of times; past this many passes in one step the rest are skipped.
constexpr int kMaxLoopPassesPerStep = 64;
}  // namespace

void Animation::Reflect(Fields<Animation>& f) {
    f.Custom("clips", [](Animation& a, const Json& j, LoadContext& ctx) {
        FieldCodec<std::vector<AnimationClip>>::Read(j, a.clips, ctx);
        // Sampling searches the keys by time, so they must be sorted before a clip can play.
        for (auto& c : a.clips) c.Prepare();
        // One empty list per clip: targets cached for earlier clips must not be reused by index.
        // Bind sizes the inner lists on first use.
        a.bindings_.assign(a.clips.size(), {});
    });
    f("clip", &Animation::clip);
    f("playAutomatically", &Animation::playAutomatically);
}

// ---- clip list -------------------------------------------------------------------

int Animation::FindClip(const std::string& name) const {
    // The first match wins, so a second clip with the same name cannot be reached by name;
    // Validate reports such pairs.
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer goes into the clips vector, so do not hold it across a call that may grow or replace
// the list.
const AnimationClip* Animation::GetClip(const std::string& name) const {
    int i = FindClip(name);
    return i < 0 ? nullptr : &clips[static_cast<size_t>(i)];
}

// A replacement keeps its index, so a pass already playing that clip carries on with the new data
// at its current time.
void Animation::AddClip(AnimationClip c) {
    c.Prepare();
    int i = FindClip(c.name);
    if (i >= 0) {
        clips[static_cast<size_t>(i)] = std::move(c);
        if (bindings_.size() < clips.size()) bindings_.resize(clips.size());
        // The new curves may have other paths in another order, so targets cached per curve index
        // no longer fit.
        bindings_[static_cast<size_t>(i)].clear();
        return;
    }
    clips.push_back(std::move(c));
    bindings_.resize(clips.size());
}

float Animation::Length(const std::string& name) const {
    const AnimationClip* c = GetClip(name);
    return c ? c->Length() : 0.f;
}

// ---- states ------------------------------------------------------------------------

Animation::State* Animation::FindState(int clipIndex) {
    // There is at most one pass per clip, because StartState is called only after this lookup has
    // found none.
    for (auto& s : states_)
        if (s.clip == clipIndex) return &s;
    return nullptr;
}
const Animation::State* Animation::FindState(int clipIndex) const {
    for (auto& s : states_)
        if (s.clip == clipIndex) return &s;
    return nullptr;
}
Animation::State* Animation::FindStateById(uint32_t playId) {
    for (auto& s : states_)
        if (s.playId == playId) return &s;
    return nullptr;
}

// The caller must have checked that the clip has no pass yet. The returned reference points into
// states_ and holds only until that vector next changes.
Animation::State& Animation::StartState(int clipIndex, float weight) {
    // The clips vector is public and can grow without AddClip, so the binding list is brought up
    // to its size here.
    if (bindings_.size() < clips.size()) bindings_.resize(clips.size());
    // A new pass looks its targets up again (children may have changed since).
    for (auto& b : bindings_[static_cast<size_t>(clipIndex)]) b.tried = false;
    State s;
    s.clip = clipIndex;
    s.weight = weight;
    // Target equals weight, so no fade runs until StartFade is called. The default firedUpTo of -1
    // lets events at time 0 fire in the first step.
    s.targetWeight = weight;
    s.playId = nextPlayId_++;
    states_.push_back(s);
    return states_.back();
}

// The speed comes from the distance left, so a fade takes fadeLength from whatever weight it
// starts at: 0.4 to 1 over 0.3 s gives 2 per second.
void Animation::StartFade(State& s, float target, float fadeLength, bool stopWhenFaded) {
    s.targetWeight = target;
    s.stopWhenFaded = stopWhenFaded;
    float dist = std::abs(target - s.weight);
    if (fadeLength <= 0 || dist <= 0) {
        // Nothing to fade, so the weight jumps. A pass marked stopWhenFaded stays in the list
        // until the next Advance removes it.
        s.weight = target;
        s.fadeSpeed = 0;
        return;
    }
    s.fadeSpeed = dist / fadeLength;
}

bool Animation::Play() { return Play(clip); }

bool Animation::Play(const std::string& name) {
    int i = FindClip(name);
    if (i < 0) {
        Log::Info("Animation: no clip \"{}\" on {}", name, gameObject() ? gameObject()->name() : std::string("?"));
        return false;
    }
    if (!isActiveAndEnabled()) return false;
    // The other clips go at once, while a pass of this clip survives with its time, which is why
    // Play does not rewind.
    states_.erase(std::remove_if(states_.begin(), states_.end(), [i](const State& s) { return s.clip != i; }), states_.end());
    State* s = FindState(i);
    if (!s) s = &StartState(i, 1.f);
    // Cancels a fade that may be running, including a fade-out begun by CrossFade that would have
    // ended this pass.
    s->weight = s->targetWeight = 1.f;
    s->fadeSpeed = 0;
    s->stopWhenFaded = false;
    rest_.clear();  // a clip at full weight: the next blend starts from the pose it leaves
    return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength) {
    int i = FindClip(name);
    if (i < 0) {
        Log::Info("Animation: no clip \"{}\" on {}", name, gameObject() ? gameObject()->name() : std::string("?"));
        return;
    }
    if (!isActiveAndEnabled()) return;
    if (fadeLength <= 0) {
        Play(name);
        return;
    }
    // The fade-outs are set up before StartState adds the new pass. With one clip at full weight
    // and a 0.3 s fade, 0.1 s later the weights are about 0.67 and 0.33, so together they still
    // make 1.
    for (auto& s : states_)
        if (s.clip != i) StartFade(s, 0.f, fadeLength, true);
    State* s = FindState(i);
    if (!s) s = &StartState(i, 0.f);
    StartFade(*s, 1.f, fadeLength, false);
}

// Only the named clip's weight changes. A target of 0 also ends its pass once the fade is done.
void Animation::Blend(const std::string& name, float targetWeight, float fadeLength) {
    int i = FindClip(name);
    if (i < 0) {
        Log::Info("Animation: no clip \"{}\" on {}", name, gameObject() ? gameObject()->name() : std::string("?"));
        return;
    }
    if (!isActiveAndEnabled()) return;
    targetWeight = std::clamp(targetWeight, 0.f, 1.f);
    State* s = FindState(i);
    if (!s) s = &StartState(i, 0.f);
    StartFade(*s, targetWeight, fadeLength, targetWeight <= 0);
}

// Transforms are not set back: the object keeps the pose last written. Events of these passes
// still waiting in DispatchEvents are skipped, since their playId is gone.
void Animation::Stop() {
    states_.clear();
    rest_.clear();
}

void Animation::Stop(const std::string& name) {
    // An unknown name gives -1, which no pass carries, so nothing is removed.
    int i = FindClip(name);
    states_.erase(std::remove_if(states_.begin(), states_.end(), [i](const State& s) { return s.clip == i; }), states_.end());
    rest_.clear();
}

// A clip that is fading out, or held on its last frame by ClampForever, still counts as playing.
bool Animation::IsPlaying(const std::string& name) const {
    int i = FindClip(name);
    return i >= 0 && FindState(i) != nullptr;
}

bool Animation::isPlaying() const { return !states_.empty(); }

float Animation::GetTime(const std::string& name) const {
    // FindClip's -1 matches no pass, so an unknown name falls through to 0.
    const State* s = FindState(FindClip(name));
    return s ? static_cast<float>(s->time) : 0.f;
}

float Animation::GetWeight(const std::string& name) const {
    const State* s = FindState(FindClip(name));
    return s ? s->weight : 0.f;
}

// ---- stepping ------------------------------------------------------------------------

void Animation::Advance(float dt) {
    if (states_.empty()) return;
    // Ids rather than indices or pointers, because handlers may add or remove passes before the
    // ended ones are erased.
    std::vector<uint32_t> ended;
    for (auto& s : states_) {
        const AnimationClip& c = clips[static_cast<size_t>(s.clip)];
        float len = c.Length();
        s.time += dt;
        if (s.fadeSpeed > 0) {
            float step = s.fadeSpeed * dt;
            // Lands exactly on the target instead of overshooting: from 0.9 toward 1 with a step
            // of 0.2 the weight becomes 1. The removal test below relies on fadeSpeed being
            // exactly 0.
            if (std::abs(s.targetWeight - s.weight) <= step) {
                s.weight = s.targetWeight;
                s.fadeSpeed = 0;
            } else {
                s.weight += s.targetWeight > s.weight ? step : -step;
            }
        }
        WrapMode mode = c.wrapMode;
        if (mode == WrapMode::Loop && len <= 0) mode = WrapMode::ClampForever;  // nothing to repeat
        // Events are gathered whatever the weight, so a clip that is nearly faded out still fires
        // them.
        CollectEvents(s, s.firedUpTo, s.time, len, mode);
        // The pass is only noted here and erased after SamplePose, so the last frame of a Once
        // clip is still written. ClampForever passes are not ended by time.
        if (mode == WrapMode::Once && s.time >= len) ended.push_back(s.playId);
        if (s.stopWhenFaded && s.weight <= 0 && s.fadeSpeed == 0) ended.push_back(s.playId);
    }
    // The pose is written before the handlers run, so they see the transforms of this step.
    SamplePose();
    Ref<Animation> self(this);
    DispatchEvents();
    if (!self) return;  // a handler destroyed this object at once
    // Only the passes that ended in this step stop; a handler may have started new ones.
    states_.erase(std::remove_if(states_.begin(), states_.end(),
                                 [&](const State& s) { return std::find(ended.begin(), ended.end(), s.playId) != ended.end(); }),
                  states_.end());
    // With nothing playing, the next blend must read the object's pose afresh.
    if (states_.empty()) rest_.clear();
}

// The range excludes from and includes to, and firedUpTo then moves to that end, so consecutive
// steps neither repeat nor lose an event on the boundary.
void Animation::CollectEvents(State& s, double from, double to, float length, WrapMode mode) {
    const auto& events = clips[static_cast<size_t>(s.clip)].events;
    if (to <= from) return;
    if (events.empty()) {
        s.firedUpTo = to;
        return;
    }
    // Occurrences in (from, to]; a looping clip repeats each event once per pass.
    if (mode == WrapMode::Loop) {
        double L = length;
        // from starts at -1. Without the clamp, pass -1 of a 1 s clip would put an event of 0.5 at
        // -0.5, inside the range, and fire it too early.
        long long first = static_cast<long long>(std::floor(std::max(from, 0.0) / L));
        long long last = static_cast<long long>(std::floor(to / L));
        // Keeps the latest passes and drops the earliest: with last at 200, first becomes 137,
        // which leaves 64.
        if (last - first >= kMaxLoopPassesPerStep) first = last - kMaxLoopPassesPerStep + 1;
        for (long long k = first; k <= last; ++k)
            for (auto& e : events) {
                // For a 1 s clip stepping from 0.9 to 2.3, an event at 0.25 falls at 0.25, 1.25
                // and 2.25; the last two are queued.
                double at = e.time + static_cast<double>(k) * L;
                if (e.time > L) continue;  // beyond the clip: never reached
                if (at > from && at <= to) pending_.push_back({s.playId, e});
            }
    } else {
        for (auto& e : events)
            if (e.time > from && e.time <= to && e.time <= length) pending_.push_back({s.playId, e});
    }
    s.firedUpTo = to;
}

void Animation::DispatchEvents() {
    if (pending_.empty()) return;
    // Handlers run over a local list, so a handler that disables this component, which clears
    // pending_, cannot disturb the loop.
    auto list = std::move(pending_);
    pending_.clear();
    Ref<Animation> self(this);
    for (auto& p : list) {
        if (!self) return;
        if (!FindStateById(p.playId)) continue;  // stopped or restarted by an earlier handler
        GameObject* go = gameObject();
        // Gathered before any handler runs, and held as Refs, because a handler may add, remove or
        // destroy components.
        std::vector<Ref<Component>> targets;
        for (auto& c : go->components())
            if (dynamic_cast<AnimationEventTarget*>(c.get())) targets.emplace_back(c.get());
        bool handled = false;
        for (auto& r : targets) {
            Component* c = r.Get();
            // Checked right before each call, as an earlier target's handler may have disabled or
            // destroyed this one.
            if (!c || !c->enabled()) continue;
            if (auto* t = dynamic_cast<AnimationEventTarget*>(c); t && t->InvokeEvent(p.event.function, p.event.arg)) handled = true;
        }
        if (!handled && self)
            Log::Info("Animation event \"{}\" on {} has no receiver", p.event.function, gameObject()->name());
    }
}

// Caches the transform a curve drives. A path that finds nothing is looked up once per pass, not
// every frame; StartState clears the tried flag for the next pass.
Transform* Animation::Bind(int clipIndex, size_t curve) {
    auto& list = bindings_[static_cast<size_t>(clipIndex)];
    if (list.size() <= curve) list.resize(clips[static_cast<size_t>(clipIndex)].curves.size());
    Binding& b = list[curve];
    if (Transform* t = b.target.Get()) return t;
    if (b.tried) return nullptr;
    b.tried = true;
    b.target.Reset(transform()->Find(clips[static_cast<size_t>(clipIndex)].curves[curve].path));
    return b.target.Get();
}

// Returns the value the property had when it was first blended under full weight. Reading the
// transform each step would feed the blend its own output: with rest 0, clip value 10 and weight
// 0.5 the result must stay 5, not go on to 7.5.
Vec3 Animation::RestOf(Transform* t, AnimProperty p) {
    for (auto& r : rest_)
        if (r.property == p && r.target == t) return r.value;
    Vec3 v(0);
    switch (p) {
        case AnimProperty::Position: v = t->localPosition(); break;
        case AnimProperty::Rotation: v = t->localEulerAngles(); break;
        case AnimProperty::Scale: v = t->localScale(); break;
        case AnimProperty::Active: v = Vec3(t->gameObject()->activeSelf() ? 1.f : 0.f); break;
    }
    // Forget rest values of children that are gone before adding one.
    rest_.erase(std::remove_if(rest_.begin(), rest_.end(), [](const RestValue& r) { return !r.target; }), rest_.end());
    rest_.push_back({Ref<Transform>(t), p, v});
    return v;
}

// Works in two phases: first it sums the weighted samples per target and property, then it writes
// each result once. The total weight, and so the share of the rest pose, is known only after the
// last pass is added.
void Animation::SamplePose() {
    accum_.clear();
    for (auto& s : states_) {
        if (s.weight <= 0) continue;
        const AnimationClip& c = clips[static_cast<size_t>(s.clip)];
        float len = c.Length();
        double t = s.time;
        // A looping 1 s clip at 2.5 s samples at 0.5; other modes hold the end of the clip.
        if (c.wrapMode == WrapMode::Loop && len > 0) t = std::fmod(t, static_cast<double>(len));
        else t = std::min(t, static_cast<double>(len));
        for (size_t k = 0; k < c.curves.size(); ++k) {
            const AnimationCurve& cv = c.curves[k];
            if (cv.keys.empty()) continue;
            Transform* target = Bind(s.clip, k);
            if (!target) continue;
            Vec3 v = cv.Sample(static_cast<float>(t));
            Accum* a = nullptr;
            for (auto& x : accum_)
                if (x.target == target && x.property == cv.property) a = &x;
            if (!a) {
                // The zero quaternion takes the first rotation without a sign flip, and best at -1
                // lets the first weight win. Adding an entry may move the vector, so the pointer
                // is taken again afterwards.
                accum_.push_back({target, cv.property, Vec3(0), Quat(0, 0, 0, 0), 0, -1, Vec3(0)});
                a = &accum_.back();
            }
            a->weight += s.weight;
            if (cv.property == AnimProperty::Rotation) {
                Quat q = math::Euler(v);
                if (glm::dot(a->rot, q) < 0) q = -q;  // keep blends on the short way round
                a->rot += q * s.weight;
            } else {
                a->sum += v * s.weight;
            }
            // An on/off value cannot be averaged, so the heaviest clip decides; on a tie the
            // earlier pass keeps it.
            if (s.weight > a->best) {
                a->best = s.weight;
                a->bestValue = v;
            }
        }
    }
    for (auto& a : accum_) {
        // Under full weight the rest of the blend is the pose the object had before.
        if (a.weight < 1.f && a.property != AnimProperty::Active) {
            Vec3 rest = RestOf(a.target, a.property);
            // The rest pose fills the missing share: a clip value of 8 at weight 0.25 over a rest
            // of 4 gives 2 + 3 = 5.
            float r = 1.f - a.weight;
            if (a.property == AnimProperty::Rotation) {
                Quat q = math::Euler(rest);
                if (glm::dot(a.rot, q) < 0) q = -q;
                a.rot += q * r;
            } else {
                a.sum += rest * r;
            }
            a.weight = 1.f;
        }
        switch (a.property) {
            // Weights may add up to more than 1, as when Blend adds a clip on top of a full one,
            // so the sum is divided back to an average.
            case AnimProperty::Position: a.target->SetLocalPosition(a.sum / a.weight); break;
            case AnimProperty::Scale: a.target->SetLocalScale(a.sum / a.weight); break;
            // A weighted sum of quaternions is not of unit length; normalizing also makes dividing
            // by the weight unnecessary.
            case AnimProperty::Rotation: a.target->SetLocalRotation(glm::normalize(a.rot)); break;
            case AnimProperty::Active: a.target->gameObject()->SetActive(a.bestValue.x >= 0.5f); break;
        }
    }
    accum_.clear();
}

// ---- life --------------------------------------------------------------------------

void Animation::OnEnable() {
    if (bindings_.size() < clips.size()) bindings_.resize(clips.size());
    scene()->GetSystem<AnimationSystem>().Add(this);
    // OnDisable dropped the passes, so enabling again starts the default clip from its beginning.
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::OnDisable() {
    states_.clear();
    rest_.clear();
    pending_.clear();
    // Either lookup can return null, in which case there is no system to leave.
    if (Scene* s = scene())
        if (auto* sys = s->FindSystem<AnimationSystem>()) sys->Remove(this);
}

// Reports problems through ctx and goes on, so one run can list several; the ScopedPath objects
// name the clip, curve or event concerned.
void Animation::Validate(LoadContext& ctx) const {
    std::set<std::string> names;
    for (size_t i = 0; i < clips.size(); ++i) {
        const AnimationClip& c = clips[i];
        ScopedPath sp(ctx, "clips[" + std::to_string(i) + "](" + c.name + ")");
        if (!names.insert(c.name).second) ctx.Error("two clips are named \"" + c.name + "\"");
        for (size_t k = 0; k < c.curves.size(); ++k) {
            const AnimationCurve& cv = c.curves[k];
            ScopedPath sc(ctx, "curves[" + std::to_string(k) + "]");
            if (!transform()->Find(cv.path)) ctx.Error("the path \"" + cv.path + "\" names no child");
            // SamplePose skips such a curve, so it would have no effect at all.
            if (cv.keys.empty()) ctx.Error("a curve without keys");
        }
        for (size_t k = 0; k < c.events.size(); ++k) {
            const AnimationEvent& e = c.events[k];
            ScopedPath se(ctx, "events[" + std::to_string(k) + "]");
            if (e.function.empty()) {
                ctx.Error("an event names no method");
                continue;
            }
            // This can only happen with an explicit length, since a derived one covers the last
            // event.
            if (e.time > c.Length()) ctx.Error("the event lies after the end of the clip");
            bool handled = false, accepted = false;
            for (auto& comp : gameObject()->components())
                if (auto* t = dynamic_cast<const AnimationEventTarget*>(comp.get()); t && t->HandlesEvent(e.function)) {
                    handled = true;
                    // One handler that takes the argument is enough, even if others refuse it.
                    accepted = accepted || t->AcceptsArg(e.function, e.arg);
                }
            if (!handled) ctx.Error("no component of the object handles the event \"" + e.function + "\"");
            else if (!accepted) ctx.Error("the event argument \"" + e.arg.name + "\" means nothing to \"" + e.function + "\"");
        }
    }
    // An empty default is allowed; OnEnable then starts nothing.
    if (!clip.empty() && FindClip(clip) < 0) ctx.Error("the default clip \"" + clip + "\" is not among the clips");
}

}  // namespace engine
