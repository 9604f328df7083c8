#pragma once
// Whether the device can reach the network, asked before anything that would fetch a video.
// A desktop is taken as connected; the setting "network.offline" (TANKYARD_NETWORK_OFFLINE)
// plays the phone without a connection, so the no-connection paths can be walked.
namespace game {

bool NetworkReachable();

// Before a video: with a connection the sound is paused for it (true); without one the
// player is told so (false).
bool PauseSoundForVideo();

}  // namespace game
