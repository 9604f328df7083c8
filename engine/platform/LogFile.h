#pragma once
// The log written to the data folder as well as to standard error, so a player can send
// what happened in a run that went wrong. It stays small: every start moves the last run's
// file aside (tankyard.log -> tankyard.1.log -> ...), the oldest beyond the kept runs is
// dropped, and a run that writes more than the size bound moves on to a fresh file too.
//
//   LogFile::Open(Platform::DataDir());   at start, once the data folder exists
//   LogFile::Close();                     at exit (also safe when never opened)
#include <cstddef>
#include <filesystem>

namespace engine {

class LogFile {
public:
    static constexpr const char* kFileName = "tankyard.log";
    static constexpr size_t kMaxBytes = 1024 * 1024;  // per file
    static constexpr size_t kKeptRuns = 3;            // older files besides the current one

    // False (and one warning) when the file cannot be written; the log goes on to
    // standard error alone. Opening again closes the previous file first.
    static bool Open(const std::filesystem::path& folder, size_t maxBytes = kMaxBytes, size_t keptRuns = kKeptRuns);
    static void Close();
    static bool isOpen();
    // Makes sure every line so far is on disk (tests, and before a deliberate exit).
    static void Flush();
};

}  // namespace engine
