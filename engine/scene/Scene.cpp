/*
 * Owns the game objects and drives their life: creation, activation, the frame callbacks and
 * delayed destruction. Callbacks may create, disable or destroy anything, so removal happens in
 * stages: objects are marked, their handles emptied, and their memory freed at the end of Tick.
 * Lists are likewise only punched with holes during a frame and closed up afterwards. Tick runs
 * starts, fixed steps, updates, routines, late updates, rendering and cleanup in that order. One
 * scene is current at a time, and the global Destroy functions, Time and the routine scheduler are
 * bound to it.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Log.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {
Scene* gCurrent = nullptr;
using Clock = std::chrono::steady_clock;
double Micros(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); }
}  // namespace

// Remembers the scene that was current, so the destructor can give control back to it.
Scene::Scene() : previous_(gCurrent) { MakeCurrent(); }

std::vector<Transform*> Scene::TakeWatchedMoves() {
    std::vector<Transform*> moved = std::move(watchedMoves_);
    watchedMoves_.clear();
    // Clearing the mark together with the list keeps the two in step for the next round of moves.
    for (Transform* t : moved) t->logged_ = false;
    return moved;
}

Scene::~Scene() {
    // Objects go first, because destroying them still stops routines and notifies systems. The
    // flush with `true` ignores remaining delays and frees the memory.
    Clear(false);
    FlushDestroys(true);
    routines_.StopAll();
    systems_.clear();
    systemOrder_.clear();
    // If another scene has become current meanwhile, its bindings are left alone.
    if (gCurrent == this) {
        gCurrent = previous_;
        Time::Bind(previous_ ? &previous_->time_ : nullptr);
        RoutineScheduler::Bind(previous_ ? &previous_->routines_ : nullptr);
    }
}

Scene* Scene::Current() { return gCurrent; }
void Scene::MakeCurrent() {
    gCurrent = this;
    Time::Bind(&time_);
    RoutineScheduler::Bind(&routines_);
}

void Scene::AddSystem(std::type_index t, std::unique_ptr<SceneSystem> s) {
    SceneSystem* raw = s.get();
    systems_.emplace(t, std::move(s));
    systemOrder_.push_back(raw);
    // Systems run by rising Order; the stable sort keeps equal ones in the order they were added.
    // These are borrowed pointers, with systems_ holding ownership.
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(), [](SceneSystem* a, SceneSystem* b) { return a->Order() < b->Order(); });
}

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------
GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    GameObject* go = CreateForBuild(std::move(name), parent);
    // Nothing remains to be loaded into a plain object, so it can be activated right away.
    go->building_ = false;
    go->UpdateActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
    return go;
}

// Adds the object to the scene and hierarchy but runs no callbacks. While building_ is set the
// find functions skip it; the caller must end with FinishBuild once the whole tree is filled in.
GameObject* Scene::CreateForBuild(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
    GameObject* raw = go.get();
    raw->building_ = true;
    // The index of its own entry in objects_, which FlushDestroys uses to free it without a
    // search.
    raw->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(go));
    ++liveObjects_;
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
    }
    return raw;
}

void Scene::FinishBuild(GameObject* root) {
    // Clear the building mark over the whole tree first, so that Awake sees every object
    // and every field of the copy in place; then activate from the root down.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->building_ = false;
        for (Transform* c : g->transform_->children()) stack.push_back(c->gameObject());
    }
    Transform* p = root->transform_->parent();
    // A copy placed under an inactive parent stays inactive, whatever its own setting.
    root->UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy() : true);
}

// ---------------------------------------------------------------------------
// Component lists
// ---------------------------------------------------------------------------
void Scene::ComponentBecameActive(Component* c) {
    // Awake runs once, on first activation of the object, even if the component itself is
    // disabled.
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have destroyed the component or deactivated its object, and then OnEnable must
        // not follow.
        if (c->destroyed_ || !c->owner_->activeInHierarchy_) return;
    }
    if (!c->enabled_ || c->enabledCalled_) return;
    // Set before the call so that a nested activation cannot run OnEnable twice. If OnEnable leads
    // to deactivation, ComponentBecameInactive clears it and the check below stops registration.
    c->enabledCalled_ = true;
    c->OnEnable();
    if (c->destroyed_ || !c->enabledCalled_) return;
    RegisterComponent(c);
    // The queued mark prevents duplicate entries when a component is switched off and on before
    // its Start.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        pendingStart_.emplace_back(c);
    }
}

void Scene::ComponentBecameInactive(Component* c) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
        UnregisterComponent(c);
    }
    // Outside the check, so routines stop even if OnEnable was not called.
    routines_.StopOwnedBy(c);
}

void Scene::RegisterComponent(Component* c) {
    for (int k = 0; k < 3; ++k) {
        // List 0 is Update, 1 FixedUpdate and 2 LateUpdate, and bit k of callbacks_ asks for list
        // k. An index of 0 or more means it is already listed.
        if (!(c->callbacks_ & (1u << k)) || c->listIndex_[k] >= 0) continue;
        c->listIndex_[k] = static_cast<int>(lists_[k].size());
        lists_[k].push_back(c);
    }
}

void Scene::UnregisterComponent(Component* c) {
    for (int k = 0; k < 3; ++k) {
        if (c->listIndex_[k] < 0) continue;
        // A hole instead of an erase: this may run from inside a loop over the same list, and
        // shifting entries would make that loop skip one. CompactLists closes the holes later.
        lists_[k][static_cast<size_t>(c->listIndex_[k])] = nullptr;
        c->listIndex_[k] = -1;
        listHoles_ = true;
    }
}

void Scene::CompactLists() {
    if (!listHoles_) return;
    listHoles_ = false;
    for (int k = 0; k < 3; ++k) {
        auto& l = lists_[k];
        size_t w = 0;
        // Moves survivors down in their existing order and updates their stored index: A, hole, B
        // becomes A at 0 and B at 1.
        for (size_t r = 0; r < l.size(); ++r) {
            if (!l[r]) continue;
            l[r]->listIndex_[k] = static_cast<int>(w);
            l[w++] = l[r];
        }
        l.resize(w);
    }
}

// ---------------------------------------------------------------------------
// Destruction
// ---------------------------------------------------------------------------
void Scene::Destroy(Object* target, float delay) {
    if (!target) return;
    // The weak handle covers a target destroyed by other means before its time. At time 2 a delay
    // of 0.5 falls due in the first flush at 2.5 or later; a negative delay counts as 0.
    pendingDestroy_.push_back({Ref<Object>(target), time_.time + std::max(0.f, delay)});
}

// Callbacks run and handles empty now, but the memory stays until the next FlushDestroys.
void Scene::DestroyImmediate(Object* target) {
    if (!target) return;
    if (auto* go = dynamic_cast<GameObject*>(target))
        DoDestroy(go);
    else if (auto* c = dynamic_cast<Component*>(target))
        DoDestroyComponent(c);
}

void Scene::DoDestroyComponent(Component* c) {
    if (c->destroyed_) return;
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("a Transform cannot be destroyed on its own; destroy its GameObject");
        return;
    }
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
        UnregisterComponent(c);
    }
    routines_.StopOwnedBy(c);
    // Set before OnDestroy, so destroying the component again from its own callback returns at
    // once. OnDestroy is paired with Awake: without one there is no other.
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
    UnregisterComponent(c);
    // Only after OnDestroy, so that handles to the component still work inside it.
    c->RetireHandle();
    // Free it now unless we are inside that object's callbacks: moving it to a holding
    // list of its owner keeps the memory valid for the rest of the frame.
    GameObject* go = c->owner_;
    auto it = std::find_if(go->components_.begin(), go->components_.end(), [c](auto& p) { return p.get() == c; });
    if (it != go->components_.end()) {
        // Park the component in a detached zombie object freed with the others.
        GameObject* z = CreateForBuild("(destroyed component)", nullptr);
        z->components_.push_back(std::move(*it));
        go->components_.erase(it);
        ++go->componentsVersion_;
        // Keeps the holder out of finds and counts. CreateForBuild added it to liveObjects_, and
        // the flush that frees it takes it off again.
        z->destroyRequested_ = true;
        z->RetireHandle();
        zombies_.push_back(z);
    }
}

void Scene::DoDestroy(GameObject* root) {
    if (root->destroyRequested_) return;
    // Pre-order list of the subtree.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        tree.push_back(g);
        auto& ch = g->transform_->children();
        // Children are pushed in reverse so that the first child is popped first.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    // Disable callbacks first (as a deactivation would), then destroy callbacks.
    if (root->activeInHierarchy_ && !root->building_) {
        // An object still being built was not activated, so it has no disable callbacks to run.
        root->activeSelf_ = false;
        root->UpdateActiveInHierarchy(false);
    }
    for (GameObject* g : tree) {
        g->destroyRequested_ = true;
        for (auto& c : g->components_) {
            if (c->destroyed_) continue;
            routines_.StopOwnedBy(c.get());
            UnregisterComponent(c.get());
            // Marked before the callback, for the same reason as in DoDestroyComponent.
            c->destroyed_ = true;
            if (c->awoken_ && !dynamic_cast<Transform*>(c.get())) c->OnDestroy();
        }
        // Systems hear of each object after its components' callbacks, while its handles still
        // resolve.
        ForSystems([g](SceneSystem& s) { s.OnObjectDestroyed(g); });
    }
    // Only the root is cut loose, and only now, so OnDestroy could still walk up to the parents.
    root->transform_->DetachFromParent();
    // A second pass, so that handles between objects of this tree stay usable until every
    // OnDestroy has run.
    for (GameObject* g : tree) {
        for (auto& c : g->components_) c->RetireHandle();
        g->RetireHandle();
        zombies_.push_back(g);
    }
}

void Scene::FlushDestroys(bool all) {
    if (!pendingDestroy_.empty()) {
        // Destroying may queue more destroys (OnDestroy callbacks); take a snapshot.
        std::vector<PendingDestroy> due;
        // Entries still waiting move to the front in their order. Those whose target is already
        // gone count as due, which drops them from the queue.
        auto keep = std::stable_partition(pendingDestroy_.begin(), pendingDestroy_.end(),
                                          [&](const PendingDestroy& p) { return !all && p.at > time_.time && p.target; });
        due.assign(keep, pendingDestroy_.end());
        pendingDestroy_.erase(keep, pendingDestroy_.end());
        // Objects destroyed here join zombies_ and are freed below in this same flush; a delayed
        // destroy queued by their callbacks waits for the next one.
        for (auto& p : due)
            if (Object* o = p.target.Get()) DestroyImmediate(o);
    }
    if (zombies_.empty()) return;
    // Free children before parents: zombies were pushed parent-first per subtree.
    std::vector<GameObject*> z;
    z.swap(zombies_);
    for (auto it = z.rbegin(); it != z.rend(); ++it) {
        GameObject* g = *it;
        // Leaves an empty entry, so the indexes of the other zombies stay valid until the
        // compaction below.
        objects_[g->sceneIndex_].reset();
        --liveObjects_;
        objectsHoles_ = true;
    }
    if (objectsHoles_) {
        objectsHoles_ = false;
        size_t w = 0;
        for (size_t r = 0; r < objects_.size(); ++r) {
            if (!objects_[r]) continue;
            // Compaction keeps creation order, which decides which match the find functions return
            // first.
            objects_[r]->sceneIndex_ = w;
            if (w != r) objects_[w] = std::move(objects_[r]);
            ++w;
        }
        objects_.resize(w);
    }
}

void Scene::Clear(bool keepPersistent) {
    // RootObjects returns a separate list, so changes to objects_ during destruction do not
    // disturb the loop. The persistent mark counts only on roots, and their children follow them.
    for (GameObject* g : RootObjects())
        if (!keepPersistent || !g->dontDestroyOnLoad_) DoDestroy(g);
    pendingStart_.clear();
}

// ---------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------
void Scene::RunFixedStep() {
    auto& l = lists_[1];
    // The size is fixed up front, so components registered during the pass wait for the next one.
    // Indexing stays valid if the list grows and reallocates; holes and components without a Start
    // yet are skipped.
    const size_t n = l.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = l[i]; c && c->started_) c->FixedUpdate();
    // Systems step after the components, and so see what FixedUpdate changed.
    ForSystems([&](SceneSystem& s) { s.OnFixedStep(time_.fixedDeltaTime); });
}

void Scene::RunStarts() {
    // Components enabled by a Start get their Start in the same pass.
    for (int guard = 0; guard < 16 && !pendingStart_.empty(); ++guard) {
        std::vector<Ref<Component>> batch;
        // Start may queue more components, so each round works on a list of its own. After 16
        // rounds the rest waits for the next call, which bounds a chain of starts that keeps
        // feeding itself.
        batch.swap(pendingStart_);
        for (auto& r : batch) {
            Component* c = r.Get();
            if (!c) continue;
            // Cleared even if Start is skipped now, or the component could not be queued again
            // later.
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;  // queued again when enabled
            c->started_ = true;
            c->Start();
        }
    }
}

void Scene::Tick(float realDelta, const std::function<void()>& render) {
    MakeCurrent();
    auto t0 = Clock::now();
    TimeState& t = time_;
    // The cap keeps one long stall from causing a flood of physics steps; time beyond it is
    // dropped. Unscaled time is capped too, but ignores timeScale.
    t.unscaledDeltaTime = std::clamp(realDelta, 0.f, t.maximumDeltaTime);
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    ++t.frameCount;
    t.unscaledTime += t.unscaledDeltaTime;

    // New components start before their first physics step.
    RunStarts();
    // 2. physics steps
    fixedAccumulator_ += t.deltaTime;
    int steps = 0;
    // With a step of 0.02 and a frame of 0.05 this runs twice and carries 0.01 over. The small
    // tolerance stops rounding from delaying a step that is due, and a zero step length would loop
    // forever.
    while (fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
        fixedAccumulator_ -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        RunFixedStep();
        t.inFixedStep = false;
        ++steps;
    }
    // Advanced after the physics steps, which therefore still see the previous frame's time.
    t.time += t.deltaTime;
    auto t1 = Clock::now();

    // 3. start (again: components enabled by the physics callbacks), update
    ForSystems([&](SceneSystem& s) { s.OnPreUpdate(t.deltaTime); });
    RunStarts();
    {
        auto& l = lists_[0];
        const size_t n = l.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = l[i]; c && c->started_) c->Update();
    }
    // 4. routines
    routines_.ResumeFrame(t.frameCount);
    // 5. late update
    ForSystems([&](SceneSystem& s) { s.OnPostUpdate(t.deltaTime); });
    {
        auto& l = lists_[2];
        const size_t n = l.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = l[i]; c && c->started_) c->LateUpdate();
    }
    ForSystems([&](SceneSystem& s) { s.OnLateUpdate(t.deltaTime); });
    auto t2 = Clock::now();
    // 6. render
    if (render) render();
    auto t3 = Clock::now();
    // 7. end of frame, 8. destroys
    routines_.ResumeEndOfFrame(t.frameCount);
    // After rendering and the end-of-frame routines, so pointers to objects destroyed this frame
    // stay valid up to here. No callback list is being walked now, so compacting is possible too.
    FlushDestroys(false);
    routines_.Sweep();
    CompactLists();
    // The first span covers the early starts as well as physics; the total also includes the
    // cleanup after rendering.
    timings_ = {Micros(t0, t1), Micros(t1, t2), Micros(t2, t3), Micros(t0, Clock::now()), steps};
}

void Scene::SendApplicationPause(bool paused) {
    // Indexed, with the size read again each time, because a handler may create objects and make
    // objects_ grow.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* g = objects_[i].get();
        if (!g || g->destroyRequested_ || !g->activeInHierarchy_) continue;
        for (size_t k = 0; k < g->components_.size(); ++k)
            if (Component* c = g->components_[k].get(); c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    }
}

void Scene::SendApplicationQuit() {
    quitting_ = true;
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* g = objects_[i].get();
        if (!g || g->destroyRequested_) continue;
        // Unlike the pause message, this also reaches inactive components, provided they have had
        // their Awake.
        for (size_t k = 0; k < g->components_.size(); ++k)
            if (Component* c = g->components_[k].get(); c->awoken_ && !c->destroyed_) c->OnApplicationQuit();
    }
}

// ---------------------------------------------------------------------------
// Finding
// ---------------------------------------------------------------------------
GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (auto& g : objects_)
        if (g && !g->destroyRequested_ && !g->building_ && g->activeInHierarchy_ && g->tag_ == tag) return g.get();
    return nullptr;
}
std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& g : objects_)
        if (g && !g->destroyRequested_ && !g->building_ && g->activeInHierarchy_ && g->tag_ == tag) out.push_back(g.get());
    return out;
}
GameObject* Scene::Find(const std::string& name) const {
    for (auto& g : objects_)
        if (g && !g->destroyRequested_ && !g->building_ && g->activeInHierarchy_ && g->name_ == name) return g.get();
    return nullptr;
}
std::vector<GameObject*> Scene::RootObjects() const {
    // Includes inactive and half-built objects, unlike the finds, because Clear has to reach them.
    std::vector<GameObject*> out;
    for (auto& g : objects_)
        if (g && !g->destroyRequested_ && !g->transform_->parent()) out.push_back(g.get());
    return out;
}
size_t Scene::ObjectCount() const {
    // Leaves out destroyed objects awaiting release, which liveObjects_ still counts.
    size_t n = 0;
    for (auto& g : objects_)
        if (g && !g->destroyRequested_) ++n;
    return n;
}

void Destroy(Object* target, float delay) {
    // Does nothing when there is no current scene.
    if (Scene* s = Scene::Current()) s->Destroy(target, delay);
}
void DestroyImmediate(Object* target) {
    if (Scene* s = Scene::Current()) s->DestroyImmediate(target);
}

}  // namespace engine
