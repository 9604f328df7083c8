#pragma once
// The scene owns every GameObject and runs the frame:
//   1. input (host, before Tick)   2. fixed steps: FixedUpdate, systems' physics step
//   (which delivers trigger and collision callbacks)   3. Start of new components, then
//   Update   4. routines   5. systems' post-update (animation, particles), LateUpdate,
//   systems' late update (UI layout)   6. render (host callback)   7. end-of-frame routines
//   8. deferred destroys.
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// A per-scene service that hooks into the frame (physics world, animation, UI...).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void OnFixedStep(float /*dt*/) {}    // after every FixedUpdate of one step
    virtual void OnPreUpdate(float /*dt*/) {}    // after physics, before Start/Update
    virtual void OnPostUpdate(float /*dt*/) {}   // after routines, before LateUpdate
    virtual void OnLateUpdate(float /*dt*/) {}   // after LateUpdate, before render
    virtual void OnObjectDeactivated(GameObject* /*go*/) {}
    virtual void OnObjectDestroyed(GameObject* /*go*/) {}
    virtual int Order() const { return 0; }      // lower runs first within a hook
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene that game code talks to (the last one constructed and still alive).
    static Scene* Current();
    void MakeCurrent();

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Objects made by the template loader start in building mode: no callbacks until
    // FinishBuild activates the whole tree at once.
    GameObject* CreateForBuild(std::string name, Transform* parent);
    void FinishBuild(GameObject* root);

    void Destroy(Object* target, float delay = 0);
    void DestroyImmediate(Object* target);
    // Destroys every object except those marked dont-destroy-on-load (a scene load).
    void Clear(bool keepPersistent = true);

    // One frame. `render` is called at step 6 (may be empty).
    void Tick(float realDelta, const std::function<void()>& render = {});

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    bool isQuitting() const { return quitting_; }

    // --- finding ---
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& go : objects_) {
            if (!go || go->destroyRequested_ || go->building_) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& go : objects_) {
            if (!go || go->destroyRequested_ || go->building_) continue;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            go->GetComponents<T>(out);
        }
        return out;
    }
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    GameObject* Find(const std::string& name) const;  // active objects by name
    std::vector<GameObject*> RootObjects() const;
    size_t ObjectCount() const;

    // --- systems ---
    template <class T> T& GetSystem() {
        auto it = systems_.find(std::type_index(typeid(T)));
        if (it != systems_.end()) return static_cast<T&>(*it->second);
        auto sys = std::make_unique<T>(*this);
        T& ref = *sys;
        AddSystem(std::type_index(typeid(T)), std::move(sys));
        return ref;
    }
    template <class T> T* FindSystem() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    TimeState& time() { return time_; }
    RoutineScheduler& routines() { return routines_; }

    // Timings of the last frame in microseconds, for the developer overlay and benchmarks.
    struct FrameTimings { double physicsUs = 0, updateUs = 0, renderUs = 0, totalUs = 0; int physicsSteps = 0; };
    const FrameTimings& lastTimings() const { return timings_; }

    // The watched nodes that moved since the last call, each once (see Transform::SetWatched).
    std::vector<Transform*> TakeWatchedMoves();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    void AddSystem(std::type_index t, std::unique_ptr<SceneSystem> s);
    void RegisterComponent(Component* c);     // into per-frame lists when active+enabled
    void UnregisterComponent(Component* c);
    void ComponentBecameActive(Component* c);
    void ComponentBecameInactive(Component* c);
    void DoDestroy(GameObject* go);
    void DoDestroyComponent(Component* c);
    void RunFixedStep();
    void RunStarts();
    void CompactLists();
    void FlushDestroys(bool all);
    template <class F> void ForSystems(F&& f) {
        for (size_t i = 0; i < systemOrder_.size(); ++i) f(*systemOrder_[i]);
    }

    std::vector<Transform*> watchedMoves_;  // before the objects: their nodes leave it as they go
    std::vector<std::unique_ptr<GameObject>> objects_;
    size_t liveObjects_ = 0;
    bool objectsHoles_ = false;
    std::vector<Component*> lists_[3];  // update, fixed update, late update
    bool listHoles_ = false;
    std::vector<Ref<Component>> pendingStart_;
    struct PendingDestroy { Ref<Object> target; double at; };
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<GameObject*> zombies_;  // retired objects whose memory is freed at frame end
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
    TimeState time_;
    RoutineScheduler routines_;
    double fixedAccumulator_ = 0;
    bool quitting_ = false;
    FrameTimings timings_;
    Scene* previous_ = nullptr;
};

// Shortcuts for game code, acting on the current scene.
void Destroy(Object* target, float delay = 0);
void DestroyImmediate(Object* target);
template <class T> T* FindObjectOfType(bool includeInactive = false) { return Scene::Current()->FindObjectOfType<T>(includeInactive); }

}  // namespace engine
