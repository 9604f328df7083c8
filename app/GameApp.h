#pragma once
// Builds the running game inside a scene: content root, component types, the boot
// objects and the first world. Both hosts (window, headless) drive the same GameApp.
#include "app/HostOptions.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

#include <memory>
#include <string>

namespace app {

class ScreenOpener;

class GameApp {
public:
    explicit GameApp(const HostOptions& options);
    ~GameApp();

    // Returns false (after logging one clear line) when the game cannot start.
    bool Boot();
    // One frame of the game; the host passes the frame time and its render callback.
    void Frame(float dt, const std::function<void()>& render = {});
    void Quit();

    engine::Scene& scene() { return *scene_; }
    const HostOptions& options() const { return options_; }
    // Set when the game reached a state that should end the program (fatal content error).
    bool failed() const { return failed_; }
    int exitCode() const { return exitCode_; }
    // The first error that stops the start-up (shown on the loading screen), or empty.
    const std::string& fatalError() const { return fatalError_; }
    // The player notices posted since the last call, one per line; empty when none.
    std::string TakeNotice();
    void Fail(int code) {
        failed_ = true;
        exitCode_ = code;
    }

private:
    // A start-up scene read directly; null (one error line when `required` or broken).
    std::shared_ptr<const engine::Template> LoadStartScene(const std::string& path, const char* what, bool required);

    HostOptions options_;
    std::unique_ptr<engine::Scene> scene_;
    bool failed_ = false;
    int exitCode_ = 0;
    bool quitSent_ = false;
    bool startSceneBroken_ = false;
    bool audioStarted_ = false;
    std::string fatalError_;
    engine::Ref<ScreenOpener> opener_;  // `--open`: the screen to open after the boot
};

// Registers every component type of the engine and the game (once per process).
void RegisterAllTypes();

}  // namespace app
