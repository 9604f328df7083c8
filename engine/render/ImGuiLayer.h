#pragma once
// Dear ImGui on top of the 3D frame: the game's UI widgets draw through it, and so does
// the developer overlay.
//
// Coordinates are drawable pixels with the origin at the top-left, the same pixels as
// `Screen` (whose origin is bottom-left: y_imgui = Screen::height() - y_screen). Fonts
// are rasterised at their pixel size, so text stays crisp on high-DPI displays.
//
// Other modules hook in without knowing the window:
//   ImGuiLayer::OnBuildFonts([](ImFontAtlas& atlas) { ... atlas.AddFontFromFileTTF(...) ... });
//   ImGuiLayer::OnDrawUi([](ImDrawList* dl) { ... dl->AddText(...) ... });
// Font hooks run before the atlas is built (again whenever one is added later); UI hooks
// run every frame after the 3D scene and before the developer overlay, on the frame's
// background list (under every ImGui window, over the 3D picture).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

struct ImFontAtlas;
struct ImFontConfig;
struct ImDrawList;
struct ImFont;
struct SDL_Window;
union SDL_Event;

namespace engine {

class ImGuiGl;

struct ImGuiLayerOptions {
    std::string fontPath = TANK_FONT_PATH;
    float fontSizePx = 16;  // of the default (overlay) font, before the DPI scale
    float dpiScale = 1;
};

class ImGuiLayer {
public:
    using FontHook = std::function<void(ImFontAtlas&)>;
    using DrawHook = std::function<void(ImDrawList*)>;
    // Both return an id for RemoveHook.
    static int OnBuildFonts(FontHook hook);
    static int OnDrawUi(DrawHook hook);
    static void RemoveHook(int id);
    // The fonts hooks add have changed (new characters): a layer that is up builds its
    // atlas again at the next frame; one not yet up builds it with them anyway.
    static void RequestFontRebuild();

    // The texture name for shapes in plain vertex colour. Most of the interface is such
    // shapes; drawn under this name they skip the texture lookup every other pixel pays.
    // Lines drawn under it must not use the atlas's baked line textures.
    static void* SolidTexture() { return reinterpret_cast<void*>(static_cast<intptr_t>(-1)); }

    // The font file in use, for hooks that load more sizes of it.
    static const std::string& fontPath();
    static float dpiScale();

    // Reads the font file; false with one clear sentence in `error` when it is missing,
    // empty or not a font. Needs no window (the host checks the font before opening one).
    static bool LoadFontFile(const std::string& path, std::vector<unsigned char>& bytes, std::string* error);
    // The same, read once per path for the whole run (the atlas and every font hook
    // share the bytes); null with the reason in `error`. Safe from any thread.
    using FontBytes = std::shared_ptr<const std::vector<unsigned char>>;
    static FontBytes SharedFontFile(const std::string& path, std::string* error);
    // Adds a face to the atlas that reads the caller's bytes, which must outlive the atlas's
    // builds. (The atlas would otherwise copy the whole file for every size added: a dozen
    // copies of a 4 MB face at the peak of the build.)
    static ImFont* AddSharedFont(ImFontAtlas& atlas, const std::vector<unsigned char>& bytes, float sizePx, const ImFontConfig& cfg);
    // Fills an atlas: the default font from `bytes` at `sizePx`, then every font hook.
    static void BuildFonts(ImFontAtlas& atlas, const std::vector<unsigned char>& bytes, float sizePx);

    ImGuiLayer();
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Starts building the font atlas on a worker thread, so that it is ready by the time
    // the window and its context are (which takes longer). Optional: Init builds it
    // itself when nothing was started, or when the options differ.
    void PrepareFonts(const ImGuiLayerOptions& options);
    // Needs the window's GL context current.
    bool Init(SDL_Window* window, void* glContext, const ImGuiLayerOptions& options, std::string* error);
    void Shutdown();
    bool ready() const { return ready_; }
    // True when ImGui used the event (a click on the developer overlay).
    bool ProcessEvent(const SDL_Event& e);
    bool wantsPointer() const;
    bool wantsKeyboard() const;

    void BeginFrame(int drawableW, int drawableH, float dpiScale);
    void DrawUi();   // runs the UI hooks
    void EndFrame(); // draws everything ImGui collected this frame
    ImFont* defaultFont() const { return defaultFont_; }

private:
    void RebuildFontsIfAsked();
    void JoinFontWorker();
    bool ready_ = false;
    bool inFrame_ = false;
    SDL_Window* window_ = nullptr;
    FontBytes fontBytes_;
    float fontSizePx_ = 16;
    // Outlives the ImGui context that borrows it.
    std::unique_ptr<ImFontAtlas, void (*)(ImFontAtlas*)> atlas_{nullptr, nullptr};
    std::thread fontWorker_;
    float preparedPx_ = 0;  // the size the worker builds the default font at
    std::unique_ptr<ImGuiGl> gl_;
    ImFont* defaultFont_ = nullptr;
};

}  // namespace engine
