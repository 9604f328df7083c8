#include "engine/platform/JournalCheckpointer.h"

#include <sqlite3.h>

namespace engine {

JournalCheckpointer::JournalCheckpointer(std::filesystem::path file) : file_(std::move(file)) {
    thread_ = std::thread([this] { Run(); });
}

JournalCheckpointer::~JournalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    if (db_) sqlite3_close_v2(db_);
}

void JournalCheckpointer::Request() {
    {
        std::lock_guard lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

void JournalCheckpointer::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return (!requested_ && !busy_) || stop_; });
}

unsigned JournalCheckpointer::Completed() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

void JournalCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stop_; });
        if (stop_) break;
        requested_ = false;
        busy_ = true;
        lock.unlock();
        const bool whole = Checkpoint();
        lock.lock();
        busy_ = false;
        if (whole) ++completed_;
        idle_.notify_all();
    }
    idle_.notify_all();
}

bool JournalCheckpointer::Checkpoint() {
    if (!db_) {
        // Never creates the file: the store made it, and a file moved aside stays aside.
        if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
            return false;
        }
        sqlite3_busy_timeout(db_, 100);
    }
    // Passive: copies what no reader still needs and never holds up the game's writes. A
    // journal that stays partly uncopied is taken up again by the next request.
    int logFrames = 0, copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
    return rc == SQLITE_OK && copied == logFrames;
}

}  // namespace engine
