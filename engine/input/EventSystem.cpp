#include "engine/input/EventSystem.h"

#include "engine/time/Time.h"

namespace engine {
namespace {

// Calls every enabled component of `go` that implements I. Handlers may destroy or
// deactivate objects, so the list is taken first and each entry checked before its call.
template <class I, class F>
bool Send(GameObject* go, F&& f) {
    if (!go) return false;
    std::vector<Ref<Component>> list;
    for (auto& c : go->components())
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) list.emplace_back(c.get());
    for (auto& r : list)
        if (Component* c = r.Get(); c && c->isActiveAndEnabled()) f(*dynamic_cast<I*>(c));
    return !list.empty();
}

}  // namespace

bool EventSystem::IsPointerOverUI(int pointerId) {
    Scene* s = Scene::Current();
    EventSystem* es = s ? s->FindSystem<EventSystem>() : nullptr;
    return es && es->PointerOverUI(pointerId);
}

bool EventSystem::PointerOverUI(int pointerId) const {
    if (auto it = pointers_.find(pointerId); it != pointers_.end() && it->second.startedOnUi) return true;
    if (pointerId == Input::kMousePointerId) return Raycast(Input::mousePosition()) != nullptr;
    for (auto& t : Input::touches())
        if (t.fingerId == pointerId) return Raycast(t.position) != nullptr;
    return false;
}

PointerEventData EventSystem::MakeData(const Touch& t, const PointerState& p, GameObject* hovered) const {
    PointerEventData d;
    d.pointerId = t.fingerId;
    d.position = t.position;
    d.delta = t.position - p.lastPos;
    d.pressPosition = p.pressPos;
    d.dragging = p.dragging;
    d.pointerPress = p.press.Get();
    d.pointerDrag = p.drag.Get();
    d.hovered = hovered;
    return d;
}

void EventSystem::OnPreUpdate(float) {
    Input::Update(scene_.time().frameCount);
    std::erase_if(pointers_, [](const auto& kv) { return kv.second.released; });
    for (const Touch& t : Input::touches()) {
        switch (t.phase) {
            case TouchPhase::Began: Press(t); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: Move(t); break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: Release(t); break;
        }
    }
    Scroll();
}

void EventSystem::Press(const Touch& t) {
    PointerState p;
    p.pressPos = t.position;
    p.lastPos = t.position;
    GameObject* hit = Raycast(t.position);
    p.startedOnUi = hit != nullptr;
    p.eligibleForClick = true;
    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    // As with the usual widget toolkits: with no down handler the click handler takes the press.
    p.press = down ? down : click;
    p.click = click;
    IDragHandler* dh = nullptr;
    p.drag = FindHandler<IDragHandler>(hit, &dh);
    PointerEventData d = MakeData(t, p, hit);
    pointers_[t.fingerId] = p;
    if (down) Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // A drag handler that does not wait for the threshold starts dragging at once.
    if (dh && !dh->UseDragThreshold()) {
        PointerState& ps = pointers_[t.fingerId];
        ps.dragging = true;
        if (ps.drag.Get() != ps.click.Get()) ps.eligibleForClick = false;
        PointerEventData bd = MakeData(t, ps, hit);
        Send<IBeginDragHandler>(ps.drag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(bd); });
    }
}

void EventSystem::Move(const Touch& t) {
    auto it = pointers_.find(t.fingerId);
    if (it == pointers_.end()) return Press(t);  // a touch we never saw begin (a new scene)
    if (it->second.released) return;
    PointerState& p = it->second;
    if (t.position == p.lastPos) return;
    GameObject* drag = p.drag.Get();
    if (drag && !p.dragging) {
        if (glm::length(t.position - p.pressPos) >= dragThreshold) {
            p.dragging = true;
            // Dragging something other than the tapped widget (a list under a button)
            // means the press was not a tap, even when the list itself took the press.
            if (drag != p.click.Get()) p.eligibleForClick = false;
            PointerEventData bd = MakeData(t, p, nullptr);
            bd.position = p.pressPos;
            bd.delta = {0, 0};
            // The pressed button lets go as the list under it starts to scroll, so it does
            // not stay pressed for the whole scroll.
            if (GameObject* press = p.press.Get(); press && press != drag) {
                p.press.Reset();
                PointerEventData ud = MakeData(t, p, nullptr);
                Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(ud); });
            }
            Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(bd); });
        }
    }
    if (p.dragging && (drag = p.drag.Get())) {
        PointerEventData d = MakeData(t, p, nullptr);
        Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
    }
    if (auto it2 = pointers_.find(t.fingerId); it2 != pointers_.end()) it2->second.lastPos = t.position;
}

void EventSystem::Release(const Touch& t) {
    auto it = pointers_.find(t.fingerId);
    if (it == pointers_.end() || it->second.released) return;
    if (t.position != it->second.lastPos) Move(t);
    it = pointers_.find(t.fingerId);
    if (it == pointers_.end()) return;
    PointerState p = it->second;
    it->second = PointerState{};
    it->second.startedOnUi = p.startedOnUi;
    it->second.released = true;
    GameObject* hit = Raycast(t.position);
    PointerEventData d = MakeData(t, p, hit);
    if (GameObject* press = p.press.Get()) Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // A click needs the release over the same clickable object that took the press.
    GameObject* clickUnder = FindHandler<IPointerClickHandler>(hit);
    if (p.eligibleForClick && clickUnder && clickUnder == p.click.Get())
        Send<IPointerClickHandler>(clickUnder, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (p.dragging)
        if (GameObject* drag = p.drag.Get()) Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
}

void EventSystem::Scroll() {
    float s = Input::mouseScrollDelta();
    if (s == 0) return;
    GameObject* hit = Raycast(Input::mousePosition());
    GameObject* target = FindHandler<IScrollHandler>(hit);
    if (!target) return;
    PointerEventData d;
    d.pointerId = Input::kMousePointerId;
    d.position = Input::mousePosition();
    d.scrollDelta = s;
    d.hovered = hit;
    Send<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(d); });
}

}  // namespace engine
