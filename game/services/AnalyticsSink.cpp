/*
 * Turns events into JSON lines and stores them, in a bounded queue in memory and in a file that is
 * opened at the first write and given up after the first failure.
 */
#include "game/services/AnalyticsSink.h"

#include "engine/scene/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>

namespace game {

std::string AnalyticsEvent::ToJsonLine() const {
    nlohmann::json j;
    j["time"] = time;
    j["kind"] = kind;
    j["name"] = name;
    // Set first so that an event without parameters still gets {} here.
    j["params"] = nlohmann::json::object();
    for (const auto& [k, v] : params) j["params"][k] = v;
    // Texts from the game are UTF-8, but a broken byte must not cost the whole line.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsMemorySink::Write(const AnalyticsEvent& e) {
    // Dropping before adding keeps the queue at 1024 events at most.
    if (events_.size() >= kKept) events_.pop_front();
    events_.push_back(e);
}

void AnalyticsFileSink::Fail(const std::string& why) {
    failed_ = true;
    out_.close();
    engine::Log::Error("analytics: cannot write {} ({}); events are kept in memory only", file_.string(), why);
}

void AnalyticsFileSink::Write(const AnalyticsEvent& e) {
    if (failed_) return;
    if (!out_.is_open()) {
        // The error code is not checked: a missing folder shows up when the open fails.
        std::error_code ec;
        if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
        // Cleared so that an older error is not reported as the reason.
        errno = 0;
        out_.open(file_, std::ios::binary | std::ios::app);
        if (!out_) return Fail(errno ? std::strerror(errno) : "cannot open");
    }
    out_ << e.ToJsonLine() << '\n';
    out_.flush();
    if (!out_) Fail("write failed");
}

}  // namespace game
