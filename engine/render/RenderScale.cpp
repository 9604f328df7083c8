#include "engine/render/RenderScale.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace engine {
namespace {
// Stepping up must predict this much headroom, so the next step does not land just
// over the budget and bounce straight back.
constexpr float kUpHeadroom = 0.85f;
}  // namespace

RenderScale RenderScale::Fixed(float scale) {
    RenderScale r;
    r.fixed_ = std::clamp(scale, kLadder[kSteps - 1] * 0.5f, 1.f);
    return r;
}

RenderScale RenderScale::Automatic(int targetFps) {
    RenderScale r;
    r.auto_ = true;
    r.budget_ = 1.f / static_cast<float>(targetFps > 0 ? targetFps : 60);
    return r;
}

RenderScale RenderScale::FromSetting(std::string_view text, int targetFps) {
    if (text.empty() || text == "auto") return Automatic(targetFps);
    float v = 0;
    std::string s(text);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !(v > 0)) return Automatic(targetFps);
    return Fixed(v);
}

bool RenderScale::AddFrame(float seconds) {
    if (!auto_ || !(seconds >= 0)) return false;
    // One long frame (a stage loading) weighs like two slow ones, not like thirty.
    seconds = std::min(seconds, 2 * budget_);
    ++count_;
    sum_ += seconds;
    ++recentCount_;
    recentSum_ += seconds;
    auto moveTo = [this](int step) {
        step_ = step;
        count_ = recentCount_ = 0;
        sum_ = recentSum_ = 0;
        return true;
    };
    if (recentCount_ >= kDownFrames) {
        // The mean, not every frame: on a busy machine frames straddle the budget.
        float recent = recentSum_ / static_cast<float>(recentCount_);
        recentCount_ = 0;
        recentSum_ = 0;
        if (recent > budget_ && step_ + 1 < kSteps) return moveTo(step_ + 1);
    }
    if (count_ >= kUpFrames) {
        float mean = sum_ / static_cast<float>(count_);
        count_ = 0;
        sum_ = 0;
        if (step_ > 0) {
            // Most of a software-drawn frame is per pixel: the cost grows with the area.
            float ratio = kLadder[step_ - 1] / kLadder[step_];
            if (mean * ratio * ratio < budget_ * kUpHeadroom) return moveTo(step_ - 1);
        }
    }
    return false;
}

}  // namespace engine
