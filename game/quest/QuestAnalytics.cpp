#include "game/quest/QuestAnalytics.h"

#include "engine/scene/Log.h"

namespace game::QuestAnalytics {

namespace {
std::vector<Event>& Store() {
    static std::vector<Event> events;
    return events;
}
// A long session must not grow the record without end.
constexpr size_t kKept = 256;
}  // namespace

int QuestNumber(int stageNo, int questId) { return questId + stageNo * 100; }

void Send(Event e) {
    engine::Log::Info("analytics : {}", e.logEvent);
    auto& s = Store();
    if (s.size() >= kKept) s.erase(s.begin());
    s.push_back(std::move(e));
}

const std::vector<Event>& Sent() { return Store(); }
void Clear() { Store().clear(); }

}  // namespace game::QuestAnalytics
