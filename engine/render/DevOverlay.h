#pragma once
// The developer overlay (F1 in the window host): frame timings, frames per second, the
// live scene tree with active flags and components, what the renderer drew, and the
// last log lines. Drawn with ImGui inside an ImGuiLayer frame.
#include "engine/scene/Log.h"

#include <deque>
#include <mutex>
#include <string>

namespace engine {

class Scene;
class GameObject;
struct RenderStats;

// Where one window frame's time went, in milliseconds: the game's tick (update, physics,
// everything but drawing), the 3D submit, the interface, and the swap (on a software
// driver most of the drawing itself finishes there).
struct FrameSplit {
    float tickMs = 0, sceneMs = 0, uiMs = 0, swapMs = 0;
};

class DevOverlay {
public:
    static constexpr size_t kLogLines = 12;

    DevOverlay();   // starts collecting log lines at once
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    bool visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    void Toggle() { visible_ = !visible_; }

    // Call once per frame (visible or not) so the averages keep up.
    void AddFrameTime(float seconds);
    float fps() const { return fps_; }
    // Call once per frame with that frame's split (kept smoothed like the frame time).
    void AddFrameSplit(const FrameSplit& split);
    const FrameSplit& split() const { return split_; }
    // Needs an ImGui frame in progress.
    void Draw(Scene& scene, const RenderStats& stats);
    // The kept log lines, oldest first ("W: text" for warnings, "E: " for errors).
    std::deque<std::string> LogLines() const;

private:
    void DrawNode(GameObject* go);
    bool visible_ = false;
    int sink_ = -1;
    mutable std::mutex mu_;
    std::deque<std::string> lines_;
    float fps_ = 0;
    float avgFrame_ = 0;
    FrameSplit split_;
    bool haveSplit_ = false;
};

}  // namespace engine
