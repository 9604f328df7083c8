/*
 * Gathers log lines and smoothed frame times all the time, and shows them with the scene tree in
 * an ImGui window while visible. Log lines arrive through a sink that may run on another thread,
 * so lines_ is touched only under mu_. The timing averages have no lock and belong to the thread
 * that draws. Draw reads what the Add methods have stored and walks the scene live through
 * DrawNode.
 */
#include "engine/render/DevOverlay.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <imgui.h>

namespace engine {

DevOverlay::DevOverlay() {
    // The sink keeps a pointer to this object, so the destructor has to remove it before the
    // members go away.
    sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mu_);
        const char* prefix = level == LogLevel::Error ? "E: " : level == LogLevel::Warning ? "W: " : "";
        lines_.push_back(prefix + std::string(text));
        while (lines_.size() > kLogLines) lines_.pop_front();
    });
}

DevOverlay::~DevOverlay() { Log::RemoveSink(sink_); }

std::deque<std::string> DevOverlay::LogLines() const {
    std::lock_guard lock(mu_);
    // Returns a copy, so Draw can walk the lines without holding the lock, and a message logged
    // meanwhile does not deadlock.
    return lines_;
}

void DevOverlay::AddFrameTime(float seconds) {
    // A zero or negative time is dropped, which keeps the division below valid.
    if (seconds <= 0) return;
    // About half a second of smoothing at 60 frames per second.
    avgFrame_ = avgFrame_ <= 0 ? seconds : avgFrame_ + (seconds - avgFrame_) * 0.05f;
    // The rate comes from the averaged time. At 16.7 ms, a single frame of 100 ms moves the
    // average to about 20.8 ms, which shows as 48 fps.
    fps_ = 1.f / avgFrame_;
}

void DevOverlay::AddFrameSplit(const FrameSplit& s) {
    // The first split is taken whole; easing up from zero would show times far too low for the
    // first second or so.
    if (!haveSplit_) {
        split_ = s;
        haveSplit_ = true;
        return;
    }
    // Each frame moves the average 5% of the way: 10 ms followed by a 20 ms frame gives 10.5 ms.
    auto ease = [](float& avg, float v) { avg += (v - avg) * 0.05f; };
    ease(split_.tickMs, s.tickMs);
    ease(split_.sceneMs, s.sceneMs);
    ease(split_.uiMs, s.uiMs);
    ease(split_.swapMs, s.swapMs);
}

void DevOverlay::DrawNode(GameObject* go) {
    const bool leaf = go->transform()->childCount() == 0;
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_SpanAvailWidth | (leaf ? ImGuiTreeNodeFlags_Leaf : 0);
    if (!go->activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(140, 140, 140, 255));
    // The object's address serves as the ImGui id, so objects with equal names open and close
    // separately.
    bool open = ImGui::TreeNodeEx(go, flags, "%s %s", go->activeSelf() ? "[x]" : "[ ]", go->name().c_str());
    // Popped before the tooltip and the children, so the grey colours this label alone.
    if (!go->activeInHierarchy()) ImGui::PopStyleColor();
    if (ImGui::IsItemHovered()) {
        ImGui::BeginTooltip();
        ImGui::Text("tag %s, layer %d, id %d", go->tag().c_str(), go->layer(), go->GetInstanceID());
        Vec3 p = go->transform()->position();
        ImGui::Text("position %.2f %.2f %.2f", p.x, p.y, p.z);
        for (auto& c : go->components()) {
            const std::string& n = c->TypeName();
            ImGui::BulletText("%s%s", n.empty() ? "(component)" : n.c_str(), c->enabled() ? "" : " (off)");
        }
        ImGui::EndTooltip();
    }
    // A leaf also reports itself open and pushes a tree level, so it needs the TreePop too.
    if (open) {
        for (Transform* ch : go->transform()->children()) DrawNode(ch->gameObject());
        ImGui::TreePop();
    }
}

void DevOverlay::Draw(Scene& scene, const RenderStats& stats) {
    if (!visible_) return;
    const float pad = 8 * ImGui::GetIO().FontGlobalScale;
    // Position and size are set once only, so the user can then move and resize the window.
    ImGui::SetNextWindowPos(ImVec2(pad, pad), ImGuiCond_Once);
    ImGui::SetNextWindowSize(ImVec2(ImGui::GetIO().DisplaySize.x * 0.9f, ImGui::GetIO().DisplaySize.y * 0.6f), ImGuiCond_Once);
    ImGui::SetNextWindowBgAlpha(0.78f);
    // The window's close button clears visible_ through this pointer, just as Toggle would.
    if (ImGui::Begin("Developer (F1)", &visible_)) {
        const auto& t = scene.lastTimings();
        ImGui::Text("%.1f fps  %.2f ms", fps_, fps_ > 0 ? 1000.f / fps_ : 0.f);
        // Short lines: the portrait window is narrow.
        ImGui::Text("update %.2f ms  physics %.2f ms (%d steps)", t.updateUs / 1000, t.physicsUs / 1000, t.physicsSteps);
        ImGui::Text("render %.2f ms  whole frame %.2f ms", t.renderUs / 1000, t.totalUs / 1000);
        ImGui::Text("tick %.2f  3D %.2f  UI %.2f  swap %.2f ms", split_.tickMs, split_.sceneMs, split_.uiMs, split_.swapMs);
        ImGui::Text("3D scale %.0f%% (%dx%d)  shadow map %d", stats.renderScale * 100, stats.pictureWidth, stats.pictureHeight,
                    stats.shadowMapSize);
        ImGui::Text("objects %zu  cameras %d  draws %d", scene.ObjectCount(), stats.cameras, stats.drawCalls);
        ImGui::Text("opaque %d  transparent %d  particles %d", stats.opaque, stats.transparent, stats.billboards);
        ImGui::Text("shadow casters %d (%d outside the light)", stats.shadowCasters, stats.shadowCastersCulled);
        if (ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen)) {
            ImGui::BeginChild("tree", ImVec2(0, ImGui::GetContentRegionAvail().y * 0.6f), true);
            for (GameObject* root : scene.RootObjects()) DrawNode(root);
            ImGui::EndChild();
        }
        if (ImGui::CollapsingHeader("Log", ImGuiTreeNodeFlags_DefaultOpen)) {
            for (const std::string& line : LogLines()) {
                ImU32 col = line.starts_with("E: ") ? IM_COL32(255, 110, 100, 255)
                            : line.starts_with("W: ") ? IM_COL32(255, 210, 90, 255)
                                                      : IM_COL32(220, 220, 220, 255);
                ImGui::PushStyleColor(ImGuiCol_Text, col);
                ImGui::TextUnformatted(line.c_str());
                ImGui::PopStyleColor();
            }
        }
    }
    // ImGui wants End after each Begin, even when Begin returned false for a collapsed window.
    ImGui::End();
}

}  // namespace engine
