/*
 * Draws a scene's cameras with OpenGL, after Init has succeeded and with the context current. For
 * each camera, DrawCameras builds a draw list, fills the shadow map if needed, stores the camera's
 * values, then draws opaque meshes, transparent ones and billboards in that order. Meshes go out
 * as instances: items are grouped into runs, written to instances_, uploaded to one buffer and
 * drawn run by run. The shadow pass and both mesh passes reuse the same scratch vectors and
 * buffer, so each must finish its draws before the next begins.
 */
#include "engine/render/GlRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

namespace engine {
namespace {
// GLSL wants the version line before any other code, so this goes in front of each shader source.
constexpr const char* kVersion = "#version 330 core\n";
const Mat4 kFlipZ = glm::scale(Mat4(1), Vec3(1, 1, -1));
constexpr uint64_t kPurgeAfterFrames = 300;
// The attribute offsets in Init and the order in which DrawBillboards writes its floats must both
// match this layout.
constexpr int kBillboardFloats = 9;  // position 3, colour 4, corner 2
}  // namespace

GlRenderer::~GlRenderer() {
    // The body only warns. Shutdown has to be called while the GL context is still current.
    if (ready_) Log::Warn("GlRenderer destroyed without Shutdown: GL objects leak");
}

bool GlRenderer::Init(std::string* error) {
    std::string err;
    // The version comes as major times ten plus minor: 32 means 3.2 and is refused.
    if (epoxy_gl_version() < 33) {
        if (error) *error = "OpenGL 3.3 is needed, the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                            std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    // Has to be known before EnsureShadowMap below, which picks the map's filter by it.
    software_ = IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    // Applies the limit just read to a sample count chosen before Init.
    SetSamples(samples_);
    if (!BuildVariants(&err) ||
        !shadow_.Build("shadow", std::string(kVersion) + shaders::kShadowVertex, std::string(kVersion) + shaders::kShadowFragment, &err) ||
        !billboard_.Build("billboard", std::string(kVersion) + shaders::kBillboardVertex,
                          std::string(kVersion) + shaders::kFogGradient + shaders::kBillboardFragment, &err)) {
        if (error) *error = err;
        // Shutdown would return at once here, as ready_ is still false, so the programs already
        // built are dropped by hand.
        for (auto& v : variants_) v.reset();
        shadow_.Destroy();
        billboard_.Destroy();
        return false;
    }
    glGenBuffers(1, &instanceVbo_);

    glGenFramebuffers(1, &shadowFbo_);
    // The framebuffer must exist first, because this call attaches the new texture to it. The size
    // is provisional: DrawCameras fits it to the picture.
    EnsureShadowMap(std::min(1024, maxShadowSize_));
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "the shadow map framebuffer is incomplete";
        // Set so that Shutdown does not return at its first check and frees what was made so far.
        ready_ = true;
        Shutdown();
        return false;
    }

    glGenVertexArrays(1, &bbVao_);
    glGenBuffers(1, &bbVbo_);
    glBindVertexArray(bbVao_);
    glBindBuffer(GL_ARRAY_BUFFER, bbVbo_);
    // 9 floats make 36 bytes a vertex, with the colour at byte 12 and the corner at byte 28.
    const GLsizei stride = kBillboardFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(7 * sizeof(float)));
    glBindVertexArray(0);
    ready_ = true;
    if (GLenum e = glGetError(); e != GL_NO_ERROR) Log::Warn("GL error {:#x} while setting up the renderer", e);
    if (error) error->clear();
    return true;
}

void GlRenderer::Shutdown() {
    if (!ready_) return;
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    meshes_.clear();
    if (bbVao_) glDeleteVertexArrays(1, &bbVao_);
    if (bbVbo_) glDeleteBuffers(1, &bbVbo_);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    bbVao_ = bbVbo_ = instanceVbo_ = shadowFbo_ = shadowTex_ = 0;
    instanceCapacity_ = 0;
    shadowSize_ = 0;
    // A capacity kept from the old buffer would make DrawBillboards skip allocating storage for a
    // new one after another Init.
    bbCapacity_ = 0;
    target_.Destroy();
    for (auto& v : variants_) v.reset();
    shadow_.Destroy();
    billboard_.Destroy();
    ready_ = false;
}

