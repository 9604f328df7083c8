#pragma once
// The single-instance popup: a screen that loads its own template the first time it is
// asked for, lives until it is closed, and is loaded afresh at the next opening.
//
// A popup class derives from SingleInstancePopup<Itself> and names, as static constants:
//   kResourcePath  the template ("Prefab/UI/Popup/UIPopup_Market")
//   kObjectName    the name the copy gets ("UIPopup_Market")
//   kLayer         which layer of the UI root it is attached to
// A popup with a payload adds its own static SetActive(bool, payload...) that calls
// Inst() and stores the payload (see UIPopup_Noti).
//
// The instance itself keeps the class's handle: it sets it when it becomes enabled and
// clears it when it becomes disabled, so GetActive() is false from the moment the popup
// is hidden, although the object is only destroyed at the end of the frame.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/core/CommonFunc.h"

namespace game {

enum class PopupLayer { Popup, UpperPopup, Play, Global };

template <class T>
class SingleInstancePopup : public engine::Component {
public:
    // The live instance, loading and placing the template when there is none. Null (and
    // one log line) when the template does not load or carries no T.
    static T* Inst() {
        if (T* live = s_inst.Get()) return live;
        auto tpl = engine::Template::Load(T::kResourcePath);
        if (!tpl) {
            engine::Log::Info("popup template null !!! : {}", T::kResourcePath);
            return nullptr;
        }
        engine::InstantiateOptions opt;
        opt.position = engine::Vec3(0);
        opt.rotation = engine::Quat(1, 0, 0, 0);
        engine::GameObject* go = engine::Instantiate(tpl, opt);
        if (!go) return nullptr;
        go->SetName(T::kObjectName);
        Attach(go);
        go->transform()->SetLocalPosition(engine::Vec3(0));
        go->transform()->SetLocalScale(engine::Vec3(1));
        if (!s_inst) {
            // Attached under a hidden layer the copy is not enabled yet; it is still the
            // instance. A template without the component is no popup at all.
            if (T* c = go->GetComponent<T>()) {
                s_inst.Reset(c);
            } else {
                engine::Log::Info("popup component null !!! : {}", T::kResourcePath);
                engine::Destroy(go);
            }
        }
        return s_inst.Get();
    }
    static T* S_inst() { return s_inst.Get(); }
    static void S_inst(T* value) { s_inst.Reset(value); }
    static T* GetInst() { return s_inst.Get(); }

    static void SetActive(bool bActive) {
        if (bActive) {
            Inst();
            return;
        }
        Close();
    }
    static bool GetActive() {
        T* live = s_inst.Get();
        return live && live->gameObject()->activeSelf();
    }
    static void SetEnable(bool bEnable) {
        if (T* live = Inst()) live->SetEnabled(bEnable);
    }

    void OnEnable() override { s_inst.Reset(static_cast<T*>(this)); }
    void OnDisable() override {
        if (s_inst.Get() == static_cast<T*>(this)) s_inst.Reset();
        static_cast<T*>(this)->OnPopupDisabled();
    }

protected:
    // Closing: hide (which clears the handle) and destroy at the end of the frame.
    static void Close() {
        T* live = s_inst.Get();
        if (!live) return;
        engine::GameObject* go = live->gameObject();
        if (go->activeSelf()) go->SetActive(false);
        s_inst.Reset();
        engine::Destroy(go);
    }
    // A popup that must drop more than the handle when it is disabled overrides this.
    void OnPopupDisabled() {}

private:
    static void Attach(engine::GameObject* go) {
        switch (T::kLayer) {
            case PopupLayer::Popup: CommonFunc::UIChildPopupAttach(go); break;
            case PopupLayer::UpperPopup: CommonFunc::UIChildPopupAttach_Up(go); break;
            case PopupLayer::Play: CommonFunc::UIChildPlayAttach(go); break;
            case PopupLayer::Global: CommonFunc::UIChildGlobalAttach(go); break;
        }
    }
    static inline engine::Ref<T> s_inst;
};

}  // namespace game
