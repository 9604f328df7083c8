#pragma once
// Texts by key, kept in an SQLite database in the data folder.
//
// Every set is its own committed transaction in a WAL journal with synchronous=NORMAL:
// killing the process at any moment loses nothing that was set before, never leaves a
// half-written value, and no set waits for the disk to flush. (A power cut may lose the
// last few sets; the file stays whole.)
//
// A damaged database (cut short, a bad page, not a database at all, a folder in its place)
// is moved aside under a new name (kept, never deleted), every entry that can still be
// read is copied into a fresh file, and the store goes on with that; the game hears of it
// once through TakeReports().
//
// A database that cannot be opened or written (read-only folder, full disk) is reported
// once, as an error naming the file, and the store carries on in memory with everything
// it could still read, so the game keeps running; nothing from then on reaches the disk.
//
// The journal is kept small: it is checkpointed every few hundred kilobytes and cut back
// after each checkpoint, so a nearly full disk still takes the next save. Checkpoints (the
// copy back into the file and its flush to disk) run on a thread of their own, so a set
// costs a frame only the write into the journal; a set is committed, and survives a kill,
// before it returns, as it always was.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class JournalCheckpointer;

class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.db";

    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The store of the current data folder (Platform::DataDir() / kFileName); reopened
    // when the data folder changes.
    static PreferenceStore& Default();
    // Closes the default store (the next Default() opens it again).
    static void CloseDefault();

    // The empty text for a missing key.
    std::string GetString(std::string_view key);
    std::optional<std::string> Find(std::string_view key);
    bool HasKey(std::string_view key);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::vector<std::string> Keys();  // sorted

    // Every entry of the database file, read without writing anything: for tools that
    // look at a game's saves, possibly while the game runs. nullopt (and the reason in
    // `error`) when the file is missing or unreadable.
    using Entries = std::map<std::string, std::string, std::less<>>;
    static std::optional<Entries> ReadSnapshot(const std::filesystem::path& file, std::string* error = nullptr);

    // What happened to the file that the player should hear about; each is reported once.
    struct Report {
        enum class Kind { Recovered, NotSaving };
        Kind kind;
        std::string detail;  // for the log: the file, where the damaged one went, the reason
        size_t salvaged = 0;  // Recovered: entries copied into the fresh file
    };
    std::vector<Report> TakeReports() { return std::exchange(reports_, {}); }
    bool HasReports() const { return !reports_.empty(); }

    // The journal limits (bytes): a checkpoint runs once the journal passes the first, and
    // leaves the journal file no larger than the second.
    static constexpr int kCheckpointPages = 64;
    static constexpr long long kJournalSizeLimit = 512 * 1024;
    // A journal this long means the thread falls behind: the set that reaches it copies back
    // on its own.
    static constexpr int kBackstopPages = 2 * kCheckpointPages;

    // Waits for the checkpoints asked for so far; and how many ran (copied the whole journal).
    void WaitForCheckpoints();
    unsigned CheckpointsDone() const;

    // False once the store has fallen back to memory (or never opened its file).
    bool IsPersistent() const { return db_ != nullptr; }
    const std::filesystem::path& File() const { return file_; }

private:
    // SQLITE_OK, or the code of the first step that failed.
    int Open();
    // Moves a damaged file aside, copies what can be read into a fresh one; false when
    // even that fails (the store then goes to memory with what was read).
    bool Recover(const std::string& why);
    void Close();
    // Called on any failed statement: reports once, keeps what is readable, goes to memory.
    void FallBackToMemory(const char* what, int code);
    void ImportReadable();
    bool Exec(const char* sql);
    // After every commit, with the journal's length in pages.
    static int AfterCommit(void* self, sqlite3* db, const char* name, int journalPages);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    sqlite3_stmt* delAll_ = nullptr;
    sqlite3_stmt* keys_ = nullptr;
    std::unique_ptr<JournalCheckpointer> checkpointer_;  // while the file is open
    Entries memory_;  // used only after a fallback
    bool reported_ = false;
    bool triedRecovery_ = false;  // a damaged file is mended once a run, never in a loop
    std::vector<Report> reports_;
};

}  // namespace engine