// Returns the GPU copy of a mesh, made on first use and found again by id. Data changed under the
// same id is not noticed while that copy lives. Needs a normal for each position. Each call stamps
// the current frame, which keeps PurgeUnused away.
GlRenderer::GpuMesh& GlRenderer::Upload(const MeshData& m) {
    auto it = meshes_.find(m.id);
    if (it != meshes_.end()) {
        it->second.lastFrame = stats_.frames;
        return it->second;
    }
    GpuMesh g;
    std::vector<float> v;
    v.reserve(m.positions.size() * 6);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        v.insert(v.end(), {m.positions[i].x, m.positions[i].y, m.positions[i].z});
        v.insert(v.end(), {m.normals[i].x, m.normals[i].y, m.normals[i].z});
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    // Bound before the index buffer, because the vertex array records that binding and DrawRun
    // relies on it.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
    // The per-instance attributes; DrawRun points them at each run's part of the buffer.
    for (GLuint a = 2; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        // Advances once per instance instead of once per vertex. Attributes 2 to 5 hold the model
        // matrix's columns, 6 the colour and 7 the emissive value.
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    g.count = static_cast<GLsizei>(m.indices.size());
    g.lastFrame = stats_.frames;
    return meshes_.emplace(m.id, g).first->second;
}

void GlRenderer::PurgeUnused() {
    // Inline meshes of destroyed objects leave their buffers behind; drop the ones no
    // draw has asked for in a while (built-in primitives are used every frame).
    if (stats_.frames % 120 != 0) return;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // With a check every 120 frames, a mesh last drawn in frame 100 survives frame 360 (260
        // frames idle) and goes in frame 480 (380 idle).
        if (stats_.frames - it->second.lastFrame > kPurgeAfterFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

// Builds the light's view-projection for one camera: bound the shadowed slice with a sphere, snap
// its centre to the texel grid, then look along the light from behind it. DrawShadows and the lit
// shaders must use the same result.
Mat4 GlRenderer::FitShadow(const Camera& cam, const Light& light, int mapSize) {
    // Bound the slice of the view frustum that receives shadows with a sphere: its size
    // does not change as the camera turns, so the map's texels stay the same size.
    float n = std::max(cam.nearClipPlane, 0.01f);
    // The upper bound is raised to at least the lower one, as std::clamp requires. Near 0.3, far
    // 1000 and a shadow distance of 60 give 60.
    float f = std::clamp(light.shadowDistance, n + 0.1f, std::max(cam.farClipPlane, n + 0.1f));
    Vec3 corners[8];
    int k = 0;
    for (float d : {n, f})
        for (float x : {0.f, 1.f})
            for (float y : {0.f, 1.f}) corners[k++] = cam.ViewportToWorldPoint({x, y, d});
    Vec3 center(0);
    for (const Vec3& c : corners) center += c / 8.f;
    float radius = 0;
    for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - center));
    // Rounding up hides tiny float differences between frames, which would change the texel size:
    // 41.3 and 41.2999 both give 42.
    radius = std::ceil(radius);

    Vec3 dir = light.direction();
    // Within about 8 degrees of vertical the light runs nearly along +Y, which then cannot serve
    // as the up direction, so +Z takes over.
    Quat rot = math::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0));
    // Snap the centre to whole texels in light space: a moving camera then does not make
    // shadow edges crawl.
    float texel = 2 * radius / static_cast<float>(mapSize);
    Vec3 ls = glm::inverse(rot) * center;
    // With radius 42 and a 1024 map a texel is 0.082 wide, so x = 10 snaps to 121 texels, about
    // 9.926.
    ls.x = std::floor(ls.x / texel) * texel;
    ls.y = std::floor(ls.y / texel) * texel;
    center = rot * ls;
    // Casters up to a few radii toward the sun still land in the map.
    const float back = radius * 4;
    // The eye sits 4 radii behind the centre, so the sphere lies between 3 and 5 radii ahead, and
    // the far plane below is at 5.
    Mat4 world = glm::translate(Mat4(1), center - dir * back) * glm::mat4_cast(rot);
    Mat4 view = kFlipZ * glm::inverse(world);
    Mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.f, back + radius);
    return proj * view;
}

