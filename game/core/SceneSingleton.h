#pragma once
// A manager that lives as a component on a scene object, found or created on first use.
//
//   class StageManager : public SceneSingleton<StageManager> { ... };
//   StageManager::instance()->LoadStage(2);
//
// The first object to register stays; a duplicate destroys its whole object when it
// registers. Destroying the registered object empties the registration, so the next access
// finds or creates a new one. After the application starts quitting nothing is created.
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>
#include <typeinfo>

namespace game {

namespace detail {
std::string ShortTypeName(const std::type_info& t);
}

template <class T>
class SceneSingleton : public engine::Component {
public:
    static T* instance() {
        if (T* t = m_Instance.Get()) return t;
        engine::Scene* scene = engine::Scene::Current();
        if (scene) {
            if (T* found = scene->FindObjectOfType<T>()) {
                found->Init();
                if (T* t = m_Instance.Get()) return t;
            }
            if (canCreate) {
                engine::GameObject* go = scene->CreateGameObject(detail::ShortTypeName(typeid(T)));
                T* made = go->AddComponent<T>();  // its Awake registers it
                if (!m_Instance.Get()) m_Instance.Reset(made);
            }
        }
        T* t = m_Instance.Get();
        if (!t) engine::Log::Error("SceneSingleton Instance Init ERROR - {}", detail::ShortTypeName(typeid(T)));
        return t;
    }
    static bool IsInstance() { return m_Instance.Get() != nullptr; }

    // The creation hook; classes that replace it without calling it register lazily.
    void Awake() override { Init(); }
    virtual void Init() {
        T* self = static_cast<T*>(this);
        if (!m_Instance.Get()) {
            InstanceID = gameObject()->GetInstanceID();
            m_Instance.Reset(self);
        } else if (m_Instance.Get() != self) {
            engine::DestroyImmediate(gameObject());
        }
    }
    // Start-up load step: report back through `action` exactly once.
    virtual void Load(std::function<void()> action) { action(); }
    void OnDestroy() override {
        if (m_Instance.Get() == static_cast<T*>(this)) m_Instance.Reset();
    }
    void OnApplicationQuit() override {
        canCreate = false;
        m_Instance.Reset();
    }

    // For tests and a fresh game start.
    static void ResetForTests() {
        m_Instance.Reset();
        canCreate = true;
    }

    int InstanceID = 0;

protected:
    static inline engine::Ref<T> m_Instance;
    static inline bool canCreate = true;
};

// A manager that survives scene loads (kept when the scene is cleared).
template <class T>
class Immortal : public engine::Component {
public:
    static T* instance() {
        if (T* t = m_Instance.Get()) return t;
        engine::Scene* scene = engine::Scene::Current();
        if (scene) {
            if (T* found = scene->FindObjectOfType<T>()) {
                found->Init();
                if (T* t = m_Instance.Get()) return t;
            }
            if (canCreate) {
                engine::GameObject* go = scene->CreateGameObject(detail::ShortTypeName(typeid(T)));
                T* made = go->AddComponent<T>();
                if (!m_Instance.Get()) m_Instance.Reset(made);
            }
        }
        T* t = m_Instance.Get();
        if (!t) engine::Log::Error("Immortal Instance Init ERROR - {}", detail::ShortTypeName(typeid(T)));
        return t;
    }
    static bool IsInstance() { return m_Instance.Get() != nullptr; }

    void Awake() override { Init(); }
    void Init() {
        T* self = static_cast<T*>(this);
        if (!m_Instance.Get()) {
            InstanceID = gameObject()->GetInstanceID();
            m_Instance.Reset(self);
            if (!transform()->parent()) gameObject()->SetDontDestroyOnLoad(true);
            OnInit();
        } else if (m_Instance.Get() != self) {
            engine::DestroyImmediate(gameObject());
        }
    }
    virtual void OnInit() {}
    void OnApplicationQuit() override { canCreate = false; }

    static void ResetForTests() {
        m_Instance.Reset();
        canCreate = true;
    }

    int InstanceID = 0;

protected:
    static inline engine::Ref<T> m_Instance;
    static inline bool canCreate = true;
};

// A plain object created on first access that lives until the process ends.
template <class T>
class Singleton {
public:
    static T* instance() {
        static T* m_instance = new T();  // thread-safe creation, never freed on purpose
        return m_instance;
    }
};

}  // namespace game
