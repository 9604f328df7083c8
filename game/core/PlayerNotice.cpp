/*
 * Keeps waiting notices in one list shared by the whole program.
 */
#include "game/core/PlayerNotice.h"

#include "engine/scene/Log.h"

#include <algorithm>
#include <utility>

namespace game {

std::vector<std::string>& PlayerNotice::Pending() {
    static std::vector<std::string> pending;
    return pending;
}

void PlayerNotice::Post(const std::string& text) {
    auto& pending = Pending();
    // Only waiting texts are compared, so the same text can be queued again after TakeAll.
    if (std::find(pending.begin(), pending.end(), text) != pending.end()) return;
    engine::Log::Warn("notice: {}", text);
    pending.push_back(text);
}

std::vector<std::string> PlayerNotice::TakeAll() { return std::exchange(Pending(), {}); }

bool PlayerNotice::HasPending() { return !Pending().empty(); }

}  // namespace game
