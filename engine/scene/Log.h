#pragma once
// Engine-wide logging: three levels (log, warning, error) to standard error and to any
// extra sinks a host adds (the developer overlay keeps the last lines on screen).
#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Log = 0, Warning = 1, Error = 2 };

namespace Log {
using Sink = std::function<void(LogLevel, std::string_view)>;

void Write(LogLevel level, std::string_view text);
// Returns an id usable with RemoveSink.
int AddSink(Sink sink);
void RemoveSink(int id);
// Silences standard error (tests that provoke errors on purpose); sinks still receive.
void SetQuiet(bool quiet);

template <class... A> void Info(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Log, fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void Warn(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void Error(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }
}  // namespace Log

// Captures every line written while it lives; tests use it to assert on log output.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    const std::string& Text() const { return text_; }
    void Clear() { text_.clear(); }

private:
    int sink_ = -1;
    std::string text_;
};

}  // namespace engine
