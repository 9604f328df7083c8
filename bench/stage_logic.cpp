// Game logic and physics of one frame in the headless loop, on stage 1 with every area open
// and on a stress copy of it with ten times the enemies, the autopilot fighting in both.
// Reports the median of the frame's physics and update time, and that as a share of a
// 60 Hz frame (16.7 ms).
//
//   build/<dir>/bench_stage_logic --benchmark_counters_tabular=true
#include "app/Autopilot.h"
#include "app/GameApp.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Template.h"
#include "game/camera/CameraController.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingManager.h"
#include "game/core/ResourcesManager.h"
#include "game/core/TimeManager.h"
#include "game/core/UIMessageProcess.h"
#include "game/data/CSVReader.h"
#include "game/play/GamePlayManager.h"
#include "game/save/UserDataManager.h"
#include "game/stage/Stage.h"
#include "game/stage/StageManager.h"
#include "game/ui/UIManager.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr double kFrameBudgetUs = 1e6 / 60.0;

void ResetManagers() { support::ResetGameManagers(); }

// Stage 1 with every spawn point copied `copies` times around itself.
std::shared_ptr<const engine::Template> StressStage(int copies) {
    auto base = engine::Template::Load("Prefab/Stage/Stage_1");
    if (!base) return nullptr;
    engine::Json j = base->json();
    engine::Json* groups = nullptr;
    for (auto& child : j["children"])
        if (child.value("name", "") == "Groups") groups = &child;
    if (!groups) return nullptr;
    for (auto& group : (*groups)["children"]) {
        engine::Json extra = engine::Json::array();
        for (auto& child : group["children"]) {
            bool marker = false;
            for (auto& c : child.value("components", engine::Json::array())) marker |= c.value("type", "") == "StageEnemy";
            if (!marker) continue;
            for (int k = 1; k < copies; ++k) {
                engine::Json copy = child;
                copy["name"] = child["name"].get<std::string>() + "_" + std::to_string(k);
                float dx = static_cast<float>((k % 5) - 2) * 3.f, dz = static_cast<float>(k / 5) * 3.f - 3.f;
                copy["position"][0] = std::clamp(copy["position"][0].get<float>() + dx, -21.f, 21.f);
                copy["position"][2] = copy["position"][2].get<float>() + dz;
                extra.push_back(copy);
            }
        }
        for (auto& e : extra) group["children"].push_back(e);
    }
    return engine::Template::FromJson("StressStage", j);
}

class Session {
public:
    Session() {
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
                app_->scene().CreateGameObject("Autopilot")->AddComponent<app::Autopilot>();
                return true;
            }
        }
        return false;
    }
    bool Warm() {
        for (int i = 0; i < 120; ++i) app_->Frame(kFrame);  // let the fight begin
        return Enemies() > 0;
    }
    support::TempFolder data_{"bench"};
    std::unique_ptr<app::GameApp> app_;
    bool ok_ = false;
};

void Measure(benchmark::State& state, Session& s) {
    std::vector<double> us;
    for (auto _ : state) {
        s.Frame();
        us.push_back(s.LogicUs());
    }
    std::sort(us.begin(), us.end());
    const double median = us.empty() ? 0 : us[us.size() / 2];
    state.counters["median_us"] = median;
    state.counters["p99_us"] = us.empty() ? 0 : us[std::min(us.size() - 1, us.size() * 99 / 100)];
    state.counters["frame_share"] = median / kFrameBudgetUs;
    state.counters["enemies"] = static_cast<double>(s.Enemies());
}

void BM_Stage1AllAreasOpen(benchmark::State& state) {
    Session s;
    if (!s.ok() || !s.OpenEveryArea()) return state.SkipWithError("the game did not start");
    Measure(state, s);
}
BENCHMARK(BM_Stage1AllAreasOpen)->Iterations(1800)->Unit(benchmark::kMicrosecond);

void BM_StressStageTenfoldEnemies(benchmark::State& state) {
    Session s;
    auto tpl = StressStage(10);
    if (!s.ok() || !tpl || !s.OpenEveryArea() || !s.UseStage(tpl)) return state.SkipWithError("the stress stage did not start");
    Measure(state, s);
}
BENCHMARK(BM_StressStageTenfoldEnemies)->Iterations(1800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
