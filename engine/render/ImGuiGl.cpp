/*
 * Turns ImGui's draw data into indexed GL draws, using one vertex array whose two buffers are
 * refilled for each draw list. Init comes first, then UploadFonts, which stores the atlas's
 * texture name in the atlas so that draw commands carry it back to Render. Render picks one of two
 * programs by that name: textured, or plain vertex colour. Shutdown releases the font texture
 * along with everything Init made.
 */
#include "engine/render/ImGuiGl.h"

#include "engine/render/ImGuiLayer.h"
#include "engine/scene/Log.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {
namespace {
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";
// The atlas samples as white with coverage in alpha, so the product is the vertex colour faded by
// coverage; a coloured sprite is tinted instead.
constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTex, vUv); }
)";
// Pairs with the same vertex shader, so `vUv` is declared here though the colour does not depend
// on it.
constexpr const char* kSolidFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

bool ImGuiGl::Init() {
    std::string err;
    if (!program_.Build("interface", kVertex, kFragment, &err) || !solid_.Build("interface_solid", kVertex, kSolidFragment, &err)) {
        Log::Error("interface shader: {}", err);
        return false;
    }
    uProj_ = program_.Loc("uProj");
    uTex_ = program_.Loc("uTex");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records this binding, which is why Render binds only the vertex buffer
    // again before filling both.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    const GLsizei stride = sizeof(ImDrawVert);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Normalised: the four colour bytes reach the shader as 0 to 1, so 255 becomes 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    return true;
}

void ImGuiGl::Shutdown() {
    DestroyFonts(nullptr);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    program_.Destroy();
    solid_.Destroy();
    vao_ = vbo_ = ebo_ = 0;
}

void ImGuiGl::UploadFonts(ImFontAtlas& atlas) {
    // A rebuild replaces the earlier texture, which would otherwise leak when `fontTex_` is
    // overwritten.
    DestroyFonts(&atlas);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &w, &h);
    glGenTextures(1, &fontTex_);
    glBindTexture(GL_TEXTURE_2D, fontTex_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage in red, read as white with that alpha.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    // Rows are tightly packed, one byte per texel. At GL's default alignment of 4, a width that is
    // not a multiple of four would be read skewed; the default is put back after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(fontTex_)));
    // The glyph tables stay; the pixels live on the GPU from now on.
    atlas.ClearTexData();
}

// Zeroing the name makes a repeated call harmless. With a null atlas, as from Shutdown, only the
// GL texture goes.
void ImGuiGl::DestroyFonts(ImFontAtlas* atlas) {
    if (fontTex_) glDeleteTextures(1, &fontTex_);
    fontTex_ = 0;
    if (atlas) atlas->SetTexID(nullptr);
}

void ImGuiGl::Render(const ImDrawData& data, int fbW, int fbH) {
    if (fbW <= 0 || fbH <= 0 || data.CmdListsCount == 0 || !program_.id()) return;
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that coverage accumulates in the target: 0.5 drawn over 0.5
    // gives 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, fbW, fbH);
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Column-major orthographic matrix with y flipped. For an 800x600 display at the origin, (0,
    // 0) maps to (-1, 1), the top left, and (800, 600) to (1, -1).
    const float proj[16] = {2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r), (t + b) / (b - t), 0, 1};
    // Uniforms belong to a program, so both get the matrix. The textured one is bound last to
    // match `solidInUse` starting false.
    solid_.Use();
    glUniformMatrix4fv(solid_.Loc("uProj"), 1, GL_FALSE, proj);
    program_.Use();
    glUniformMatrix4fv(uProj_, 1, GL_FALSE, proj);
    glUniform1i(uTex_, 0);
    const ImTextureID solidTex = ImGuiLayer::SolidTexture();
    bool solidInUse = false;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const ImVec2 scale = data.FramebufferScale;
    constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)), list->IdxBuffer.Data,
                     GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // The reset value is a marker rather than a function, so it must never be called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            const float x0 = (cmd.ClipRect.x - l) * scale.x, y0 = (cmd.ClipRect.y - t) * scale.y;
            const float x1 = (cmd.ClipRect.z - l) * scale.x, y1 = (cmd.ClipRect.w - t) * scale.y;
            // An empty clip rectangle shows nothing, and glScissor rejects negative sizes.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL counts scissor rows from the bottom: with `fbH` 600, a clip from y 100 to 150
            // starts at row 450 and is 50 high.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(fbH) - y1), static_cast<GLsizei>(x1 - x0),
                      static_cast<GLsizei>(y1 - y0));
            const bool solid = cmd.GetTexID() == solidTex;
            if (solid != solidInUse) {
                (solid ? solid_ : program_).Use();
                solidInUse = solid;
            }
            // The solid marker is not a GL texture name, so it is never bound.
            if (!solid) glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            // GL wants a byte offset: index 300 of 16-bit indices is byte 600. VtxOffset is added
            // to each index, so 16-bit indices can reach past 65,535 vertices.
            glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), kIndexType,
                                     reinterpret_cast<const void*>(static_cast<intptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx))),
                                     static_cast<GLint>(cmd.VtxOffset));
        }
    }
    // Left on, the scissor would also cut later draws and clears to the last clip rectangle.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

}  // namespace engine
