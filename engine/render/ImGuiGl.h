#pragma once
// Draws ImGui's draw lists with GL 3.3 core, and owns the font atlas texture.
//
// The atlas is kept as one byte per texel (coverage only) and read through a swizzle as
// white with that alpha: a quarter of the memory of a colour atlas, and the CPU copy is
// dropped as soon as it is on the GPU. Other textures a draw command names (UI sprites)
// are ordinary GL texture names.
// Needs a current GL context for everything.
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

struct ImDrawData;
struct ImFontAtlas;

namespace engine {

class ImGuiGl {
public:
    ImGuiGl() = default;
    ~ImGuiGl() = default;  // GL objects go in Shutdown, with the context current
    ImGuiGl(const ImGuiGl&) = delete;
    ImGuiGl& operator=(const ImGuiGl&) = delete;

    bool Init();
    void Shutdown();
    // Uploads the (built) atlas, names the texture in it and frees the atlas's pixels.
    void UploadFonts(ImFontAtlas& atlas);
    void DestroyFonts(ImFontAtlas* atlas);
    // Draws into the bound framebuffer of `fbWidth` x `fbHeight` pixels.
    void Render(const ImDrawData& data, int fbWidth, int fbHeight);

private:
    GlProgram program_, solid_;  // textured, and plain colour for ImGuiLayer::SolidTexture
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0, fontTex_ = 0;
    GLint uProj_ = -1, uTex_ = -1;
};

}  // namespace engine
