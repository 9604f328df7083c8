#include "engine/render/RenderWorld.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {
// Enable and disable come in pairs, so an add never finds the entry already there.
template <class T> void AddTo(std::vector<Ref<T>>& list, T* p) { list.emplace_back(p); }
// Also drops handles whose target is gone.
template <class T> void RemoveFrom(std::vector<Ref<T>>& list, T* p) {
    size_t w = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (T* q = list[i].Get(); q && q != p) list[w++] = list[i];
    list.resize(w);
}
template <class T> std::vector<T*> Live(std::vector<Ref<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    size_t w = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (T* p = list[i].Get()) {
            out.push_back(p);
            list[w++] = list[i];
        }
    list.resize(w);
    return out;
}
}  // namespace

void RenderWorld::Add(Camera* c) { AddTo(cameras_, c); }
void RenderWorld::Add(MeshRenderer* r) {
    // Back before its old entry was swept: sweep now, so it joins at the end as before.
    if (r->entryKept_) SweepRenderers();
    r->listed_ = r->entryKept_ = true;
    AddTo(renderers_, r);
}
void RenderWorld::Add(Light* l) { AddTo(lights_, l); }
void RenderWorld::Remove(Camera* c) { RemoveFrom(cameras_, c); }
void RenderWorld::Remove(MeshRenderer* r) {
    if (!r->listed_) return;
    r->listed_ = false;
    // Swept when the list is next read, or once half of it is stale (a world never drawn).
    if (++unlisted_ * 2 > renderers_.size()) SweepRenderers();
}

void RenderWorld::SweepRenderers() {
    size_t w = 0;
    for (size_t i = 0; i < renderers_.size(); ++i) {
        MeshRenderer* q = renderers_[i].Get();
        if (!q) continue;
        if (!q->listed_) {
            q->entryKept_ = false;
            continue;
        }
        renderers_[w++] = renderers_[i];
    }
    renderers_.resize(w);
    unlisted_ = 0;
}
void RenderWorld::Remove(Light* l) { RemoveFrom(lights_, l); }
std::vector<Camera*> RenderWorld::Cameras() { return Live(cameras_); }
std::vector<MeshRenderer*> RenderWorld::Renderers() {
    if (unlisted_ > 0) SweepRenderers();
    return Live(renderers_);
}
std::vector<Light*> RenderWorld::Lights() { return Live(lights_); }

int RenderWorld::AddBillboardProvider(BillboardProvider p) {
    providers_.emplace_back(nextProvider_, std::move(p));
    return nextProvider_++;
}
void RenderWorld::RemoveBillboardProvider(int id) {
    std::erase_if(providers_, [id](const auto& e) { return e.first == id; });
}
void RenderWorld::CollectBillboards(std::vector<BillboardBatch>& out) const {
    for (const auto& [id, fn] : providers_)
        if (fn) fn(out);
}

Light* RenderWorld::MainLight() {
    for (Light* l : Lights())
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace engine
