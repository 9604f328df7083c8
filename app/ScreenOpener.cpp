/*
 * Waits, frame by frame, until the requested screen can be shown, then asks PopupDirectory to open
 * it, once. Update checks readiness first and the quest announcement second, so the announcement
 * wait counts only frames in which play has started. Success and failure each set a flag that ends
 * the work.
 */
#include "app/ScreenOpener.h"

#include "engine/scene/Log.h"
#include "engine/time/Time.h"
#include "game/play/GamePlayManager.h"
#include "game/quest/UIPopup_QuestInfo.h"
#include "game/ui/PopupDirectory.h"
#include "game/ui/UILobby.h"
#include "game/ui/UIManager.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace app {

bool ScreenOpener::CheckName(const std::string& name) {
    if (game::PopupDirectory::Has(name)) return true;
    engine::Log::Error("--open: unknown screen \"{}\"; known screens: {}", name, fmt::join(game::PopupDirectory::Names(), ", "));
    return false;
}

bool ScreenOpener::Ready() const {
    // Searching from position 0 only makes this a prefix test, so "UILobby:Debug" takes this
    // branch too.
    if (screen.rfind("UILobby", 0) == 0) {
        game::UIManager* ui = game::UIManager::IsInstance() ? game::UIManager::instance() : nullptr;
        game::UILobby* lobby = ui ? ui->GetLobbyUI() : nullptr;
        return lobby && lobby->gameObject()->activeInHierarchy();
    }
    return game::GamePlayManager::IsInstance() && game::GamePlayManager::instance()->IsStartPlay();
}

bool ScreenOpener::AnnouncementPutAway() {
    if (screen.rfind("UILobby", 0) == 0 || screen.rfind("UIPopup_QuestInfo", 0) == 0) return true;
    if (game::UIPopup_QuestInfo::GetActive()) {
        game::UIPopup_QuestInfo::SetActive(false);
        return true;
    }
    // With no announcement up, frame times add up to kAnnounceWait and the screen is then opened
    // anyway, so a start that announces no quest does not block it.
    playSeconds_ += engine::Time::deltaTime();
    return playSeconds_ >= kAnnounceWait;
}

void ScreenOpener::Update() {
    if (opened || failed || !Ready() || !AnnouncementPutAway()) return;
    if (game::PopupDirectory::Open(screen)) {
        opened = true;
        engine::Log::Info("--open: {} is open", screen);
        return;
    }
    failed = true;
    engine::Log::Error("--open: the screen \"{}\" could not be opened", screen);
}

}  // namespace app