float GlRenderer::ShadowTexelWorldSize(const Mat4& lightViewProj, int mapSize) {
    // The light's projection is orthographic over a rigid view: its first row has length
    // 1 / half-width of the map in metres.
    Vec3 row(lightViewProj[0][0], lightViewProj[1][0], lightViewProj[2][0]);
    // The inverse of the half-width: for radius 42 and a 1024 map the result is 2 * 42 / 1024 =
    // 0.082, the texel of FitShadow. An all-zero row gives 0.
    float inv = glm::length(row);
    return inv > 0 ? 2.f / (inv * static_cast<float>(std::max(mapSize, 1))) : 0.f;
}

bool GlRenderer::IsSoftwareRenderer(const char* name) {
    // glGetString can return null, which counts as a hardware driver here.
    if (!name) return false;
    std::string n(name);
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    for (const char* soft : {"llvmpipe", "softpipe", "swiftshader", "software"})
        if (n.find(soft) != std::string::npos) return true;
    return false;
}

void GlRenderer::SetRenderScale(float scale) { scale_ = std::clamp(scale, 0.25f, 1.f); }

void GlRenderer::SetSamples(int samples) {
    // One sample is the same as no multisampling, so anything below 2 is stored as 0.
    samples_ = samples < 2 ? 0 : samples;
    // Until Init has read the driver's limit, the request is kept as it is; Init then calls this
    // again to clip it.
    if (ready_ || maxSamples_ > 0) samples_ = std::min(samples_, maxSamples_ < 2 ? 0 : maxSamples_);
}

int GlRenderer::ShadowMapSizeFor(int w, int h, int maxSize) {
    // About one shadow texel to a pixel and a third of the picture's longer side: the map
    // covers only the shadowed slice of the view, so that keeps edges as sharp as the
    // pixels they fall on.
    const float want = 0.75f * static_cast<float>(std::max(w, h));
    // Doubles from 512 until it is large enough: 1080 x 1920 wants 1440 and gets 2048, or 1024 if
    // that is the maximum.
    int size = 512;
    while (size < maxSize && static_cast<float>(size) < want) size *= 2;
    return std::min(size, std::max(maxSize, 1));
}

Vec3 GlRenderer::FlatColor(const Color& base, float emissive, const Vec3& lightDir, const Vec3& lightColor,
                           const Vec3& ambient) {
    // The lit shader's sum for the normal (0, 1, 0), out of shadow.
    const Vec3 b(base.r, base.g, base.b);
    // For an upward normal the dot product with the direction to the light is just -y: light
    // straight down gives 1 and the full light colour, level light gives 0 and the ambient alone.
    const float direct = std::max(-lightDir.y, 0.f);
    const Vec3 lit = b * glm::mix(ambient, lightColor, direct);
    // At emissive 1 the base colour comes out unlit; at 0 the lit colour is unchanged.
    return glm::mix(lit, b, std::clamp(emissive, 0.f, 1.f));
}

bool GlRenderer::BuildVariants(std::string* error) {
    for (int bits = 0; bits < kVariants; ++bits) {
        // The slot stays null, and UseVariant follows the pointer unchecked, so no item may ask
        // for both bits. DrawMeshes sees to that.
        if ((bits & kFlat) && (bits & kShadows)) continue;  // a flat colour takes no shadow
        std::string defines = std::string(kVersion) + "#define SHADOWS " + ((bits & kShadows) ? "1" : "0") +
                              "\n#define FOG " + ((bits & kFog) ? "1" : "0") + "\n";
        auto v = std::make_unique<Variant>();
        std::string name = "lit" + std::to_string(bits);
        const char* body = (bits & kFlat) ? shaders::kFlatFragment : shaders::kLitFragment;
        // The defines come before both sources, so the vertex and fragment stages agree on shadows
        // and fog.
        if (!v->program.Build(name.c_str(), defines + shaders::kLitVertex, defines + shaders::kFogGradient + body, error))
            return false;
        variants_[static_cast<size_t>(bits)] = std::move(v);
    }
    return true;
}

