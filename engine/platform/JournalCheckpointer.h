#pragma once
// Copies the preference store's journal back into its file on a thread of its own.
//
// A set commits into the journal at once (that is what makes it survive a kill); copying
// the journal into the database file and flushing both to disk is the slow part, tens of
// milliseconds on a busy disk. The store hands that part to this thread so no frame waits
// for the disk. The thread has its own connection to the file and checkpoints without
// blocking writers: the game's sets go on committing while it works.
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

class JournalCheckpointer {
public:
    explicit JournalCheckpointer(std::filesystem::path file);
    // Finishes a checkpoint under way (never starts a new one) and closes the connection.
    ~JournalCheckpointer();
    JournalCheckpointer(const JournalCheckpointer&) = delete;
    JournalCheckpointer& operator=(const JournalCheckpointer&) = delete;

    // Asks for a checkpoint soon; cheap, never waits.
    void Request();
    // Waits until every requested checkpoint has run (for tools and tests that look at the
    // file itself).
    void WaitIdle();
    // Checkpoints completed so far (each one copied the whole journal into the file).
    unsigned Completed() const;

private:
    void Run();
    bool Checkpoint();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;  // used on the thread only
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    bool requested_ = false, busy_ = false, stop_ = false;
    unsigned completed_ = 0;
    std::thread thread_;
};

}  // namespace engine
