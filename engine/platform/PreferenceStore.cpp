#include "engine/platform/PreferenceStore.h"

#include "engine/platform/JournalCheckpointer.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Log.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

namespace engine {
namespace {
struct DefaultStore {
    unsigned generation = 0;
    std::unique_ptr<PreferenceStore> store;
};

DefaultStore& Shared() {
    static DefaultStore s;
    return s;
}

// Statements are reset on every exit path so the next call starts clean and a read
// never holds the WAL open.
struct StmtReset {
    sqlite3_stmt* s;
    ~StmtReset() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    const void* p = sqlite3_column_blob(s, column);
    int n = sqlite3_column_bytes(s, column);
    return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
}
}  // namespace

namespace {
// Codes that say the file's content is broken, as opposed to a folder or disk that does
// not let us write.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}
}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    // A folder where the file belongs is damage too: nothing could ever be saved there.
    int rc = std::filesystem::is_directory(file_, ec) ? SQLITE_NOTADB : Open();
    if (rc == SQLITE_OK) return;
    if (IsDamage(rc)) {
        std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        if (rc == SQLITE_NOTADB && !db_) why = "not a database file";
        Close();
        if (Recover(why)) return;
    }
    // A half-opened connection is closed by the fallback, after it has read what it can.
    FallBackToMemory("open", rc);
}

PreferenceStore::~PreferenceStore() { Close(); }

PreferenceStore& PreferenceStore::Default() {
    DefaultStore& s = Shared();
    if (!s.store || s.generation != Platform::DataDirGeneration()) {
        s.store.reset();  // close the old file before the new one opens
        s.generation = Platform::DataDirGeneration();
        Platform::EnsureDataDir();
        s.store = std::make_unique<PreferenceStore>(Platform::DataDir() / kFileName);
    }
    return *s.store;
}

void PreferenceStore::CloseDefault() { Shared().store.reset(); }

bool PreferenceStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int PreferenceStore::Open() {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return rc;
    // Another process (the prefs dump tool) may hold the file for a moment.
    sqlite3_busy_timeout(db_, 2000);
    // journal_mode answers with the mode in force; anything but "wal" means the folder
    // does not let us keep the journal beside the file.
    bool wal = false;
    sqlite3_stmt* mode = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) == SQLITE_OK &&
        sqlite3_step(mode) == SQLITE_ROW) {
        wal = ColumnText(mode, 0) == "wal";
    }
    sqlite3_finalize(mode);
    if (int err = sqlite3_errcode(db_); IsDamage(err)) return err;
    if (!wal) return SQLITE_CANTOPEN;
    auto failed = [&] {
        int err = sqlite3_errcode(db_);
        return err == SQLITE_OK ? SQLITE_ERROR : err;
    };
    if (!Exec("PRAGMA synchronous=NORMAL")) return failed();
    // A short journal, cut back after every checkpoint: the store never needs more than a
    // few hundred kilobytes of free disk beyond the file itself. The checkpoints run on
    // their own thread (the hook replaces the one that would run them inside a set).
    if (!Exec(fmt::format("PRAGMA journal_size_limit={}", kJournalSizeLimit).c_str())) return failed();
    sqlite3_wal_hook(db_, &PreferenceStore::AfterCommit, this);
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID")) {
        return failed();
    }
    // A damaged page can lie anywhere; the check reads every page once (the file is small).
    sqlite3_stmt* check = nullptr;
    bool whole = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
                 sqlite3_step(check) == SQLITE_ROW && ColumnText(check, 0) == "ok";
    sqlite3_finalize(check);
    if (!whole) return SQLITE_CORRUPT;
    auto prep = [&](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    };
    bool prepared =
        prep("SELECT value FROM prefs WHERE key = ?1", &get_) &&
        prep("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value", &set_) &&
        prep("DELETE FROM prefs WHERE key = ?1", &del_) && prep("DELETE FROM prefs", &delAll_) &&
        prep("SELECT key FROM prefs ORDER BY key", &keys_);
    if (!prepared) return failed();
    checkpointer_ = std::make_unique<JournalCheckpointer>(file_);
    return SQLITE_OK;
}

