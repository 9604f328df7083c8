#pragma once
// A bare scene with the managers the ads touch (game manager for delayed actions, play
// session for the damage switch, stage manager for the stage number), the ads manager on
// a scripted ad network, and a recorder of the answers callers get.
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/play/GamePlayManager.h"
#include "game/services/AdProvider.h"
#include "game/services/AdsManager.h"
#include "game/stage/StageManager.h"
#include "support/GameManagersReset.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace adstest {

// An ad network that does only what the test tells it.
class FakeAdProvider : public game::AdProvider {
public:
    game::AdProviderListener* listener = nullptr;
    bool initialized = true;
    bool internet = true;
    bool seenThroughOnAbort = false;  // Abort reports the ad displayed
    std::set<game::AdKind> ready;
    std::vector<game::AdKind> loads, shows, aborts;

    void Initialize(game::AdProviderListener* l) override { listener = l; }
    bool IsInitialized() const override { return initialized; }
    bool HasInternet() const override { return internet; }
    void Load(game::AdKind kind) override { loads.push_back(kind); }
    bool IsReady(game::AdKind kind) const override { return ready.count(kind) > 0; }
    void Show(game::AdKind kind, const std::string&) override {
        shows.push_back(kind);
        ready.erase(kind);
    }
    void Abort(game::AdKind kind) override {
        aborts.push_back(kind);
        if (seenThroughOnAbort) Displayed(kind);
    }
    std::string NetworkName() const override { return "fake"; }
    void Tick(float) override {}

    void Displayed(game::AdKind kind) { listener->OnAdDisplayed(kind, {"placement", "fake"}); }
    void Failed(game::AdKind kind) { listener->OnAdDisplayFailed(kind, {"placement", "fake"}, 7); }
};

class AdsFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    void SetUp() override {
        dir_ = std::make_unique<support::TempFolder>("ads");
        engine::Platform::SetDataDir(dir_->path());
        support::ResetGameManagers();
        scene_ = std::make_unique<engine::Scene>();
        gm = game::GameManager::instance();
        play = game::GamePlayManager::instance();
        game::StageManager::instance()->currentStageNo = 1;
        ads = game::AdsManager::instance();
        auto f = std::make_unique<FakeAdProvider>();
        fake = f.get();
        ads->UseProvider(std::move(f));
    }
    void TearDown() override {
        scene_.reset();
        support::ResetGameManagers();
        engine::PreferenceStore::CloseDefault();
        engine::Platform::ResetDataDir();
        dir_.reset();
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) scene_->Tick(kFrame);
    }
    std::function<void(int)> Record() {
        return [this](int r) { answers.push_back(r); };
    }

public:  // the case tables' set-up steps reach these

    std::unique_ptr<support::TempFolder> dir_;
    std::unique_ptr<engine::Scene> scene_;
    game::GameManager* gm = nullptr;
    game::GamePlayManager* play = nullptr;
    game::AdsManager* ads = nullptr;
    FakeAdProvider* fake = nullptr;
    std::vector<int> answers;
};

}  // namespace adstest
