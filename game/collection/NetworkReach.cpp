/*
 * Turns the offline setting into a yes or no, and on no has the shared UI tell the player, if a
 * UIGlobal exists.
 */
#include "game/collection/NetworkReach.h"

#include "engine/audio/AudioListener.h"
#include "engine/platform/Settings.h"
#include "game/ui/UIGlobal.h"

namespace game {

bool NetworkReachable() { return !engine::Settings::GetBool("network.offline", false); }

bool PauseSoundForVideo() {
    if (NetworkReachable()) {
        engine::AudioListener::SetPause(true);
        return true;
    }
    if (UIGlobal* bar = UIGlobal::instance()) bar->ShowInternetFail();
    return false;
}

}  // namespace game
