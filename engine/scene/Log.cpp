/*
 * Sends each message to a coloured standard error logger, unless quiet, and then to the registered
 * sinks in the order they were added. All of this shares one LogState, created on first use.
 * LogCapture is a sink that gathers lines into a string.
 */
#include "engine/scene/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <memory>

namespace engine {
namespace {
struct LogState {
    std::shared_ptr<spdlog::logger> err = spdlog::stderr_color_mt("tankyard");
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool quiet = false;
    LogState() { err->set_pattern("[%L] %v"); }
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view text) {
    auto& s = State();
    if (!s.quiet) {
        switch (level) {
            // The text is passed as an argument, so braces inside it are not read as format
            // fields.
            case LogLevel::Log: s.err->info("{}", text); break;
            case LogLevel::Warning: s.err->warn("{}", text); break;
            case LogLevel::Error: s.err->error("{}", text); break;
        }
    }
    // Copy: a sink may remove itself while we deliver.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(level, text);
}
int AddSink(Sink sink) {
    auto& s = State();
    // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer sink.
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}
void RemoveSink(int id) { State().sinks.erase(id); }
void SetQuiet(bool quiet) { State().quiet = quiet; }
}  // namespace Log

LogCapture::LogCapture() {
    // The sink holds this, so the destructor must remove it and the object cannot be copied.
    sink_ = Log::AddSink([this](LogLevel, std::string_view t) {
        text_.append(t);
        text_.push_back('\n');
    });
}
LogCapture::~LogCapture() { Log::RemoveSink(sink_); }
bool LogCapture::Contains(std::string_view t) const { return text_.find(t) != std::string::npos; }
int LogCapture::Count(std::string_view t) const {
    int n = 0;
    // Moving on by one character counts overlapping matches: "aa" occurs twice in "aaa".
    for (size_t p = text_.find(t); p != std::string::npos; p = text_.find(t, p + 1)) ++n;
    return n;
}

}  // namespace engine
