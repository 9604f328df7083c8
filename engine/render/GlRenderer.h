#pragma once
// The OpenGL 3.3 core renderer (through libepoxy). One frame, per camera in depth order:
//   1. shadow pass: the sun's depth map over the part of the view within its
//      shadow distance, fitted to a sphere so it does not swim as the camera turns; only
//      the casters inside the light's box are drawn, and the map's size follows the
//      picture's (a small picture needs no fine shadow texels);
//   2. opaque meshes, lit and flat-shaded, with soft shadows and the fog gradient;
//   3. transparent meshes, far to near, blended, no depth writes;
//   4. particle billboards (alpha, then additive).
// Each mesh draws with the shader variant for what it needs (shadows, fog, or one flat
// colour), so no fragment pays for a branch it does not take.
//
// The 3D picture goes straight into the window, or, at a render scale below 1 or with
// multisampling, into a SceneTarget that is then stretched over the window.
// Needs a current GL 3.3 context for Init, Render and Shutdown.
#include "engine/render/DrawList.h"
#include "engine/render/GlProgram.h"
#include "engine/render/InstanceBatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneTarget.h"

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Light;

class GlRenderer : public Renderer {
public:
    // `maxShadowMapSize`: the largest shadow map, used for large pictures.
    explicit GlRenderer(int maxShadowMapSize = 2048) : maxShadowSize_(maxShadowMapSize) {}
    ~GlRenderer() override;
    bool Init(std::string* error) override;
    void Render(Scene& scene, int widthPx, int heightPx) override;
    void RenderOverUi(Scene& scene, int widthPx, int heightPx) override;
    void Shutdown() override;

    // 3D picture size as a fraction of the window's per side, (0, 1].
    void SetRenderScale(float scale);
    float renderScale() const { return scale_; }
    // Samples per pixel of the 3D picture (0 or 1: none); clamped to what the driver has.
    void SetSamples(int samples);
    int samples() const { return samples_; }
    // True on a driver that rasterises on the CPU (after Init).
    bool softwareGl() const { return software_; }
    static bool IsSoftwareRenderer(const char* glRendererString);

    // The light-space matrix fitted for a camera (exposed for tests of the fitting).
    static Mat4 FitShadow(const Camera& cam, const Light& light, int mapSize);
    // Metres one texel of that map covers.
    static float ShadowTexelWorldSize(const Mat4& lightViewProj, int mapSize);
    // The shadow map's side for a picture of w x h pixels: a power of two near its
    // longer side, within [512, maxSize].
    static int ShadowMapSizeFor(int w, int h, int maxSize);
    // The colour the flat variant draws: the light a face turned to the sky gets.
    static Vec3 FlatColor(const Color& base, float emissive, const Vec3& lightDir, const Vec3& lightColor,
                          const Vec3& ambient);

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
        uint64_t lastFrame = 0;
    };
    // One build of the lit program.
    struct Variant {
        GlProgram program;
        uint64_t cameraStamp = 0;  // the camera its per-camera values were set for
    };
    enum VariantBits { kShadows = 1, kFog = 2, kFlat = 4, kVariants = 8 };
    struct CameraValues {
        Mat4 viewProj{1}, lightViewProj{1};
        Vec3 lightDir{0, -1, 0}, lightColor{0}, ambient{0.6f};
        float shadowStrength = 0, normalOffset = 0;
    };
    GpuMesh& Upload(const MeshData& m);
    bool BuildVariants(std::string* error);
    void EnsureShadowMap(int size);
    void DrawShadows(const DrawList& list, const Mat4& lightViewProj);
    void DrawMeshes(const std::vector<DrawItem>& items, bool transparent);
    // Puts instances_ in the instance buffer, then the run's copies of its mesh in one call
    // (the variant's program, if any, already in use).
    void UploadInstances();
    void DrawRun(const InstanceRun& run);
    void FillInstance(const DrawItem& it, int bits, bool transparent, InstanceData& out) const;
    Variant& UseVariant(int bits);
    void DrawBillboards(const Camera& cam, const std::vector<BillboardBatch>& batches);
    void PurgeUnused();
    // Hands every global shader value to `program` (which must be in use).
    static void UploadGlobals(GlProgram& program);
    // One pass over the cameras that draw before the interface, or over it.
    void DrawCameras(Scene& scene, int widthPx, int heightPx, bool overUi);

    int maxShadowSize_;
    int shadowSize_ = 0;
    bool ready_ = false;
    bool software_ = false;
    float scale_ = 1;
    int samples_ = 0;
    int maxSamples_ = 0;
    std::array<std::unique_ptr<Variant>, kVariants> variants_;
    GlProgram shadow_, billboard_;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    GLuint bbVao_ = 0, bbVbo_ = 0;
    size_t bbCapacity_ = 0;
    std::vector<float> bbScratch_;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    DrawList list_;
    SceneTarget target_;
    GLuint instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;  // bytes
    std::vector<InstanceData> instances_;
    std::vector<int> variantOf_;
    InstanceBatches batches_;
    bool shadowsThisCamera_ = false;
    bool fogThisCamera_ = true;
    CameraValues camValues_;
    uint64_t cameraStamp_ = 0;
    int activeVariant_ = -1;
};

}  // namespace engine
