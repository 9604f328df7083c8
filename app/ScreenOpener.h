#pragma once
// `--open NAME`: once the game has booted, opens the named screen through the screen
// directory for review: the lobby (and its variants, "UILobby:Debug") as soon as it shows,
// every other screen once play has started, over the play screen. The first quest's
// announcement comes with play; it is put away first so that it does not cover the screen
// under review (unless the review is of the quest popup itself).
#include "engine/scene/Component.h"

#include <string>

namespace app {

class ScreenOpener : public engine::Component {
public:
    std::string screen;
    bool opened = false;
    bool failed = false;

    // One error line naming the known screens when `name` is not one of them.
    static bool CheckName(const std::string& name);

    void Update() override;

private:
    // Seconds a play start may take to announce its quest.
    static constexpr float kAnnounceWait = 3.f;
    float playSeconds_ = 0;

    bool Ready() const;
    bool AnnouncementPutAway();
};

}  // namespace app
