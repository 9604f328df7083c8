#pragma once
// How large the 3D picture is drawn, as a fraction of the window's pixels per side; the
// picture is then stretched over the window and the interface drawn on top at full size.
//
// Fixed: always the given scale. Automatic: steps down the ladder while frames take
// longer than the budget, and back up when the frame time measured at the current step,
// scaled by the pixel count of the step above, predicts that one would fit with room
// to spare. Both directions wait for a run of frames, so one slow frame or a burst of
// quick ones does not make the picture pump.
//
//   RenderScale rs = RenderScale::Automatic(60);
//   each frame: rs.AddFrame(secondsOfWork);   // work only, not the frame cap's sleep
//   renderer.SetRenderScale(rs.scale());
#include <string_view>

namespace engine {

class RenderScale {
public:
    static constexpr float kLadder[] = {1.f, 0.875f, 0.75f, 0.625f, 0.5f};
    static constexpr int kSteps = static_cast<int>(sizeof(kLadder) / sizeof(kLadder[0]));
    static constexpr int kDownFrames = 30;  // half a second over budget on average steps down
    static constexpr int kUpFrames = 120;   // two seconds of quick frames may step up

    static RenderScale Fixed(float scale);
    static RenderScale Automatic(int targetFps);
    // The setting's text: "auto" (or empty) for automatic at `targetFps`, else a number
    // in (0, 1]; a number outside is clamped, text that is no number means automatic.
    static RenderScale FromSetting(std::string_view text, int targetFps);

    bool automatic() const { return auto_; }
    float scale() const { return auto_ ? kLadder[step_] : fixed_; }
    // One frame's work in seconds; returns true when the scale changed.
    bool AddFrame(float seconds);

private:
    bool auto_ = false;
    float fixed_ = 1;
    int step_ = 0;
    float budget_ = 1.f / 60;
    int count_ = 0;        // frames toward the next look at stepping up
    float sum_ = 0;        // their total
    int recentCount_ = 0;  // frames toward the next look at stepping down
    float recentSum_ = 0;
};

}  // namespace engine
