#include "app/GameApp.h"

#include "app/Autopilot.h"

#include "engine/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/data/TableDataManager.h"

namespace app {

void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
}

GameApp::GameApp(const HostOptions& options) : options_(options) {}

GameApp::~GameApp() {
    Quit();
    scene_.reset();
}

bool GameApp::Boot() {
    if (!options_.assetsDir.empty()) engine::Resources::SetRoot(options_.assetsDir);
    std::error_code ec;
    if (!std::filesystem::is_directory(engine::Resources::ResourcesDir(), ec)) {
        engine::Log::Error("content folder not found: {} (give the content root with --assets)",
                           engine::Resources::ResourcesDir().string());
        return false;
    }
    if (!options_.dataDir.empty()) engine::Platform::SetDataDir(options_.dataDir);
    if (!engine::Platform::EnsureDataDir())
        engine::Log::Warn("the data folder {} cannot be created; progress is kept in memory only", engine::Platform::DataDir().string());
    if (options_.seed) engine::Random::SetSeed(*options_.seed);
    RegisterAllTypes();
    scene_ = std::make_unique<engine::Scene>();

    // The launch hook runs independently of the loader; neither waits for the other.
    game::GameManager::OnGameStart();

    auto boot = engine::Template::Load("Scenes/boot");
    if (!boot) {
        engine::Log::Error("the boot scene \"Scenes/boot\" could not be loaded");
        return false;
    }
    engine::Instantiate(boot);
    std::string world = options_.scene.empty() ? "Scenes/sample" : "Scenes/" + options_.scene;
    if (auto tpl = engine::Template::Load(world)) {
        engine::Instantiate(tpl);
    } else if (!options_.scene.empty()) {
        engine::Log::Error("scene \"{}\" not found", options_.scene);
        return false;
    }
    if (options_.autopilot) scene_->CreateGameObject("Autopilot")->AddComponent<Autopilot>();
    return true;
}

void GameApp::Frame(float dt, const std::function<void()>& render) {
    scene_->Tick(dt, render);
    // A table that does not load stops the start-up: the window shows the error, the
    // headless host ends with it instead of waiting for ever.
    if (fatalError_.empty()) {
        const auto& errors = game::TableDataManager::instance()->Errors();
        if (!errors.empty()) {
            fatalError_ = errors.front();
            engine::Log::Error("the game cannot start: {}", fatalError_);
            if (options_.headless) Fail(1);
        }
    }
}

void GameApp::Quit() {
    if (quitSent_ || !scene_) return;
    quitSent_ = true;
    scene_->SendApplicationQuit();
}

}  // namespace app