void GlRenderer::EnsureShadowMap(int size) {
    // Called for each world frame, so an unchanged size must cost nothing.
    if (size == shadowSize_ && shadowTex_) return;
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    // A depth texture compared in hardware (sampler2DShadow, linear = 2x2 PCF).
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // A GPU filters the comparison over 2 x 2 texels for free; a software driver makes
    // four lookups of it, for edges about a pixel softer (a texel is about a pixel).
    const GLint filter = software_ ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup passes, meaning lit, when the point is no farther from the light than the depth
    // stored in the map.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    // A new texture has to be attached again, since the framebuffer still refers to the old one.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    GLenum none = GL_NONE;
    // The framebuffer has no colour image, and GL 3.3 calls it incomplete unless drawing and
    // reading colour are both turned off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowSize_ = size;
}

// Fills the shadow map from the light's point of view. It leaves its own framebuffer and viewport
// bound and face culling off, so DrawCameras must set these again before it draws the picture.
void GlRenderer::DrawShadows(const DrawList& list, const Mat4& lightViewProj) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    // With the depth test off GL writes no depth at all: the map would stay empty.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);  // thin parts (planes, fins) cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, more on steep slopes, so that lit surfaces do not
    // shadow themselves in stripes.
    glPolygonOffset(2.0f, 4.0f);
    shadow_.Use();
    shadow_.Set("uLightViewProj", lightViewProj);
    // The light's box: a caster outside it lands nowhere in the map.
    const Frustum box = Frustum::FromMatrix(lightViewProj);
    // One program serves all casters, so the variant is 0, or -1 for those outside the light's
    // box.
    variantOf_.assign(list.shadowCasters.size(), 0);
    for (size_t i = 0; i < list.shadowCasters.size(); ++i) {
        const DrawItem& it = list.shadowCasters[i];
        if (!box.IntersectsSphere(Vec3(it.model[3]), it.radius)) {
            variantOf_[i] = -1;
            ++stats_.shadowCastersCulled;
        }
    }
    BatchInstances(list.shadowCasters, variantOf_, false, batches_);
    // Sized by the batch order and not by the caster list, because slot k holds the item that
    // order[k] names.
    instances_.resize(batches_.order.size());
    for (size_t k = 0; k < batches_.order.size(); ++k) FillInstance(list.shadowCasters[batches_.order[k]], 0, false, instances_[k]);
    UploadInstances();
    for (const InstanceRun& run : batches_.runs) DrawRun(run);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Makes a lit program current and brings its uniforms up to date. Uniforms stay with their
// program, so each variant needs the camera's values once per camera, however many runs use it.
// The stamp tells whether that has happened.
GlRenderer::Variant& GlRenderer::UseVariant(int bits) {
    Variant& v = *variants_[static_cast<size_t>(bits)];
    if (activeVariant_ != bits) {
        // Must come before the uniforms below are set, because GL writes them to the program in
        // use.
        v.program.Use();
        activeVariant_ = bits;
    }
    if (v.cameraStamp != cameraStamp_) {
        v.cameraStamp = cameraStamp_;
        const CameraValues& c = camValues_;
        GlProgram& p = v.program;
        p.Set("uViewProj", c.viewProj);
        p.Set("uLightViewProj", c.lightViewProj);
        p.Set("uLightDir", c.lightDir);
        p.Set("uLightColor", c.lightColor);
        p.Set("uAmbient", c.ambient);
        p.Set("uShadowStrength", c.shadowStrength);
        p.Set("uShadowNormalOffset", c.normalOffset);
        // The sampler reads texture unit 0, where DrawCameras binds the map.
        p.Set("uShadowMap", 0);
        UploadGlobals(p);
        p.Set("uFogOn", (bits & kFog) ? 1.f : 0.f);
    }
    return v;
}

