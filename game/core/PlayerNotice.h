#pragma once
// Messages the player must read once, outside any screen's own flow: the save file was
// damaged and mended, progress can no longer be saved. The save side posts them; whoever
// shows notices (today the window host's notice line) takes them each frame.
//
// Posting logs the text as a warning too, so a headless run and the log keep a record.
#include <string>
#include <vector>

namespace game {

class PlayerNotice {
public:
    // Queues `text` unless the same text is already waiting (one notice per event).
    static void Post(const std::string& text);
    // Every notice posted since the last call, oldest first; the queue is then empty.
    static std::vector<std::string> TakeAll();
    static bool HasPending();

private:
    static std::vector<std::string>& Pending();
};

}  // namespace game