int PreferenceStore::AfterCommit(void* self, sqlite3* db, const char*, int journalPages) {
    auto* store = static_cast<PreferenceStore*>(self);
    if (journalPages >= kCheckpointPages && store->checkpointer_) store->checkpointer_->Request();
    // Sets faster than the disk takes them: copy back here, as every set did before the
    // thread, so the journal cannot outgrow the disk.
    if (journalPages >= kBackstopPages) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

void PreferenceStore::WaitForCheckpoints() {
    if (checkpointer_) checkpointer_->WaitIdle();
}

unsigned PreferenceStore::CheckpointsDone() const { return checkpointer_ ? checkpointer_->Completed() : 0; }

void PreferenceStore::Close() {
    checkpointer_.reset();  // its connection goes first: the last one to close tidies the journal
    for (sqlite3_stmt** s : {&get_, &set_, &del_, &delAll_, &keys_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

namespace {
// Percent-encodes what a URI path cannot carry literally.
std::string UriPath(const std::filesystem::path& p) {
    std::string out;
    for (char c : p.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            out += '%';
            out += hex[(static_cast<unsigned char>(c) >> 4) & 15];
            out += hex[static_cast<unsigned char>(c) & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// Reads every row through `db`; false when the table cannot be read at all.
bool ReadAll(sqlite3* db, PreferenceStore::Entries& into) {
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &all, nullptr) != SQLITE_OK) {
        sqlite3_finalize(all);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) into[ColumnText(all, 0)] = ColumnText(all, 1);
    sqlite3_finalize(all);
    return rc == SQLITE_DONE;
}

// Every entry that can still be read through `db`: the keys from both ends of the table
// (a bad page stops a walk, but not the walk from the other side), then each value on its
// own, so one unreadable value costs only its own entry.
void SalvageFrom(sqlite3* db, PreferenceStore::Entries& out) {
    std::set<std::string> keys;
    for (const char* sql : {"SELECT key FROM prefs ORDER BY key", "SELECT key FROM prefs ORDER BY key DESC"}) {
        sqlite3_stmt* walk = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &walk, nullptr) == SQLITE_OK)
            while (sqlite3_step(walk) == SQLITE_ROW) keys.insert(ColumnText(walk, 0));
        sqlite3_finalize(walk);
    }
    sqlite3_stmt* get = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &get, nullptr) == SQLITE_OK) {
        for (const std::string& key : keys) {
            BindText(get, 1, key);
            if (sqlite3_step(get) == SQLITE_ROW) out[key] = ColumnText(get, 0);
            sqlite3_reset(get);
        }
    }
    sqlite3_finalize(get);
}

// A file cut short still says in its header how many pages it had, and SQLite refuses it
// whole. A copy in memory, told the pages it really has (and no journal), reads up to the
// cut.
void SalvageCutShort(const std::filesystem::path& file, PreferenceStore::Entries& out) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 512 || bytes.compare(0, 16, std::string("SQLite format 3\0", 16)) != 0) return;
    auto byte = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[i])); };
    size_t pageSize = (byte(16) << 8) | byte(17);
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return;
    const size_t pages = bytes.size() / pageSize;
    if (pages == 0) return;
    bytes.resize(pages * pageSize);
    for (int i = 0; i < 4; ++i) bytes[28 + static_cast<size_t>(i)] = static_cast<char>((pages >> (24 - 8 * i)) & 0xff);
    bytes[18] = bytes[19] = 1;  // a plain file: the journal stays out of it
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return;
    }
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (image) {
        std::memcpy(image, bytes.data(), bytes.size());
        const auto n = static_cast<sqlite3_int64>(bytes.size());
        // The image is handed over: SQLite frees it with the connection.
        if (sqlite3_deserialize(db, "main", image, n, n, SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) ==
            SQLITE_OK) {
            SalvageFrom(db, out);
        }
    }
    sqlite3_close_v2(db);
}

// Every entry that can still be read from a damaged file, with its journal.
PreferenceStore::Entries Salvage(const std::filesystem::path& file) {
    PreferenceStore::Entries out;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return out;
    sqlite3* db = nullptr;
    std::string uri = "file:" + UriPath(file) + "?mode=ro";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK)
        SalvageFrom(db, out);
    sqlite3_close_v2(db);
    if (out.empty()) SalvageCutShort(file, out);
    return out;
}

// The first free name beside `file` for its damaged copy: prefs.db.damaged, .damaged.2, ...
std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::filesystem::path p = file;
        p += n == 1 ? ".damaged" : ".damaged." + std::to_string(n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(p, ec))) return p;
    }
}
}  // namespace

bool PreferenceStore::Recover(const std::string& why) {
    triedRecovery_ = true;
    Entries salvaged = Salvage(file_);
    const std::filesystem::path aside = AsideName(file_);
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        memory_ = std::move(salvaged);
        Log::Error("PreferenceStore: {} is damaged ({}) and cannot be moved aside ({})", file_.string(), why, ec.message());
        return false;
    }
    // The journal and its index belong to the damaged file and go with it.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path from = file_;
        from += suffix;
        std::filesystem::path to = aside;
        to += suffix;
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
    }
    if (Open() != SQLITE_OK) {
        Close();
        memory_ = std::move(salvaged);
        return false;
    }
    // One transaction: the fresh file holds all of the salvage or none of it.
    bool copied = Exec("BEGIN");
    for (const auto& [key, value] : salvaged) {
        if (!copied) break;
        StmtReset r{set_};
        BindText(set_, 1, key);
        BindText(set_, 2, value);
        copied = sqlite3_step(set_) == SQLITE_DONE;
    }
    copied = copied && Exec("COMMIT");
    if (!copied) {
        Exec("ROLLBACK");
        Close();
        memory_ = std::move(salvaged);
        return false;
    }
    std::string detail = fmt::format("{} was damaged ({}); it is kept as {} and the {} entries that could be read "
                                     "were copied into a fresh file",
                                     file_.string(), why, aside.string(), salvaged.size());
    Log::Error("PreferenceStore: {}", detail);
    reports_.push_back({Report::Kind::Recovered, detail, salvaged.size()});
    return true;
}