// Draws one list in as few instanced calls as its variants, meshes and mirroring allow. Blending
// and depth writes are the caller's to set; the transparent flag governs the batch order and
// whether alpha is kept.
void GlRenderer::DrawMeshes(const std::vector<DrawItem>& items, bool transparent) {
    const bool fogOn = RenderSettings::FogEnabled();
    auto bitsOf = [&](const DrawItem& it) {
        // Fog needs the camera, the global setting and the item to agree.
        int bits = fogThisCamera_ && fogOn && it.fog ? kFog : 0;
        if (it.flat) bits |= kFlat;
        else if (shadowsThisCamera_ && it.receiveShadows) bits |= kShadows;
        return bits;
    };
    variantOf_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) variantOf_[i] = bitsOf(items[i]);
    // Opaque order is free (the depth test sorts it out); blending needs far to near.
    BatchInstances(items, variantOf_, transparent, batches_);
    instances_.resize(batches_.order.size());
    for (size_t k = 0; k < batches_.order.size(); ++k) {
        const uint32_t i = batches_.order[k];
        FillInstance(items[i], variantOf_[i], transparent, instances_[k]);
    }
    UploadInstances();
    // Front faces run clockwise on screen (see Mesh.h); mirrored objects flip that.
    bool mirroredState = false;
    // GL's state and mirroredState have to start out equal, or the first run could be drawn with
    // the wrong winding.
    glFrontFace(GL_CW);
    for (const InstanceRun& run : batches_.runs) {
        UseVariant(run.variant);
        if (run.mirrored != mirroredState) {
            mirroredState = run.mirrored;
            glFrontFace(mirroredState ? GL_CCW : GL_CW);
        }
        DrawRun(run);
    }
    // The last run may have been mirrored, so the usual winding is put back.
    glFrontFace(GL_CW);
}

void GlRenderer::FillInstance(const DrawItem& it, int bits, bool transparent, InstanceData& out) const {
    // glm stores columns one after another, which is how attributes 2 to 5 read them.
    std::memcpy(out.model, &it.model[0][0], sizeof(out.model));
    if (bits & kFlat) {
        // A flat item is lit here once, with the light values of the current camera, so camValues_
        // must be filled first.
        const Vec3 c = FlatColor(it.color, it.emissive, camValues_.lightDir, camValues_.lightColor, camValues_.ambient);
        out.color[0] = c.r;
        out.color[1] = c.g;
        out.color[2] = c.b;
    } else {
        out.color[0] = it.color.r;
        out.color[1] = it.color.g;
        out.color[2] = it.color.b;
    }
    // An opaque item writes alpha 1 whatever its colour says.
    out.color[3] = transparent ? it.color.a : 1.f;
    out.emissive = it.emissive;
}

void GlRenderer::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t bytes = instances_.size() * sizeof(InstanceData);
    if (bytes == 0) return;
    // A fresh store each time: draws still queued from the last upload keep theirs.
    instanceCapacity_ = std::max(bytes, instanceCapacity_);
    // The full capacity is allocated even when fewer bytes follow. It only grows until Shutdown,
    // so the store keeps one size once the largest batch has been seen.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

// GL 3.3 has no draw call that starts at a later instance, so the attribute pointers are moved
// instead: a run whose first is 10 begins 10 * sizeof(InstanceData) bytes into the buffer.
void GlRenderer::DrawRun(const InstanceRun& run) {
    // Comes before the binds below, because the first upload of a mesh changes both the vertex
    // array and the array buffer.
    GpuMesh& g = Upload(*run.mesh);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    constexpr GLsizei kStride = sizeof(InstanceData);
    auto at = [&](size_t offset) { return reinterpret_cast<const void*>(run.first * sizeof(InstanceData) + offset); };
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, kStride, at(offsetof(InstanceData, model) + c * 4 * sizeof(float)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, kStride, at(offsetof(InstanceData, color)));
    glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, kStride, at(offsetof(InstanceData, emissive)));
    glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(run.count));
    ++stats_.drawCalls;
}

void GlRenderer::UploadGlobals(GlProgram& program) {
    // A program that does not declare a name gets location -1, which GL ignores.
    for (const ShaderGlobals::Entry& e : ShaderGlobals::All()) {
        GLint loc = program.Loc(e.name.c_str());
        if (loc < 0) continue;
        // A float global travels in the x of its four-component value.
        if (e.kind == ShaderGlobals::Kind::Float) glUniform1f(loc, e.value.x);
        else glUniform4fv(loc, 1, &e.value.x);
    }
}

