#pragma once
// The quest events the game reports: quest started, goal reached, reward claimed. Each is
// written to the log and kept in a short in-memory record; the analytics service takes
// them from here once it exists (one place to route them).
#include <string>
#include <vector>

namespace game::QuestAnalytics {

// The number a quest is reported by: stage × 100 + quest id (quest 3 of stage 12 is 1203).
int QuestNumber(int stageNo, int questId);

enum class Progression { Start, Fail, Complete };

struct Event {
    std::string logEvent;     // "QuestStart:1203"
    Progression status;       // the progression event's status
    std::string progression;  // its text: the quest number
    std::string publisher;    // the publisher's event name, empty when none is sent
    std::string questNo;      // its "QuestNo" parameter
};

void Send(Event e);
// The events sent since start or the last Clear (tests and the autopilot read them).
const std::vector<Event>& Sent();
void Clear();

}  // namespace game::QuestAnalytics
