/*
 * Renders the world into an off-screen framebuffer and then draws that picture over the window as
 * one triangle. Ensure comes first: it builds the stretch program once and remakes the buffers
 * when size or sample count changes. The caller then binds the target, draws, and calls Present.
 * Without multisampling the scene lands directly in pictureTex_; with it, the scene lands in a
 * renderbuffer and Present resolves it into pictureTex_ first. Destroy releases the program as
 * well as the buffers.
 */
#include "engine/render/SceneTarget.h"

#include "engine/scene/Log.h"

#include <string>

namespace engine {

namespace {
// The triangle covers the window from its three corner ids; texture coordinates run 0..1
// across the visible part, so each window pixel samples the picture at its own centre.
constexpr const char* kStretchVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
constexpr const char* kStretchFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uPicture, vUv).rgb, 1.0); }
)";
}  // namespace

void SceneTarget::DestroyBuffers() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    GLuint rbs[] = {color_, depth_};
    for (GLuint rb : rbs)
        if (rb) glDeleteRenderbuffers(1, &rb);
    if (pictureTex_) glDeleteTextures(1, &pictureTex_);
    // Zeroed names make a second call harmless, and fbo_ at 0 stops Ensure from taking its early
    // return.
    fbo_ = color_ = depth_ = resolveFbo_ = pictureTex_ = 0;
    w_ = h_ = samples_ = 0;
}

void SceneTarget::Destroy() {
    DestroyBuffers();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    emptyVao_ = 0;
    stretch_.Destroy();
    // Lets a later Ensure try the shader build again.
    stretchFailed_ = false;
}

bool SceneTarget::EnsureStretch() {
    if (stretch_.id()) return true;
    // A failed build is remembered, so calling Ensure each frame neither recompiles nor repeats
    // the error.
    if (stretchFailed_) return false;
    std::string err;
    if (!stretch_.Build("stretch", kStretchVertex, kStretchFragment, &err)) {
        Log::Error("picture stretch shader: {}", err);
        stretchFailed_ = true;
        return false;
    }
    stretch_.Use();
    // Unit 0 matches the GL_TEXTURE0 that Present binds the picture to.
    stretch_.Set("uPicture", 0);
    glUseProgram(0);
    glGenVertexArrays(1, &emptyVao_);  // a core context draws nothing without one
    return true;
}

bool SceneTarget::Ensure(int w, int h, int samples) {
    if (fbo_ && w == w_ && h == h_ && samples == samples_) return true;
    // The program survives a resize; only the buffers are made again.
    DestroyBuffers();
    if (!EnsureStretch()) return false;

    glGenTextures(1, &pictureTex_);
    glBindTexture(GL_TEXTURE_2D, pictureTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Level 0 is the only one allocated; the cap keeps the texture complete even under GL's
    // default mipmapping filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // With the default repeat mode, linear filtering would mix in texels from the opposite edge
    // along the border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Depth and colour need the same sample count, or the framebuffer is incomplete.
    if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    if (samples > 0) {
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureTex_, 0);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && samples > 0) {
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureTex_, 0);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    w_ = w;
    h_ = h;
    samples_ = samples;
    // Also resets the size just stored, so a refused combination is tried afresh on the next call.
    if (!ok) DestroyBuffers();
    return ok;
}

void SceneTarget::Present(int dstW, int dstH) {
    if (samples_ > 0) {
        // Multisampled pixels cannot be sampled as a texture: resolve at the same size.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, dstW, dstH);
    // State left over from the scene could blend, reject or clip the triangle. These tests stay
    // off on return.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, pictureTex_);
    // Pixel for pixel at the same size; smoothed when stretched.
    const GLint filter = dstW == w_ && dstH == h_ ? GL_NEAREST : GL_LINEAR;
    // The filter is stored in the texture, and the window can change size without Ensure remaking
    // it, so it is set on each call.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    stretch_.Use();
    glBindVertexArray(emptyVao_);
    // Ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), so the corners are (-1,-1), (3,-1) and
    // (-1,3); clipping leaves exactly the window.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glUseProgram(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
