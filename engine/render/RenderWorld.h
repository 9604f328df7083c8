#pragma once
// Per-scene list of what can be drawn: enabled cameras, mesh renderers and lights
// register themselves on enable and leave on disable, so building a frame never walks
// the whole object tree. Entries are weak handles; a stale one is skipped and dropped.
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

#include "engine/render/Billboard.h"

#include <functional>
#include <vector>

namespace engine {

class Camera;
class MeshRenderer;
class Light;

class RenderWorld : public SceneSystem {
public:
    explicit RenderWorld(Scene& scene) : scene_(scene) {}

    void Add(Camera* c);
    void Add(MeshRenderer* r);
    void Add(Light* l);
    void Remove(Camera* c);
    void Remove(MeshRenderer* r);
    void Remove(Light* l);

    // Live entries, valid until objects are destroyed at the end of the frame.
    std::vector<Camera*> Cameras();
    std::vector<MeshRenderer*> Renderers();
    std::vector<Light*> Lights();
    // The first enabled light: the sun of the scene.
    Light* MainLight();

    // Particle systems (or anything else that draws quads) add a provider that appends
    // this frame's batches; the renderer calls every provider once per camera.
    using BillboardProvider = std::function<void(std::vector<BillboardBatch>&)>;
    int AddBillboardProvider(BillboardProvider p);
    void RemoveBillboardProvider(int id);
    void CollectBillboards(std::vector<BillboardBatch>& out) const;

    Scene& scene() { return scene_; }

private:
    Scene& scene_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<Ref<MeshRenderer>> renderers_;
    // Renderers removed but not yet swept out of the list. Sweeping at each removal
    // searched the whole list: a stage losing shells and sparks as fast as its enemies
    // fire paid for every renderer on it each time.
    size_t unlisted_ = 0;
    void SweepRenderers();
    std::vector<Ref<Light>> lights_;
    std::vector<std::pair<int, BillboardProvider>> providers_;
    int nextProvider_ = 1;
};

}  // namespace engine
