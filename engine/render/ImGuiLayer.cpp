#include "engine/render/ImGuiLayer.h"

#include "engine/render/ImGuiGl.h"
#include "engine/scene/Log.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_sdl.h>

#include <cfloat>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <utility>

namespace engine {
namespace {
struct Hooks {
    std::vector<std::pair<int, ImGuiLayer::FontHook>> fonts;
    std::vector<std::pair<int, ImGuiLayer::DrawHook>> draws;
    int next = 1;
    bool fontsDirty = false;
    std::string fontPath = TANK_FONT_PATH;
    float dpi = 1;
};
Hooks& H() {
    static Hooks h;
    return h;
}

void DeleteAtlas(ImFontAtlas* a) { IM_DELETE(a); }
}  // namespace

int ImGuiLayer::OnBuildFonts(FontHook hook) {
    H().fonts.emplace_back(H().next, std::move(hook));
    H().fontsDirty = true;  // a layer that is already up rebuilds its atlas next frame
    return H().next++;
}
int ImGuiLayer::OnDrawUi(DrawHook hook) {
    H().draws.emplace_back(H().next, std::move(hook));
    return H().next++;
}
void ImGuiLayer::RemoveHook(int id) {
    std::erase_if(H().fonts, [id](const auto& e) { return e.first == id; });
    std::erase_if(H().draws, [id](const auto& e) { return e.first == id; });
}
void ImGuiLayer::RequestFontRebuild() { H().fontsDirty = true; }
const std::string& ImGuiLayer::fontPath() { return H().fontPath; }
float ImGuiLayer::dpiScale() { return H().dpi; }

bool ImGuiLayer::LoadFontFile(const std::string& path, std::vector<unsigned char>& bytes, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "font \"" + path + "\" " + why;
        return false;
    };
    std::error_code ec;
    if (path.empty()) return fail("is not set");
    if (!std::filesystem::is_regular_file(path, ec)) return fail("was not found");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be read");
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // TrueType (0x00010000 or "true") or OpenType with TrueType outlines ("OTTO" is CFF,
    // which the rasteriser cannot draw).
    if (bytes.size() < 12) return fail("is empty or cut short");
    const unsigned char* b = bytes.data();
    bool ttf = (b[0] == 0 && b[1] == 1 && b[2] == 0 && b[3] == 0) || (b[0] == 't' && b[1] == 'r' && b[2] == 'u' && b[3] == 'e') ||
               (b[0] == 't' && b[1] == 't' && b[2] == 'c' && b[3] == 'f');
    if (!ttf) return fail("is not a TrueType font");
    return true;
}

ImGuiLayer::FontBytes ImGuiLayer::SharedFontFile(const std::string& path, std::string* error) {
    static std::mutex mu;
    static std::map<std::string, FontBytes> files;
    std::lock_guard lock(mu);
    if (auto it = files.find(path); it != files.end()) return it->second;
    auto bytes = std::make_shared<std::vector<unsigned char>>();
    if (!LoadFontFile(path, *bytes, error)) return nullptr;
    return files[path] = std::move(bytes);
}

ImFont* ImGuiLayer::AddSharedFont(ImFontAtlas& atlas, const std::vector<unsigned char>& bytes, float sizePx, const ImFontConfig& cfg) {
    ImFontConfig shared = cfg;
    shared.FontDataOwnedByAtlas = false;
    unsigned char* data = const_cast<unsigned char*>(bytes.data());
    ImFont* font = atlas.AddFontFromMemoryTTF(data, static_cast<int>(bytes.size()), sizePx, &shared);
    // The atlas copied the file although it was told it does not own it: point it back at
    // the shared bytes and drop the copy.
    ImFontConfig& added = atlas.ConfigData.back();
    if (added.FontData != data) {
        if (added.FontDataOwnedByAtlas) IM_FREE(added.FontData);
        added.FontData = data;
        added.FontDataOwnedByAtlas = false;
    }
    return font;
}

void ImGuiLayer::BuildFonts(ImFontAtlas& atlas, const std::vector<unsigned char>& bytes, float sizePx) {
    atlas.Clear();
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    AddSharedFont(atlas, bytes, sizePx, cfg);  // the bytes live in the shared file cache
    for (auto& [id, hook] : H().fonts)
        if (hook) hook(atlas);
}

ImGuiLayer::ImGuiLayer() = default;

ImGuiLayer::~ImGuiLayer() {
    Shutdown();
    JoinFontWorker();
}

void ImGuiLayer::JoinFontWorker() {
    if (fontWorker_.joinable()) fontWorker_.join();
}

void ImGuiLayer::PrepareFonts(const ImGuiLayerOptions& opt) {
    if (ready_ || fontWorker_.joinable()) return;
    std::string err;
    fontBytes_ = SharedFontFile(opt.fontPath, &err);
    if (!fontBytes_) return;  // Init reports it
    H().fontPath = opt.fontPath;
    preparedPx_ = opt.fontSizePx * (opt.dpiScale > 0 ? opt.dpiScale : 1);
    atlas_ = {IM_NEW(ImFontAtlas)(), DeleteAtlas};
    H().fontsDirty = false;
    // Rasterising a dozen faces is most of the interface's start-up; the window and GL
    // context take longer still, so the two overlap. The atlas is touched by nobody else
    // until Init joins the worker.
    fontWorker_ = std::thread([atlas = atlas_.get(), bytes = fontBytes_, px = preparedPx_] {
        BuildFonts(*atlas, *bytes, px);
        atlas->Build();
    });
}

