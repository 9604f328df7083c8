/*
 * Copies the engine's log lines into a rotating file by registering a callback with Log. Open
 * creates the file sink before the callback, and Close removes the callback before the sink, so
 * both ends share one FileState. A write error drops the sink but leaves the callback registered,
 * ignoring lines until Close or the next Open.
 */
#include "engine/platform/LogFile.h"

#include "engine/scene/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>

#include <memory>

namespace engine {
namespace {

struct FileState {
    std::shared_ptr<spdlog::sinks::rotating_file_sink_st> sink;
    // Handle from Log::AddSink; -1 means no callback is registered.
    int logSink = -1;
};

FileState& F() {
    static FileState f;
    return f;
}

}  // namespace

bool LogFile::Open(const std::filesystem::path& folder, size_t maxBytes, size_t keptRuns) {
    // Removes the earlier callback too, otherwise each line would be written twice after
    // reopening.
    Close();
    const std::filesystem::path file = folder / kFileName;
    try {
        // Rotating on open: the last run's log becomes tankyard.1.log, and so on.
        F().sink = std::make_shared<spdlog::sinks::rotating_file_sink_st>(file.string(), maxBytes, keptRuns, true);
        F().sink->set_pattern("%Y-%m-%d %H:%M:%S.%e [%L] %v");
    } catch (const std::exception& e) {
        F().sink.reset();
        Log::Warn("the log cannot be written to {} ({}); it goes to standard error only", file.string(), e.what());
        return false;
    }
    F().logSink = Log::AddSink([](LogLevel level, std::string_view text) {
        // A reference, not a copy, so the reset below clears the shared state and isOpen turns
        // false.
        auto& sink = F().sink;
        if (!sink) return;
        spdlog::level::level_enum lv = level == LogLevel::Error     ? spdlog::level::err
                                       : level == LogLevel::Warning ? spdlog::level::warn
                                                                    : spdlog::level::info;
        // Built by hand because the sink is used directly, without an spdlog logger around it.
        spdlog::details::log_msg msg("tankyard", lv, spdlog::string_view_t(text.data(), text.size()));
        try {
            sink->log(msg);
            // Warnings and errors reach the disk at once: they matter most after a crash.
            if (level != LogLevel::Log) sink->flush();
        } catch (const std::exception&) {
            sink.reset();  // the disk is full or gone: keep playing, stop writing
        }
    });
    return true;
}

void LogFile::Close() {
    FileState& f = F();
    if (f.logSink >= 0) Log::RemoveSink(f.logSink);
    f.logSink = -1;
    if (f.sink) {
        // A failed flush must not stop the reset below.
        try {
            f.sink->flush();
        } catch (const std::exception&) {
        }
    }
    f.sink.reset();
}

bool LogFile::isOpen() { return F().sink != nullptr; }

void LogFile::Flush() {
    if (auto& s = F().sink) {
        try {
            s->flush();
        } catch (const std::exception&) {
        }
    }
}

}  // namespace engine