void GlRenderer::DrawBillboards(const Camera& cam, const std::vector<BillboardBatch>& batches) {
    if (batches.empty()) return;
    const Transform* t = cam.transform();
    // The quads share the camera's own axes, so they lie parallel to the screen instead of each
    // turning toward the camera's position.
    Vec3 right = t->right(), up = t->up();
    billboard_.Use();
    billboard_.Set("uViewProj", cam.viewProjectionMatrix());
    UploadGlobals(billboard_);
    billboard_.Set("uFogOn", fogThisCamera_ && RenderSettings::FogEnabled() ? 1.f : 0.f);
    glBindVertexArray(bbVao_);
    glBindBuffer(GL_ARRAY_BUFFER, bbVbo_);
    glEnable(GL_BLEND);
    // Depth is still tested, so solid objects hide particles, but particles write none and cannot
    // cut holes in each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Two triangles per quad. Corners lie half a unit from the centre, so a quad of size 2 at x =
    // 10 spans 9 to 11 along the camera's right axis when that is world X.
    static const Vec2 kCorners[6] = {{-.5f, -.5f}, {.5f, -.5f}, {.5f, .5f}, {-.5f, -.5f}, {.5f, .5f}, {-.5f, .5f}};
    for (int pass = 0; pass < 2; ++pass) {  // alpha first, then the glow on top
        for (const BillboardBatch& b : batches) {
            if (b.additive != (pass == 1)) continue;
            // Each batch is built and drawn before the next one reuses the scratch vector and the
            // buffer.
            bbScratch_.clear();
            for (const Billboard& q : b.items) {
                if (q.color.a <= 0 || q.size <= 0) continue;
                for (const Vec2& c : kCorners) {
                    Vec3 p = q.position + (right * c.x + up * c.y) * q.size;
                    bbScratch_.insert(bbScratch_.end(), {p.x, p.y, p.z, q.color.r, q.color.g, q.color.b, q.color.a, c.x, c.y});
                }
            }
            if (bbScratch_.empty()) continue;
            size_t bytes = bbScratch_.size() * sizeof(float);
            if (bytes > bbCapacity_) {
                // At least doubles, to keep reallocations rare: from 1000 bytes, a need of 1200
                // gives 2000 and a need of 3000 gives 3000.
                bbCapacity_ = std::max(bytes, bbCapacity_ * 2);
                glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bbCapacity_), nullptr, GL_STREAM_DRAW);
            }
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), bbScratch_.data());
            billboard_.Set("uAdditive", b.additive ? 1 : 0);
            // Adds the shader's colour to the picture without weighting it by alpha, so the order
            // within this pass does not change the sum.
            if (b.additive) glBlendFunc(GL_ONE, GL_ONE);
            else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Two quads make 108 floats, which are 12 vertices; the statistics below divide by 54
            // to get the 2 quads.
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(bbScratch_.size() / kBillboardFloats));
            stats_.billboards += static_cast<int>(bbScratch_.size() / (kBillboardFloats * 6));
            ++stats_.drawCalls;
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlRenderer::Render(Scene& scene, int widthPx, int heightPx) {
    // Counted here and not in RenderOverUi, so both passes of a window frame stamp their meshes
    // with the same number.
    ++stats_.frames;
    // Only the world pass resets the figures; models drawn over the interface afterwards add to
    // them.
    stats_.cameras = stats_.opaque = stats_.transparent = stats_.shadowCasters = stats_.billboards = stats_.drawCalls = 0;
    stats_.shadowCastersCulled = 0;
    stats_.renderScale = scale_;
    DrawCameras(scene, widthPx, heightPx, false);
    PurgeUnused();
}

void GlRenderer::RenderOverUi(Scene& scene, int widthPx, int heightPx) { DrawCameras(scene, widthPx, heightPx, true); }

