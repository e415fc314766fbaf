// The engine log: information, warning and error lines. Diagnostics only; never shown
// to the player. Tests capture it with LogCapture to assert the exact texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Whether lines also go to standard error [default: true]. Quiet runs turn it off.
    static void SetEcho(bool echo);
};

// Collects every log line written while it lives; captures nest (each sees all lines).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    // Whether a line of this level with exactly this text was written.
    bool Contains(LogLevel level, std::string_view text) const;
    // Whether any line of this level was written.
    bool Any(LogLevel level) const;
    void Clear() { entries.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries;
};

}  // namespace engine
