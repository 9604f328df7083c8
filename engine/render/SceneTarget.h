#pragma once
// The off-screen picture the 3D world is drawn into when it is not drawn straight into
// the window: at a lower resolution (the render scale), or multisampled. Present draws
// it onto the window's framebuffer, stretched with linear filtering, before the
// interface is drawn there at full resolution.
// Needs a current GL context for everything but the size queries.
#include "engine/render/GlProgram.h"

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
    // Draws the picture over framebuffer 0, filling `dstW` x `dstH`; leaves it bound, with
    // no program, vertex array or texture bound.
    void Present(int dstW, int dstH);
    void Destroy();
    int width() const { return w_; }
    int height() const { return h_; }

private:
    bool EnsureStretch();
    void DestroyBuffers();

    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    // The picture as a texture: the colour attachment itself, or, when multisampled, the
    // single-sample copy it is resolved into at its own size.
    GLuint resolveFbo_ = 0, pictureTex_ = 0;
    int w_ = 0, h_ = 0, samples_ = 0;
    // One triangle over the window sampling the picture. A software driver stretches a
    // framebuffer blit on the calling thread, which stalled the frame for milliseconds;
    // a draw goes through its threaded pipeline like everything else.
    GlProgram stretch_;
    GLuint emptyVao_ = 0;
    bool stretchFailed_ = false;
};

}  // namespace engine