void GlRenderer::DrawCameras(Scene& scene, int widthPx, int heightPx, bool overUi) {
    if (!ready_) return;
    auto cams = Camera::allCameras(&scene);
    // Removing in place keeps the drawing order that allCameras worked out.
    std::erase_if(cams, [overUi](const Camera* c) { return c->drawOverUi != overUi; });
    // Returns before any GL call, so the painted interface stays as it is.
    if (overUi && cams.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, widthPx, heightPx);
    if (cams.empty()) {
        // Nothing looks at the world: show a plain frame rather than last frame's garbage.
        glClearColor(0.05f, 0.05f, 0.07f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // The picture's own size: the window's at scale 1, else smaller and stretched after.
    int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(widthPx) * scale_)));
    int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(heightPx) * scale_)));
    // Models drawn over the interface sit among its full-size widgets: never scaled.
    bool offscreen = !overUi && (samples_ > 0 || w != widthPx || h != heightPx);
    if (!offscreen) {
        w = widthPx;
        h = heightPx;
    }
    // If the target cannot be made, the frame goes straight to the window at full size.
    if (offscreen && !target_.Ensure(w, h, samples_)) {
        offscreen = false;
        w = widthPx;
        h = heightPx;
    }
    if (!overUi) {
        // The world's picture sets the figures and the map size; models over the
        // interface use the map as it is.
        stats_.pictureWidth = w;
        stats_.pictureHeight = h;
        // Settled before the camera loop, because FitShadow snaps to texels of this size.
        EnsureShadowMap(ShadowMapSizeFor(w, h, maxShadowSize_));
        stats_.shadowMapSize = shadowSize_;
    }
    // Run for each camera, since DrawShadows leaves the shadow framebuffer and its viewport bound.
    auto bindPicture = [&] {
        if (offscreen) target_.Bind();
        else glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
    };

    RenderWorld& world = scene.GetSystem<RenderWorld>();
    Light* light = world.MainLight();
    for (Camera* cam : cams) {
        DrawListBuilder::Build(world, *cam, list_);
        ++stats_.cameras;
        stats_.opaque += static_cast<int>(list_.opaque.size());
        stats_.transparent += static_cast<int>(list_.transparent.size());
        stats_.shadowCasters += static_cast<int>(list_.shadowCasters.size());

        Mat4 lightViewProj(1);
        // A view in screen pixels shows models inside screens: no ground to shade, no fog.
        shadowsThisCamera_ = !cam->screenPixels && light && light->shadows && !list_.shadowCasters.empty();
        fogThisCamera_ = !cam->screenPixels;
        if (shadowsThisCamera_) {
            lightViewProj = FitShadow(*cam, *light, shadowSize_);
            DrawShadows(list_, lightViewProj);
        }

        bindPicture();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // glClear leaves the depth buffer alone while depth writes are off, so this must come
        // before the clears below.
        glDepthMask(GL_TRUE);
        if (cam->clearColor) {
            const Color& bg = cam->backgroundColor;
            glClearColor(bg.r, bg.g, bg.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }

        CameraValues& c = camValues_;
        // Starts from the defaults, so a scene without a light does not inherit values from the
        // camera before.
        c = CameraValues{};
        c.viewProj = cam->viewProjectionMatrix();
        c.lightViewProj = lightViewProj;
        if (light) {
            c.lightColor = Vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
            c.ambient = Vec3(light->ambientColor.r, light->ambientColor.g, light->ambientColor.b);
            c.lightDir = light->direction();
            c.shadowStrength = std::clamp(light->shadowStrength, 0.f, 1.f);
        }
        // One and a half texels in world units, about 0.12 for radius 42 and a 1024 map, so the
        // offset follows the map's resolution.
        c.normalOffset = shadowsThisCamera_ ? 1.5f * ShadowTexelWorldSize(lightViewProj, shadowSize_) : 0.f;
        // Tells UseVariant that the uniforms of all variants are out of date.
        ++cameraStamp_;
        // The shadow pass may have put its own program in use, so the next variant has to bind
        // again.
        activeVariant_ = -1;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadowTex_);

        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        // Drawn first, so its depths can hide the transparent meshes and particles behind it.
        DrawMeshes(list_.opaque, false);
        if (!list_.transparent.empty()) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // A transparent surface that wrote depth would hide things drawn after it that should
            // show through.
            glDepthMask(GL_FALSE);
            DrawMeshes(list_.transparent, true);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }
        DrawBillboards(*cam, list_.billboards);
        activeVariant_ = -1;  // the billboards changed the program
    }
    // Leaves no vertex array, program, culling or depth test behind for whatever draws next.
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // Comes once, after all cameras, because they share the one picture. The viewport is then set
    // back to the window's size.
    if (offscreen) target_.Present(widthPx, heightPx);
    glViewport(0, 0, widthPx, heightPx);
}

}  // namespace engine
