#pragma once
// One headless game for the stage benchmarks: booted on a fresh data folder, played until
// the tank fights under the autopilot (optional), with the frame's logic time (physics and
// updates) read from the scene.
#include "app/Autopilot.h"
#include "app/GameApp.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Template.h"
#include "game/play/GamePlayManager.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "tests/support/GameManagersReset.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

constexpr float kFrame = 1.f / 60.f;
constexpr double kFrameBudgetUs = 1e6 / 60.0;

inline void ResetManagers() { support::ResetGameManagers(); }

class Session {
public:
    explicit Session(bool autopilot = true) : autopilot_(autopilot) {
        ResetManagers();
        engine::Physics::ResetLayerCollisions();
        engine::Log::SetQuiet(true);
        app_ = std::make_unique<app::GameApp>(support::HeadlessGameOptions(data_.path(), 3));
        ok_ = app_->Boot() && RunUntilPlay();
    }
    ~Session() {
        app_.reset();
        support::ReleaseHeadlessGame();
        engine::Log::SetQuiet(false);
    }
    bool ok() const { return ok_; }

    bool OpenEveryArea() {
        auto* ud = game::UserDataManager::instance();
        ud->radarData.level = 3;
        ud->SaveRadarData();
        auto* gm = game::GamePlayManager::instance();
        int started = gm->startPlayCount;
        gm->LoadStage();
        for (int i = 0; i < 600 && gm->startPlayCount == started; ++i) app_->Frame(kFrame);
        return Warm();
    }
    bool UseStage(const std::shared_ptr<const engine::Template>& tpl) {
        auto* sm = game::StageManager::instance();
        if (game::Stage* s = sm->CurrentStage()) engine::Destroy(s->gameObject());
        app_->Frame(kFrame);
        engine::GameObject* root = engine::Instantiate(tpl);
        if (!root) return false;
        sm->currentStage.Reset(root->GetComponent<game::Stage>());
        sm->currentStage->Init();
        return Warm();
    }
    void Frame() { app_->Frame(kFrame); }
    app::GameApp& app() { return *app_; }
    double LogicUs() const {
        const auto& t = app_->scene().lastTimings();
        return t.physicsUs + t.updateUs;
    }
    size_t Enemies() const {
        auto* s = game::StageManager::instance()->CurrentStage();
        return s ? s->enemyList.size() : 0;
    }

private:
    bool RunUntilPlay() {
        for (int i = 0; i < 600; ++i) {
            app_->Frame(kFrame);
            if (game::GamePlayManager::IsInstance() && game::GamePlayManager::instance()->startPlay) {
                if (autopilot_) app_->scene().CreateGameObject("Autopilot")->AddComponent<app::Autopilot>();
                return true;
            }
        }
        return false;
    }
    bool Warm() {
        for (int i = 0; i < 120; ++i) app_->Frame(kFrame);  // let the fight begin
        return Enemies() > 0;
    }
    bool autopilot_ = true;
    support::TempFolder data_{"bench"};
    std::unique_ptr<app::GameApp> app_;
    bool ok_ = false;
};

// The game thread's own CPU time, which a busy machine disturbs far less than the clock.
inline double ThreadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// The value at `percent` (50 the median) of samples already sorted; 0 for none.
inline double Percentile(const std::vector<double>& sorted, size_t percent) {
    if (sorted.empty()) return 0;
    return percent == 50 ? sorted[sorted.size() / 2] : sorted[std::min(sorted.size() - 1, sorted.size() * percent / 100)];
}

// Runs one frame per iteration (after `beforeFrame` with the frame number, when given) and reports the median and p99 of the frame's logic time,
// its share of a 60 Hz frame, the median CPU time of the whole frame and the number of enemies.

inline void Measure(benchmark::State& state, Session& s, const std::function<void(int)>& beforeFrame = {}) {
    std::vector<double> us, cpu;
    int frame = 0;
    for (auto _ : state) {
        if (beforeFrame) beforeFrame(frame++);
        const double c0 = ThreadCpuUs();
        s.Frame();
        cpu.push_back(ThreadCpuUs() - c0);
        us.push_back(s.LogicUs());
    }
    std::sort(cpu.begin(), cpu.end());
    // The whole frame (logic and the rest of the headless frame) in CPU time.
    state.counters["frame_cpu_us"] = Percentile(cpu, 50);
    std::sort(us.begin(), us.end());
    const double median = Percentile(us, 50);
    state.counters["median_us"] = median;
    state.counters["p99_us"] = Percentile(us, 99);
    state.counters["frame_share"] = median / kFrameBudgetUs;
    state.counters["enemies"] = static_cast<double>(s.Enemies());
}

}  // namespace bench
