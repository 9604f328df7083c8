#include "app/GameApp.h"

#include "app/Autopilot.h"
#include "app/ScreenOpener.h"

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/platform/DataDirLock.h"
#include "engine/platform/LogFile.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "game/GameTypes.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerNotice.h"
#include "game/core/StartupError.h"
#include "game/data/TableDataManager.h"
#include "game/ui/StringsOlvenic.h"

namespace app {

void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
}

GameApp::GameApp(const HostOptions& options) : options_(options) {}

std::shared_ptr<const engine::Template> GameApp::LoadStartScene(const std::string& path, const char* what, bool required) {
    // Read here rather than through Template::Load, which logs its own line: a player who
    // cannot start the game gets one sentence that says so and why.
    const std::filesystem::path file = engine::Resources::Resolve(path, ".json");
    auto text = engine::Resources::ReadText(file);
    if (!text) {
        if (required) engine::Log::Error("the game cannot start: {} \"{}\" cannot be read ({})", what, path, file.string());
        return nullptr;
    }
    engine::Json json = engine::Json::parse(*text, nullptr, false, true);
    if (json.is_discarded() || !json.is_object()) {
        startSceneBroken_ = true;
        engine::Log::Error("the game cannot start: {} {} is not a valid JSON template", what, file.string());
        return nullptr;
    }
    return std::make_shared<engine::Template>(engine::Resources::Normalize(path), file.string(), std::move(json));
}

GameApp::~GameApp() {
    Quit();
    scene_.reset();
    if (audioStarted_) engine::Audio::Shutdown();
    engine::LogFile::Close();
}

bool GameApp::Boot() {
    if (!options_.assetsDir.empty()) engine::Resources::SetRoot(options_.assetsDir);
    std::error_code ec;
    if (!std::filesystem::is_directory(engine::Resources::ResourcesDir(), ec)) {
        engine::Log::Error("content folder not found: {} (give the content root with --assets)",
                           engine::Resources::ResourcesDir().string());
        return false;
    }
    engine::Log::Info("content: {}", engine::Resources::Root().string());
    if (!options_.dataDir.empty()) engine::Platform::SetDataDir(options_.dataDir);
    if (!engine::Platform::EnsureDataDir()) {
        engine::Log::Warn("the data folder {} cannot be created; progress is kept in memory only", engine::Platform::DataDir().string());
    } else if (std::string why; !engine::DataDirLock::Acquire(engine::Platform::DataDir(), &why)) {
        // Two copies on one folder would overwrite each other's saves (and logs).
        engine::Log::Error("the game cannot start: {}", why);
        return false;
    } else {
        engine::LogFile::Open(engine::Platform::DataDir());
    }
    if (options_.seed) engine::Random::SetSeed(*options_.seed);
    RegisterAllTypes();
    if (!options_.open.empty() && !ScreenOpener::CheckName(options_.open)) return false;
    // Before the first object: sources that play on awake must find the mixer. Without a
    // device the game says so once and plays on in silence.
    engine::Audio::Init(options_.mute);
    audioStarted_ = true;
    scene_ = std::make_unique<engine::Scene>();
    game::StartupError::Clear();
    // Before the first screen and the font atlas: both need the chosen language.
    game::StringsOlvenic::LoadAtStart(options_.language);

    // The launch hook runs independently of the loader; neither waits for the other.
    game::GameManager::OnGameStart();

    auto boot = LoadStartScene("Scenes/boot", "the boot scene", true);
    if (!boot) return false;
    engine::Instantiate(boot);
    std::string world = options_.scene.empty() ? "Scenes/game" : "Scenes/" + options_.scene;
    auto tpl = LoadStartScene(world, "the scene", !options_.scene.empty());
    if (tpl) engine::Instantiate(tpl);
    else if (startSceneBroken_ || !options_.scene.empty()) return false;
    if (options_.autopilot) scene_->CreateGameObject("Autopilot")->AddComponent<Autopilot>();
    if (!options_.open.empty()) {
        auto* opener = scene_->CreateGameObject("ScreenOpener")->AddComponent<ScreenOpener>();
        opener->screen = options_.open;
        opener_.Reset(opener);
    }
    return true;
}

void GameApp::Frame(float dt, const std::function<void()>& render) {
    scene_->Tick(dt, render);
    if (ScreenOpener* o = opener_.Get(); o && o->failed && !failed_) Fail(1);
    // A table that does not load stops the start-up: the window shows the error, the
    // headless host ends with it instead of waiting for ever.
    // Unplayable content (a stage that does not build, no player tank) stops it the same
    // way. The window keeps showing the message until it is closed, then exits non-zero.
    if (fatalError_.empty()) {
        const auto& errors = game::TableDataManager::instance()->Errors();
        if (!errors.empty()) fatalError_ = errors.front();
        else fatalError_ = game::StartupError::First();
        if (!fatalError_.empty()) {
            engine::Log::Error("the game cannot start: {}", fatalError_);
            exitCode_ = 1;
            if (options_.headless) Fail(1);
        }
    }
}

std::string GameApp::TakeNotice() {
    std::string text;
    for (const std::string& n : game::PlayerNotice::TakeAll()) text += (text.empty() ? "" : "\n") + n;
    return text;
}

void GameApp::Quit() {
    if (quitSent_ || !scene_) return;
    quitSent_ = true;
    scene_->SendApplicationQuit();
}

}  // namespace app
