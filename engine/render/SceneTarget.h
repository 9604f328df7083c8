#pragma once
// The off-screen picture the 3D world is drawn into when it is not drawn straight into
// the window: at a lower resolution (the render scale), or multisampled. Present copies
// it onto the window's framebuffer, stretched with linear filtering, before the
// interface is drawn there at full resolution.
// Needs a current GL context for everything but the size queries.
#include <epoxy/gl.h>

namespace engine {

class SceneTarget {
public:
    SceneTarget() = default;
    ~SceneTarget() = default;  // GL objects go in Destroy, with the context current
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // Makes the buffers `w` x `h` with `samples` per pixel (0: none); keeps them when
    // nothing changed. False when the driver refuses the combination.
    bool Ensure(int w, int h, int samples);
    void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
    // Copies the picture onto framebuffer 0, filling `dstW` x `dstH`; leaves it bound.
    void Present(int dstW, int dstH);
    void Destroy();
    int width() const { return w_; }
    int height() const { return h_; }

private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    // A multisampled picture is resolved at its own size first, then stretched.
    GLuint resolveFbo_ = 0, resolveColor_ = 0;
    int w_ = 0, h_ = 0, samples_ = 0;
};

}  // namespace engine
