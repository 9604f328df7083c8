#pragma once
// Where analytics events end up. Nothing is sent anywhere: events are written as JSON
// lines to a file in the data folder and kept in memory, where tests and the developer
// tools read them.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace game {

struct AnalyticsEvent {
    std::string time;  // wall clock, UTC, "2026-12-25T15:05:42.123Z"
    std::string kind;  // "design", "progression", "ad" or "publisher"
    std::string name;  // design id ("QuestStart:1203"), progression status, ad action or publisher event
    std::map<std::string, std::string> params;

    // One line of JSON without the line break: {"time":..,"kind":..,"name":..,"params":{..}}.
    std::string ToJsonLine() const;
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Write(const AnalyticsEvent& e) = 0;
};

// The most recent events, oldest first. A long session must not grow the record without end.
class AnalyticsMemorySink : public AnalyticsSink {
public:
    static constexpr size_t kKept = 1024;
    void Write(const AnalyticsEvent& e) override;
    const std::deque<AnalyticsEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    std::deque<AnalyticsEvent> events_;
};

// Appends one line per event and flushes it at once, so a crash loses at most the line
// being written. A file that cannot be written is reported once; the game goes on.
class AnalyticsFileSink : public AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    explicit AnalyticsFileSink(std::filesystem::path file) : file_(std::move(file)) {}
    void Write(const AnalyticsEvent& e) override;
    const std::filesystem::path& File() const { return file_; }
    bool Failed() const { return failed_; }

private:
    void Fail(const std::string& why);
    std::filesystem::path file_;
    std::ofstream out_;
    bool failed_ = false;
};

}  // namespace game
