/*
 * Exercises a key-value store kept in one file: ordinary sets and gets, snapshots read beside an
 * open writer, a writer killed at work, journal checkpoints, folders and disks that refuse writes,
 * and damaged files. A typical test writes through one store, lets it go out of scope, then opens
 * another on the same path to see what really reached the file. Cases that need a kill, another
 * user or a resource limit run in forked children, which answer by pipe or exit code because a
 * gtest failure recorded in a child never reaches the parent. ValueFor and ParseValue supply
 * values that can check themselves.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/scene/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <thread>

namespace {

using engine::PreferenceStore;

// gtest builds a new fixture object for each test, so each one starts in its own folder with no
// store file yet.
class PreferenceStoreTest : public ::testing::Test {
protected:
    support::TempFolder dir;
    // Only names the path. The file appears when a store is first opened on it, which the snapshot
    // test depends on.
    std::filesystem::path File() const { return dir.path() / PreferenceStore::kFileName; }
};

TEST_F(PreferenceStoreTest, SetGetDeleteAndAbsentKeys) {
    PreferenceStore store(File());
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetString("GameData"), "");
    EXPECT_FALSE(store.HasKey("GameData"));

    store.SetString("GameData", "abc");
    store.SetString("TankData_1", "{\"exp\":0}");
    store.SetString("GameData", "def");  // replaces, never duplicates
    EXPECT_EQ(store.GetString("GameData"), "def");
    EXPECT_TRUE(store.HasKey("TankData_1"));
    // The comparison is ordered. GameData comes first although it was set again last, so replacing
    // a value must not move its key to the end.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"GameData", "TankData_1"}));

    store.DeleteKey("GameData");
    // Deleting an absent key must be harmless; the checks below show that the other key is
    // untouched.
    store.DeleteKey("NeverSet");
    EXPECT_FALSE(store.HasKey("GameData"));
    EXPECT_EQ(store.GetString("TankData_1"), "{\"exp\":0}");

    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
}

TEST_F(PreferenceStoreTest, KeysAndValuesAreTakenLiterally) {
    // Keys are bound parameters: quotes and SQL text are just characters.
    const std::pair<std::string, std::string> cases[] = {
        {"it's", "quote"},
        {"x'); DELETE FROM prefs; --", "injection attempt"},
        {"%", "like wildcard"},
        {"empty", ""},
        {"nul", std::string("a\0b", 3)},
        {"utf8 \xea\xb8\x88", "\xec\x9c\xa0\xec\xa0\x80"},
        {"long", std::string(200'000, 'z')},
    };
    {
        // The inner scope closes this store, so the values below are read back from the file and
        // not from a live object.
        PreferenceStore store(File());
        for (auto& [k, v] : cases) store.SetString(k, v);
    }
    PreferenceStore reopened(File());
    for (auto& [k, v] : cases) {
        // Find tells a stored empty value from an absent key. GetString gives an empty string for
        // both, so it could not check the "empty" case.
        auto got = reopened.Find(k);
        ASSERT_TRUE(got) << k;
        EXPECT_EQ(*got, v) << k;
    }
    // Seven keys in, seven out: no two were merged, and the key holding a DELETE statement removed
    // nothing.
    EXPECT_EQ(reopened.Keys().size(), std::size(cases));
}

TEST_F(PreferenceStoreTest, DefaultStoreFollowsTheDataFolder) {
    support::TempFolder other;
    engine::Platform::SetDataDir(dir.path());
    PreferenceStore::Default().SetString("where", "first");
    engine::Platform::SetDataDir(other.path());
    // The store is looked up again on every call here, because Default() must switch files once
    // the data folder changes. A reference kept from before the switch would not test that.
    EXPECT_FALSE(PreferenceStore::Default().HasKey("where"));
    PreferenceStore::Default().SetString("where", "second");
    engine::Platform::SetDataDir(dir.path());
    EXPECT_EQ(PreferenceStore::Default().GetString("where"), "first");
    // Closed while both folders still exist; they are removed when the test ends, and the default
    // store outlives a single test.
    PreferenceStore::CloseDefault();
    engine::Platform::ResetDataDir();
    EXPECT_TRUE(std::filesystem::exists(other.path() / PreferenceStore::kFileName));
}

TEST_F(PreferenceStoreTest, SnapshotSeesLiveWritesAndNeverCreatesOrChangesTheFile) {
    std::string why;
    EXPECT_FALSE(PreferenceStore::ReadSnapshot(File(), &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(std::filesystem::exists(File())) << "looking must not create a store";

    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the snapshot is tried.
    std::ofstream(dir.path() / "junk.db") << "not a database at all, just some text";
    EXPECT_FALSE(PreferenceStore::ReadSnapshot(dir.path() / "junk.db"));

    // The writer stays open, so its sets sit in the journal, not yet in the main file.
    PreferenceStore live(File());
    live.SetString("GameData", "one");
    live.SetString("TankData_1", "{\"exp\":3}");
    // Taken while the writer is still open, so the snapshot has to read the journal as well as the
    // main file.
    auto snap = PreferenceStore::ReadSnapshot(File());
    ASSERT_TRUE(snap);
    EXPECT_EQ(*snap, (PreferenceStore::Entries{{"GameData", "one"}, {"TankData_1", "{\"exp\":3}"}}));
    live.SetString("GameData", "two");  // the reader holds no lock that blocks the game
    EXPECT_EQ(live.GetString("GameData"), "two");
    EXPECT_EQ(PreferenceStore::ReadSnapshot(File())->at("GameData"), "two");
}

// The value written for sequence number n: self-describing, so a torn write shows.
std::string ValueFor(uint32_t n) {
    // Lengths run from 1 to 5000 and jump about from one n to the next. For n = 1 this is 1 + 7919
    // % 5000 = 2920, giving "1:2920:", then 2920 letters b, then ":end". For large n the unsigned
    // product wraps, which is harmless because the same n still gives the same length.
    size_t len = 1 + (n * 7919u) % 5000;
    std::string body(len, static_cast<char>('a' + n % 26));
    return std::to_string(n) + ":" + std::to_string(len) + ":" + body + ":end";
}

// Takes n from the text before the first colon, rebuilds the full value for it and compares, so a
// single missing or foreign byte gives false. n may already be set when the result is false, and a
// prefix that is not a number makes stoul throw.
bool ParseValue(const std::string& v, uint32_t& n) {
    size_t a = v.find(':');
    if (a == std::string::npos) return false;
    n = static_cast<uint32_t>(std::stoul(v.substr(0, a)));
    return v == ValueFor(n);
}

// Each round forks a writer that stores values without end and sends every finished sequence
// number through a pipe. The parent kills it, reopens the file and checks that each key holds at
// least the last reported number. All rounds share one file, so later writers also start from what
// a killed one left behind.
TEST_F(PreferenceStoreTest, KillingTheWriterNeverLosesOrTearsACommittedValue) {
    constexpr int kKeys = 16;
    // A fixed seed repeats the same delays on each run, though the exact write that the kill
    // interrupts still varies.
    engine::Random::SetSeed(20261224);
    for (int round = 0; round < 6; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PreferenceStore store(File());
            // Round 1 starts at 1,000,000, round 2 at 2,000,000, so numbers keep growing across
            // rounds and "not older" can be tested with a plain comparison.
            for (uint32_t n = static_cast<uint32_t>(round) * 1'000'000u;; ++n) {
                // Sixteen keys are rewritten in turn: n = 17 replaces the value that n = 1 stored
                // under k1.
                store.SetString("k" + std::to_string(n % kKeys), ValueFor(n));
                // Reported only after the set returned: from here on it must survive.
                if (write(fds[1], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
            }
        }
        // A pipe reports its end only when every write end is closed. If the parent kept this one,
        // the draining loop after the kill would wait forever.
        close(fds[1]);
        // The kill lands at a random moment after the first write: a slow start (a loaded
        // machine, a sanitizer build) must not leave the round with nothing to check.
        std::map<int, uint32_t> lastReported;
        uint32_t n;
        // Blocks until the child's first report. Later reports for the same key overwrite earlier
        // ones, leaving the newest number per key.
        if (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) lastReported[static_cast<int>(n % kKeys)] = n;
        std::this_thread::sleep_for(std::chrono::milliseconds(engine::Random::Range(5, 120)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that ended by itself, for instance with exit code 3 after a failed pipe write,
        // would not have tested a kill.
        ASSERT_TRUE(WIFSIGNALED(status));

        while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) lastReported[static_cast<int>(n % kKeys)] = n;
        // The loop above has taken the numbers still buffered in the pipe; it stopped when read
        // returned 0, since the dead child held the last write end.
        close(fds[0]);
        ASSERT_FALSE(lastReported.empty()) << "the writer got nothing done in round " << round;

        PreferenceStore store(File());
        for (int k = 0; k < kKeys; ++k) {
            auto v = store.Find("k" + std::to_string(k));
            // A key not reported in this round promises nothing: it may be absent or still hold a
            // value from an earlier round.
            if (!lastReported.count(k)) continue;
            ASSERT_TRUE(v) << "key k" << k << " lost in round " << round;
            uint32_t stored = 0;
            ASSERT_TRUE(ParseValue(*v, stored)) << "torn value under k" << k;
            // A later write may have committed without being reported; never an older one.
            EXPECT_GE(stored, lastReported[k]) << "k" << k << " went back in time";
        }
    }
}

TEST_F(PreferenceStoreTest, TheJournalIsCopiedBackIntoTheFileOffTheWritersThread) {
    // Enough sets to pass the checkpoint length a few times over, with a value per key that
    // must reach the database file itself (read below without the journal).
    PreferenceStore::Entries expected;
    {
        PreferenceStore store(File());
        for (uint32_t n = 0; n < 120; ++n) {
            // Nine keys share 120 sets, so each is overwritten many times. The last value of k3
            // comes from n = 111.
            const std::string key = "k" + std::to_string(n % 9);
            store.SetString(key, ValueFor(n));
            expected[key] = ValueFor(n);
        }
        // Checkpoints run on another thread, so the count below is only meaningful after waiting
        // for them.
        store.WaitForCheckpoints();
        EXPECT_GE(store.CheckpointsDone(), 1u);
        // The last sets may still sit in the journal; one more checkpoint takes everything.
        store.SetString("last", std::string(PreferenceStore::kCheckpointPages * 4096, 'z'));
        // This one value is as long as kCheckpointPages blocks of 4096 bytes, enough to reach the
        // checkpoint length by itself.
        expected["last"] = std::string(PreferenceStore::kCheckpointPages * 4096, 'z');
        store.WaitForCheckpoints();
        // The file alone, as a copy without its journal, holds every set.
        support::TempFolder copy{"copy"};
        // Copied under another name and without the journal, so whatever had not been moved into
        // the main file would be missing from the snapshot.
        std::filesystem::copy_file(File(), copy.path() / "alone.db");
        auto alone = PreferenceStore::ReadSnapshot(copy.path() / "alone.db");
        ASSERT_TRUE(alone);
        EXPECT_EQ(*alone, expected);
    }
    PreferenceStore reopened(File());
    EXPECT_EQ(reopened.GetString("k3"), expected["k3"]);
}

// Runs `body` in a child process as an unprivileged user when we are root, so folder
// permissions mean something. Returns the child's exit code.
template <class F>
int RunUnprivileged(F body) {
    // The child's result comes back as a single number: the body's own code, 90 if privileges
    // could not be dropped, or 100 plus the signal number if it was killed, so signal 11 gives
    // 111.
    pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0) {
            passwd* nobody = getpwnam("nobody");
            uid_t uid = nobody ? nobody->pw_uid : 65534;
            gid_t gid = nobody ? nobody->pw_gid : 65534;
            // The group has to change first, because after setuid the process no longer has the
            // right to change it.
            if (setgid(gid) != 0 || setuid(uid) != 0) _exit(90);
        }
        // _exit skips the parent's copied destructors and exit handlers, so the child neither
        // removes the fixture's folder nor prints a second gtest summary.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// Exit codes of the fallback checks, so a failure says which expectation broke.
enum FallbackResult { kOk = 0, kStillPersistent = 1, kLostOldValue = 2, kMemoryBroken = 3, kNotOneError = 4, kWroteDisk = 5 };

// Opens a store that is expected to fail on disk and returns the code of the first broken
// expectation. A null oldKey skips the check for an earlier value. Results are returned rather
// than asserted so that it can run inside a forked child.
int CheckMemoryFallback(const std::filesystem::path& file, const char* oldKey, const char* oldValue) {
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    PreferenceStore store(file);
    if (store.IsPersistent()) return kStillPersistent;
    if (oldKey && store.GetString(oldKey) != oldValue) return kLostOldValue;
    for (int i = 0; i < 5; ++i) store.SetString("k" + std::to_string(i), "v" + std::to_string(i));
    store.DeleteKey("k0");
    if (store.HasKey("k0") || store.GetString("k4") != "v4") return kMemoryBroken;
    // Several sets and a delete have run by now, yet only one error may have been logged, and the
    // log must name the file.
    if (log.Count("PreferenceStore: cannot") != 1 || !log.Contains(file.string())) return kNotOneError;
    return kOk;
}

TEST_F(PreferenceStoreTest, AnUnopenableStoreFallsBackToMemoryWithOneClearError) {
    // A data folder path that runs through a regular file can never be created.
    std::ofstream(dir.path() / "plainfile") << "x";
    std::filesystem::path blocked = dir.path() / "plainfile" / "sub" / PreferenceStore::kFileName;
    // This can run in the test process itself: not even root can create a folder beneath a regular
    // file.
    EXPECT_EQ(CheckMemoryFallback(blocked, nullptr, nullptr), kOk);
}

TEST_F(PreferenceStoreTest, AReadOnlyFolderKeepsTheOldSaveReadableInMemory) {
    std::filesystem::path folder = dir.path() / "ro";
    std::filesystem::create_directories(folder);
    {
        PreferenceStore store(folder / PreferenceStore::kFileName);
        store.SetString("GameData", "saved-before");
    }
    namespace fs = std::filesystem;
    // The child may run as another user, who needs read and search permission here to get through
    // to the inner folder.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    // Write permission is taken from the owner too, so the folder also refuses new files when the
    // tests do not run as root.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    for (auto& e : fs::directory_iterator(folder)) {
        // The owner may still write to the files themselves. Without root, it is therefore the
        // folder alone that stands in the way.
        fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    }
    int rc = RunUnprivileged([&] { return CheckMemoryFallback(folder / PreferenceStore::kFileName, "GameData", "saved-before"); });
    EXPECT_EQ(rc, kOk);
    // Given back before the store is opened again, and so that the folder's contents can be
    // removed at the end.
    fs::permissions(folder, fs::perms::owner_all);
    PreferenceStore after(folder / PreferenceStore::kFileName);
    EXPECT_FALSE(after.HasKey("k1")) << "nothing from the read-only run may reach the file";
    EXPECT_EQ(after.GetString("GameData"), "saved-before");
}

TEST_F(PreferenceStoreTest, AFullDiskFallsBackToMemoryWithoutLosingEarlierValues) {
    // The file size limit makes the disk "full" for this child only.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process. Ignored, a write beyond the limit fails with an
        // ordinary error that the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        engine::Log::SetQuiet(true);
        engine::LogCapture log;
        PreferenceStore store(File());
        // Stored before the limit is lowered, so this value must reach the file.
        store.SetString("early", "kept");
        rlimit lim{256 * 1024, 256 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(80);
        std::string big(16 * 1024, 'q');
        int i = 0;
        // Sixteen of these values already make up 256 KiB, so the limit is met long before 200,
        // which only stops the loop if the store never notices. i is stepped after the set, so i -
        // 1 names the write that failed.
        for (; i < 200 && store.IsPersistent(); ++i) store.SetString("big" + std::to_string(i), big);
        if (store.IsPersistent()) _exit(kStillPersistent);
        if (store.GetString("early") != "kept") _exit(kLostOldValue);
        // The write that hit the wall is kept in memory, and so are the ones after it.
        if (store.GetString("big" + std::to_string(i - 1)) != big) _exit(kMemoryBroken);
        store.SetString("late", "memory");
        if (store.GetString("late") != "memory") _exit(kMemoryBroken);
        if (log.Count("PreferenceStore: cannot") != 1) _exit(kNotOneError);
        _exit(kOk);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), kOk);
    // The limit applied to the child alone, so the parent opens the file normally and sees only
    // what was really written.
    PreferenceStore after(File());
    EXPECT_EQ(after.GetString("early"), "kept");
    EXPECT_FALSE(after.HasKey("late"));
}

}  // namespace

namespace {

using engine::PreferenceStore;

// A closed store file of several pages: forty entries whose values tell their key.
std::map<std::string, std::string> WriteSeveralPages(const std::filesystem::path& file) {
    std::map<std::string, std::string> written;
    PreferenceStore store(file);
    for (int i = 0; i < 40; ++i) {
        char key[8];
        // Two digits keep every key at three characters, k00 to k39.
        std::snprintf(key, sizeof key, "k%02d", i);
        // Letters repeat after 26 entries, so k00 and k26 are both filled with a; the key at the
        // end keeps their values distinct. Forty values of 603 bytes come to 24,120 bytes, more
        // than the 20,480 left by the "cut short" case.
        written[key] = std::string(600, static_cast<char>('a' + i % 26)) + key;
        store.SetString(key, written[key]);
    }
    return written;
}

// The damage is a plain function pointer, so the lambdas in the table must not capture anything.
struct DamageCase {
    const char* name;
    void (*damage)(const std::filesystem::path& file);
    bool someSurvive;  // entries can still be read from what is left
};

const DamageCase kDamage[] = {
    {"cut short", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 5 * 4096); }, true},
    {"a bad page",
     [](const std::filesystem::path& f) {
         // Opening for both input and output keeps the existing content, so only the 4096 bytes
         // from offset 12,288 are replaced and the start of the file stays intact.
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(3 * 4096);
         std::string junk(4096, '\x55');
         io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
     },
     true},
    {"not a database", [](const std::filesystem::path& f) { std::ofstream(f, std::ios::trunc) << "hello, this is a note"; }, false},
    {"a folder in its place",
     [](const std::filesystem::path& f) {
         std::filesystem::remove(f);
         std::filesystem::create_directory(f);
         // With a file inside, the folder cannot be cleared away by a plain remove.
         std::ofstream(f / "inside.txt") << "x";
     },
     false},
};

TEST_F(PreferenceStoreTest, ADamagedFileIsSetAsideAndWhatCanBeReadComesBack) {
    engine::Log::SetQuiet(true);
    for (const DamageCase& c : kDamage) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the set-aside name used by one case is not already taken
        // in the next.
        support::TempFolder folder("damaged");
        const std::filesystem::path file = folder.path() / PreferenceStore::kFileName;
        auto written = WriteSeveralPages(file);
        c.damage(file);
        {
            PreferenceStore store(file);
            ASSERT_TRUE(store.IsPersistent()) << "a fresh file replaces the damaged one";
            auto reports = store.TakeReports();
            // Asserted rather than expected, because the first report is read right after.
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].kind, PreferenceStore::Report::Kind::Recovered);
            EXPECT_TRUE(std::filesystem::exists(folder.path() / "prefs.db.damaged")) << "kept, never deleted";
            auto keys = store.Keys();
            EXPECT_EQ(keys.size(), reports[0].salvaged);
            if (c.someSurvive) {
                EXPECT_GT(keys.size(), 10u);
                EXPECT_LT(keys.size(), written.size() + 1);
            }
            // Whatever came back must be exact. A key that was never written would be compared
            // with an empty string, since written[k] inserts one.
            for (const std::string& k : keys) EXPECT_EQ(store.GetString(k), written[k]) << k;
            store.SetString("later", "saved");
        }
        // A second opening shows that the replacement file is sound: no new report, and nothing
        // more set aside under a numbered name.
        PreferenceStore again(file);
        EXPECT_TRUE(again.IsPersistent());
        EXPECT_TRUE(again.TakeReports().empty()) << "told once: the fresh file is whole";
        EXPECT_EQ(again.GetString("later"), "saved") << "saves made after the mend last";
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "prefs.db.damaged.2"));
    }
    engine::Log::SetQuiet(false);
}

TEST_F(PreferenceStoreTest, TheJournalStaysSmallThroughManySaves) {
    // Sixteen-kilobyte records saved over and over, as a long play session does: the file
    // and its journal together must stay well inside a few megabytes.
    PreferenceStore store(File());
    std::uintmax_t largest = 0;
    // A missing file counts as zero bytes, so the journal files may come and go between samples.
    auto sizeOf = [&](const char* suffix) {
        std::error_code ec;
        std::filesystem::path p = File();
        p += suffix;
        auto n = std::filesystem::file_size(p, ec);
        return ec ? std::uintmax_t{0} : n;
    };
    // About 6.25 MiB is written in all, but only six records of 16 KiB are live at once. The 1.5
    // MiB bound below therefore holds only if journal space is reused.
    for (int i = 0; i < 400; ++i) {
        std::string value(16 * 1024, static_cast<char>('a' + i % 26));
        store.SetString("record" + std::to_string(i % 6), value);
        largest = std::max(largest, sizeOf("") + sizeOf("-wal") + sizeOf("-shm"));
    }
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_LT(largest, std::uintmax_t{1536} * 1024);
    // The journal may pass its limit by 64 blocks of 4096 bytes, which is 256 KiB.
    EXPECT_LE(sizeOf("-wal"), std::uintmax_t(PreferenceStore::kJournalSizeLimit) + 64 * 4096);
}

}  // namespace
