#include "engine/platform/PreferenceStore.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Log.h"

#include <sqlite3.h>

#include <memory>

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

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    // A half-opened connection is closed by the fallback, after it has read what it can.
    if (!Open()) FallBackToMemory("open", SQLITE_CANTOPEN);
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

bool PreferenceStore::Open() {
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return false;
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
    if (!wal) return false;
    if (!Exec("PRAGMA synchronous=NORMAL")) return false;
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID")) {
        return false;
    }
    auto prep = [&](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    };
    return prep("SELECT value FROM prefs WHERE key = ?1", &get_) &&
           prep("INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                &set_) &&
           prep("DELETE FROM prefs WHERE key = ?1", &del_) && prep("DELETE FROM prefs", &delAll_) &&
           prep("SELECT key FROM prefs ORDER BY key", &keys_);
}

void PreferenceStore::Close() {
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
}  // namespace

std::optional<PreferenceStore::Entries> PreferenceStore::ReadSnapshot(const std::filesystem::path& file,
                                                                      std::string* error) {
    // Open the file as it stands, read-only, and take every row we can get. In a folder
    // we may not write, the WAL index cannot be created; the file is then read as an
    // unchanging snapshot (nobody else can change it there either).
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (error) *error = "no such file";
        return std::nullopt;
    }
    std::string why = "not a readable preference database";
    for (const char* mode : {"?mode=ro", "?mode=ro&immutable=1"}) {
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
    // Read everything still readable through the open connection first.
    bool imported = db_ && ReadAll(db_, memory_);
    Close();
    if (!imported) {
        memory_.clear();
        ImportReadable();
    }
    if (!reported_) {
        reported_ = true;
        Log::Error("PreferenceStore: cannot {} {} ({}); saves are kept in memory for this run and will be lost on exit",
                   what, file_.string(), detail);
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
    }
    for (auto& [k, v] : memory_) out.push_back(k);
    return out;
}

}  // namespace engine
