#pragma once
// The OpenGL 3.3 core renderer (through libepoxy). One frame, per camera in depth order:
//   1. shadow pass: the sun's depth map over the part of the view within its
//      shadow distance, fitted to a sphere so it does not swim as the camera turns;
//   2. opaque meshes, lit and flat-shaded, with 3 x 3 PCF shadows and the fog gradient;
//   3. transparent meshes, far to near, blended, no depth writes;
//   4. particle billboards (alpha, then additive).
// Needs a current GL 3.3 context for Init, Render and Shutdown.
#include "engine/render/DrawList.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Light;

class GlRenderer : public Renderer {
public:
    explicit GlRenderer(int shadowMapSize = 2048) : shadowSize_(shadowMapSize) {}
    ~GlRenderer() override;
    bool Init(std::string* error) override;
    void Render(Scene& scene, int widthPx, int heightPx) override;
    void RenderOverUi(Scene& scene, int widthPx, int heightPx) override;
    void Shutdown() override;

    // The light-space matrix fitted for a camera (exposed for tests of the fitting).
    static Mat4 FitShadow(const Camera& cam, const Light& light, int mapSize);
    // Metres one texel of that map covers.
    static float ShadowTexelWorldSize(const Mat4& lightViewProj, int mapSize);

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
        uint64_t lastFrame = 0;
    };
    GpuMesh& Upload(const MeshData& m);
    void DrawShadows(const DrawList& list, const Mat4& lightViewProj);
    void DrawMeshes(const std::vector<DrawItem>& items, bool transparent);
    void DrawBillboards(const Camera& cam, const std::vector<BillboardBatch>& batches);
    void PurgeUnused();
    // Hands every global shader value to `program` (which must be in use).
    static void UploadGlobals(GlProgram& program);
    // One pass over the cameras that draw before the interface, or over it.
    void DrawCameras(Scene& scene, int widthPx, int heightPx, bool overUi);

    int shadowSize_;
    bool ready_ = false;
    GlProgram lit_, shadow_, billboard_;
    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    GLuint bbVao_ = 0, bbVbo_ = 0;
    size_t bbCapacity_ = 0;
    std::vector<float> bbScratch_;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    DrawList list_;
    // Uniform locations used once per draw (the rest go through GlProgram::Set).
    GLint uModel_ = -1, uNormalMatrix_ = -1, uColor_ = -1, uEmissive_ = -1, uShadowsOn_ = -1, uFogOn_ = -1;
    GLint uShadowModel_ = -1;
    bool shadowsThisCamera_ = false;
    bool fogThisCamera_ = true;
};

}  // namespace engine
