#pragma once
// What the window host measured: how long it took to show the first frame, and where the
// frames' time went. Written as JSON to the file named by the setting "frame_report"
// (TANKYARD_FRAME_REPORT) when the run ends, for the window benchmark.
#include "engine/render/DevOverlay.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

struct StartupTimes {
    float windowMs = 0;     // from the host's start: window and GL context
    float interfaceMs = 0;  // ImGui up and the font atlas on the GPU
    float rendererMs = 0;   // the 3D renderer's shaders and buffers
    float firstFrameMs = 0; // the host's start to the first frame presented
};

class FrameReport {
public:
    // The first frames load the stage and compile shaders: not counted in the means.
    static constexpr uint64_t kWarmupFrames = 60;

    // One frame: its split, the whole frame (start to start), the 3D scale it drew at.
    void Add(const engine::FrameSplit& split, double frameSeconds, float renderScale);
    uint64_t frames() const { return frames_; }
    double fps() const { return counted_ > 0 && seconds_ > 0 ? static_cast<double>(counted_) / seconds_ : 0; }
    std::string Json(const StartupTimes& startup, int width, int height, bool automaticScale, float lastScale) const;
    bool Write(const std::filesystem::path& file, const std::string& json) const;

private:
    uint64_t frames_ = 0, counted_ = 0;
    double seconds_ = 0, tick_ = 0, scene_ = 0, ui_ = 0, swap_ = 0, scale_ = 0, longest_ = 0;
};

}  // namespace app
