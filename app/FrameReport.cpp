/*
 * Keeps running sums per frame and divides them only when Json is called, so a report can be made
 * at any moment without storing single frames. Write then puts that text in a file.
 */
#include "app/FrameReport.h"

#include <algorithm>
#include <fstream>

#include <fmt/format.h>

namespace app {

void FrameReport::Add(const engine::FrameSplit& s, double frameSeconds, float renderScale) {
    // frames_ counts warm-up frames too; with 60 of them, the 61st is the first to reach the sums.
    if (++frames_ <= kWarmupFrames) return;
    ++counted_;
    seconds_ += frameSeconds;
    tick_ += s.tickMs;
    scene_ += s.sceneMs;
    ui_ += s.uiMs;
    swap_ += s.swapMs;
    scale_ += renderScale;
    longest_ = std::max(longest_, frameSeconds);
}

std::string FrameReport::Json(const StartupTimes& st, int width, int height, bool automaticScale, float lastScale) const {
    // With nothing measured, n is 1, so the means print as 0 instead of dividing by zero, and the
    // mean scale falls back to lastScale.
    const double n = counted_ > 0 ? static_cast<double>(counted_) : 1;
    return fmt::format(
        "{{\"width\":{},\"height\":{},\"frames\":{},\"measuredFrames\":{},\"fps\":{:.2f},\"longestFrameMs\":{:.2f},"
        "\"split\":{{\"tickMs\":{:.2f},\"sceneMs\":{:.2f},\"uiMs\":{:.2f},\"swapMs\":{:.2f}}},"
        "\"renderScale\":{{\"mode\":\"{}\",\"mean\":{:.3f},\"last\":{:.3f}}},"
        "\"startup\":{{\"windowMs\":{:.1f},\"interfaceMs\":{:.1f},\"rendererMs\":{:.1f},\"firstFrameMs\":{:.1f}}}}}",
        width, height, frames_, counted_, fps(), longest_ * 1000, tick_ / n, scene_ / n, ui_ / n, swap_ / n,
        automaticScale ? "auto" : "fixed", counted_ > 0 ? scale_ / n : lastScale, lastScale, st.windowMs, st.interfaceMs,
        st.rendererMs, st.firstFrameMs);
}

bool FrameReport::Write(const std::filesystem::path& file, const std::string& json) const {
    std::ofstream out(file);
    out << json << "\n";
    return static_cast<bool>(out);
}

}  // namespace app