bool ImGuiLayer::Init(SDL_Window* window, void* glContext, const ImGuiLayerOptions& opt, std::string* error) {
    JoinFontWorker();
    fontBytes_ = SharedFontFile(opt.fontPath, error);
    if (!fontBytes_) return false;
    H().fontPath = opt.fontPath;
    H().dpi = opt.dpiScale > 0 ? opt.dpiScale : 1;
    fontSizePx_ = opt.fontSizePx;
    // Built ahead for another size (the window came up on a high-density screen, or a
    // hook was added since): build again below.
    const bool prepared = atlas_ && preparedPx_ == fontSizePx_ * H().dpi && !H().fontsDirty;
    if (!atlas_) atlas_ = {IM_NEW(ImFontAtlas)(), DeleteAtlas};
    IMGUI_CHECKVERSION();
    ImGui::CreateContext(atlas_.get());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to wherever the game was started
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui::GetStyle().ScaleAllSizes(H().dpi);
    gl_ = std::make_unique<ImGuiGl>();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) || !gl_->Init()) {
        if (error) *error = "the ImGui back ends could not start";
        gl_.reset();
        ImGui::DestroyContext();
        return false;
    }
    io.BackendRendererName = "tankyard_gl3";
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;  // draws with a base vertex
    window_ = window;
    ready_ = true;
    if (!prepared) {
        BuildFonts(*io.Fonts, *fontBytes_, fontSizePx_ * H().dpi);
        io.Fonts->Build();
    }
    gl_->UploadFonts(*io.Fonts);
    Log::Info("font atlas {}x{} ({} KB, one byte a texel)", io.Fonts->TexWidth, io.Fonts->TexHeight,
              io.Fonts->TexWidth * io.Fonts->TexHeight / 1024);
#ifdef __GLIBC__
    // The atlas was rasterised on the worker thread, in that thread's own heap: what it
    // freed there stays resident unless handed back.
    malloc_trim(0);
#endif
    defaultFont_ = io.Fonts->Fonts.empty() ? nullptr : io.Fonts->Fonts[0];
    H().fontsDirty = false;
    return true;
}

void ImGuiLayer::Shutdown() {
    if (!ready_) return;
    if (inFrame_) ImGui::EndFrame();
    inFrame_ = false;
    gl_->Shutdown();
    gl_.reset();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    atlas_.reset();
    ready_ = false;
    defaultFont_ = nullptr;
}

bool ImGuiLayer::ProcessEvent(const SDL_Event& e) {
    if (!ready_) return false;
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_MOUSEMOTION: return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
        default: return false;
    }
}
bool ImGuiLayer::wantsPointer() const { return ready_ && ImGui::GetIO().WantCaptureMouse; }
bool ImGuiLayer::wantsKeyboard() const { return ready_ && ImGui::GetIO().WantCaptureKeyboard; }

void ImGuiLayer::RebuildFontsIfAsked() {
    if (!H().fontsDirty) return;
    H().fontsDirty = false;
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    BuildFonts(atlas, *fontBytes_, fontSizePx_ * H().dpi);
    atlas.Build();
    gl_->UploadFonts(atlas);
    Log::Info("font atlas rebuilt: {}x{}", atlas.TexWidth, atlas.TexHeight);
    defaultFont_ = atlas.Fonts.empty() ? nullptr : atlas.Fonts[0];
}

void ImGuiLayer::BeginFrame(int drawableW, int drawableH, float dpi) {
    if (!ready_) return;
    if (dpi > 0 && dpi != H().dpi) {
        // Moved to a screen of another density: raster the fonts again at the new size.
        ImGui::GetStyle().ScaleAllSizes(dpi / H().dpi);
        H().dpi = dpi;
        H().fontsDirty = true;
    }
    RebuildFontsIfAsked();
    ImGui_ImplSDL2_NewFrame();
    // Work in drawable pixels rather than window points (see the header).
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(drawableW), static_cast<float>(drawableH));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    if (io.MousePos.x != -FLT_MAX) io.MousePos = ImVec2(io.MousePos.x * H().dpi, io.MousePos.y * H().dpi);
    ImGui::NewFrame();
    inFrame_ = true;
}

void ImGuiLayer::DrawUi() {
    if (!inFrame_) return;
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    for (size_t i = 0; i < H().draws.size(); ++i)  // by index: a hook may add another
        if (auto& hook = H().draws[i].second) hook(dl);
}

void ImGuiLayer::EndFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    ImGui::Render();
    const ImGuiIO& io = ImGui::GetIO();
    gl_->Render(*ImGui::GetDrawData(), static_cast<int>(io.DisplaySize.x), static_cast<int>(io.DisplaySize.y));
}

}  // namespace engine