std::optional<PreferenceStore::Entries> PreferenceStore::ReadSnapshot(const std::filesystem::path& file,
                                                                      std::string* error) {
    // Open the file as it stands, read-only, and take every row we can get. Without a
    // journal beside the file (no game running, none crashed) it is read as an unchanging
    // snapshot, which creates no journal or index files; otherwise through the journal, so
    // a running game's latest writes are seen. In a folder we may not write, the index
    // cannot be created; the file is then read as a snapshot too.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (error) *error = "no such file";
        return std::nullopt;
    }
    std::filesystem::path wal = file;
    wal += "-wal";
    std::vector<const char*> modes = {"?mode=ro", "?mode=ro&immutable=1"};
    if (!std::filesystem::exists(wal, ec)) modes = {"?mode=ro&immutable=1"};
    std::string why = "not a readable preference database";
    for (const char* mode : modes) {
        sqlite3* ro = nullptr;
        std::string uri = "file:" + UriPath(file) + mode;
        Entries entries;
        bool ok = sqlite3_open_v2(uri.c_str(), &ro, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
        if (ok) sqlite3_busy_timeout(ro, 2000);
        ok = ok && ReadAll(ro, entries);
        if (!ok && ro) why = sqlite3_errmsg(ro);
        sqlite3_close_v2(ro);
        if (ok) return entries;
    }
    if (error) *error = why;
    return std::nullopt;
}

void PreferenceStore::ImportReadable() {
    if (auto entries = ReadSnapshot(file_)) memory_ = std::move(*entries);
}

void PreferenceStore::FallBackToMemory(const char* what, int code) {
    std::string detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    bool salvaged = triedRecovery_;  // a failed mend left its salvage in memory
    // Damage found during play is mended like damage found at the start (once a run).
    if (db_ && IsDamage(code) && !triedRecovery_) {
        Close();
        if (Recover(detail)) return;
        salvaged = true;
    }
    if (!salvaged) {
        // Read everything still readable through the open connection first.
        bool imported = db_ && ReadAll(db_, memory_);
        Close();
        if (!imported) {
            memory_.clear();
            ImportReadable();
        }
    }
    Close();
    if (!reported_) {
        reported_ = true;
        Log::Error("PreferenceStore: cannot {} {} ({}); saves are kept in memory for this run and will be lost on exit",
                   what, file_.string(), detail);
        reports_.push_back({Report::Kind::NotSaving, fmt::format("cannot {} {} ({})", what, file_.string(), detail), 0});
    }
}

std::optional<std::string> PreferenceStore::Find(std::string_view key) {
    if (!db_) {
        auto it = memory_.find(key);
        if (it == memory_.end()) return std::nullopt;
        return it->second;
    }
    int rc;
    {
        StmtReset r{get_};
        BindText(get_, 1, key);
        rc = sqlite3_step(get_);
        if (rc == SQLITE_ROW) return ColumnText(get_, 0);
        if (rc == SQLITE_DONE) return std::nullopt;
    }
    FallBackToMemory("read", rc);
    return Find(key);
}

std::string PreferenceStore::GetString(std::string_view key) {
    auto v = Find(key);
    return v ? std::move(*v) : std::string();
}

bool PreferenceStore::HasKey(std::string_view key) { return Find(key).has_value(); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (db_) {
        int rc;
        {
            StmtReset r{set_};
            BindText(set_, 1, key);
            BindText(set_, 2, value);
            rc = sqlite3_step(set_);
        }
        if (rc == SQLITE_DONE) return;
        FallBackToMemory("write", rc);  // finalizes the statements: only after the reset above
        if (db_) return SetString(key, value);  // mended: write to the fresh file
    }
    memory_.insert_or_assign(std::string(key), std::string(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (db_) {
        int rc;
        {
            StmtReset r{del_};
            BindText(del_, 1, key);
            rc = sqlite3_step(del_);
        }
        if (rc == SQLITE_DONE) return;
        FallBackToMemory("write", rc);
        if (db_) return DeleteKey(key);
    }
    if (auto it = memory_.find(key); it != memory_.end()) memory_.erase(it);
}

void PreferenceStore::DeleteAll() {
    if (db_) {
        int rc;
        {
            StmtReset r{delAll_};
            rc = sqlite3_step(delAll_);
        }
        if (rc == SQLITE_DONE) return;
        FallBackToMemory("write", rc);
        if (db_) return DeleteAll();
    }
    memory_.clear();
}

std::vector<std::string> PreferenceStore::Keys() {
    std::vector<std::string> out;
    if (db_) {
        int rc;
        {
            StmtReset r{keys_};
            while ((rc = sqlite3_step(keys_)) == SQLITE_ROW) out.push_back(ColumnText(keys_, 0));
        }
        if (rc == SQLITE_DONE) return out;
        out.clear();
        FallBackToMemory("read", rc);
        if (db_) return Keys();
    }
    for (auto& [k, v] : memory_) out.push_back(k);
    return out;
}

}  // namespace engine
