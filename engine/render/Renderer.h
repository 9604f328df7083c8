#pragma once
// What a host draws the scene with. The window host uses GlRenderer; the headless host
// and tests use NullRenderer, which has the same interface and draws nothing.
#include <cstdint>
#include <string>

namespace engine {

class Scene;

struct RenderStats {
    uint64_t frames = 0;
    int cameras = 0;
    int opaque = 0;
    int transparent = 0;
    int shadowCasters = 0;
    int billboards = 0;  // quads
    int drawCalls = 0;
    int shadowCastersCulled = 0;  // outside the light's box: not drawn into the map
    int shadowMapSize = 0;
    float renderScale = 1;        // of the 3D picture, per side
    int pictureWidth = 0, pictureHeight = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // False (with the reason in `error`) when the renderer cannot work here.
    virtual bool Init(std::string* error) = 0;
    // Draws every enabled camera of `scene` into the current framebuffer, except those
    // that draw over the interface.
    virtual void Render(Scene& scene, int widthPx, int heightPx) = 0;
    // Draws the cameras that draw over the interface (Camera::drawOverUi), once the
    // interface has been painted.
    virtual void RenderOverUi(Scene&, int, int) {}
    virtual void Shutdown() = 0;
    const RenderStats& stats() const { return stats_; }

protected:
    RenderStats stats_;
};

class NullRenderer : public Renderer {
public:
    // With `collectStats` the draw lists are still built each frame (so a headless test
    // can ask what the camera would show); without it a frame costs nothing.
    explicit NullRenderer(bool collectStats = false) : collectStats_(collectStats) {}
    bool Init(std::string* error) override;
    void Render(Scene& scene, int widthPx, int heightPx) override;
    void Shutdown() override {}

private:
    bool collectStats_;
};

}  // namespace engine
