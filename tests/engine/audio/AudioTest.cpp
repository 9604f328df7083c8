/*
 * Checks the audio module through its static Audio calls and through the AudioSource and
 * AudioListener components that use it. Most tests name a driver that does not exist, so the
 * module runs without a device and the test thread calls Mix itself where a queued change has to
 * take effect. The fixture swaps the SDL driver variable around each test, because Init, Shutdown
 * and that variable are shared by the whole process. A pause also outlives Shutdown, so it is
 * cleared between tests.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace engine;

namespace {

// Runs the audio module on a named SDL driver for one test.
class AudioDriver : public ::testing::Test {
protected:
    void Start(const char* driver, bool mute = false) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // Copied into a string because the setenv below may invalidate the pointer getenv
        // returned. hadDriver_ tells an unset variable from an empty one, which look the same in
        // saved_.
        saved_ = old ? old : "";
        hadDriver_ = old != nullptr;
        // Set before Init, since SDL reads the variable when its audio starts.
        setenv("SDL_AUDIODRIVER", driver, 1);
        Log::SetQuiet(true);
        Audio::Init(mute);
    }
    void TearDown() override {
        // A pause survives Shutdown and the next Init, so leaving it on would silence the
        // following test.
        Audio::SetPaused(false);
        Audio::Shutdown();
        Log::SetQuiet(false);
        if (hadDriver_) setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }
    std::string saved_;
    bool hadDriver_ = false;
};

}  // namespace

TEST_F(AudioDriver, WithoutAnyDeviceEverythingRunsSilently) {
    Start("no_such_driver");
    EXPECT_TRUE(Audio::initialized());
    EXPECT_FALSE(Audio::hasDevice());
    // An id of 0 means that no voice was given, so a nonzero id shows the sound was accepted even
    // without a device.
    EXPECT_NE(Audio::PlayOneShot("shot", 0.8f), 0u);
    uint32_t v = Audio::Play("explosion", 1.f, true);  // a loop: it cannot end on its own
    EXPECT_TRUE(Audio::IsPlaying(v)) << "silent sounds are still kept";
    Audio::Stop(v);
    // 64 floats are room for 32 frames of two channels.
    std::vector<float> buf(64);
    Audio::mixer()->Mix(buf.data(), 32);  // no device: this thread plays the device's part
    EXPECT_FALSE(Audio::IsPlaying(v));
    EXPECT_EQ(Audio::PlayOneShot("no_such_sound"), 0u);
    Audio::SetMute(true);
    EXPECT_TRUE(Audio::mute());
}

TEST_F(AudioDriver, DummyDeviceOpensAndClosesCleanly) {
    Start("dummy", true);
    EXPECT_TRUE(Audio::initialized());
    EXPECT_TRUE(Audio::mute());
    ASSERT_NE(Audio::mixer(), nullptr);
    EXPECT_TRUE(Audio::mixer()->muted());
    for (const char* n : {"shot", "coin", "explosion"}) Audio::PlayOneShot(n);
    Audio::Init(false);  // a second Init only changes the mute
    EXPECT_FALSE(Audio::mixer()->muted());
}

TEST_F(AudioDriver, ListenerPauseReachesTheMixerAndOutlivesARestart) {
    Start("no_such_driver");
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(Audio::mixer()->paused());
    // The pause is not set again after the restart, so it has to come from state that Shutdown
    // leaves alone.
    Audio::Shutdown();
    Audio::Init(false);
    EXPECT_TRUE(Audio::mixer()->paused());
    AudioListener::SetPause(false);
    EXPECT_FALSE(Audio::mixer()->paused());
}

// The player's sound setting and the window's trip to the background each silence the
// output; coming back to the foreground must not undo the setting, nor the setting the
// background hold.
TEST_F(AudioDriver, BackgroundHoldAndSoundSettingAreSeparateSwitches) {
    Start("no_such_driver");
    struct Step {
        const char* what;
        bool paused, suspended, silent;
    };
    // The steps run in order on one mixer, and silent is paused or suspended. In the fourth step
    // only the suspension is lifted, so the mixer must stay paused.
    for (const Step& s : {Step{"both off", false, false, false}, Step{"setting off", true, false, true},
                          Step{"setting off, in the background", true, true, true},
                          Step{"setting off, back in front", true, false, true}, Step{"in the background", false, true, true},
                          Step{"back in front", false, false, false}}) {
        SCOPED_TRACE(s.what);
        Audio::SetPaused(s.paused);
        Audio::SetSuspended(s.suspended);
        EXPECT_EQ(Audio::mixer()->paused(), s.silent);
        // Reports the setting alone: in the background with the setting on, it is false while the
        // mixer is paused.
        EXPECT_EQ(Audio::paused(), s.paused);
    }
}

// Uses no fixture, so Init has not run. The first check also fails if an earlier test left the
// module running.
TEST(AudioUninitialised, CallsBeforeInitDoNothing) {
    EXPECT_FALSE(Audio::initialized());
    EXPECT_EQ(Audio::PlayOneShot("shot"), 0u);
    EXPECT_FALSE(Audio::IsPlaying(1));
    Audio::Stop(1);
    Audio::Pump();
    Scene scene;
    auto* src = scene.CreateGameObject("Gun")->AddComponent<AudioSource>();
    src->clip = "shot";
    src->Play();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioDriver, SourcePlaysOnAwakeAndStopsWhenHidden) {
    Start("no_such_driver");
    Scene scene;
    GameObject* go = scene.CreateGameObject("Engine");
    // Inactive while clip and loop are filled in, so that play-on-awake starts at SetActive(true)
    // with both in place.
    go->SetActive(false);
    auto* src = go->AddComponent<AudioSource>();
    src->clip = "explosion";
    src->loop = true;
    go->SetActive(true);
    EXPECT_TRUE(src->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    go->SetActive(true);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    // src dangles from here on, so the result is read from the mixer's voice count after one Mix.
    // A loop would never leave that count by itself.
    scene.DestroyImmediate(go);
    std::vector<float> buf(64);
    Audio::mixer()->Mix(buf.data(), 32);  // no device: this thread plays the device's part
    EXPECT_EQ(Audio::mixer()->liveVoices(), 0) << "destroying the source stopped its loop";
}

TEST(AudioSourceContent, MissingSoundIsReported) {
    RegisterAudioTypes(TypeRegistry::Instance());
    Scene scene;
    auto tpl = Template::FromJson("Gun", Json::parse(R"({ "name": "Gun", "components": [
        { "type": "AudioSource", "clip": "kaboom", "volume": 1.5 },
        { "type": "AudioSource", "clip": "shot", "playOnAwake": false },
        { "type": "AudioListener" } ] })"));
    auto errors = BuildForCheck(scene, *tpl);
    // Joined into one text, so the checks depend on neither the order nor the number of the
    // errors.
    std::string all;
    for (auto& e : errors) all += e + "\n";
    EXPECT_NE(all.find("no sound \"kaboom\""), std::string::npos) << all;
    EXPECT_NE(all.find("volume: lies in 0..1"), std::string::npos) << all;
    EXPECT_EQ(all.find("\"shot\""), std::string::npos) << all;
}
