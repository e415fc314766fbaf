/*
 * Hands each log line to the live captures, which keep a copy, and then to standard error while
 * the echo is on. Info, Warning and Error all go through Write, which walks one shared list of
 * captures. A LogCapture joins that list when built and leaves it when destroyed.
 */
#include "engine/platform/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

bool echo = true;
// Built on first use, so a capture or log line in another file's static initialisation finds a
// ready list.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

const char* Prefix(const LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log::Info(const std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(const std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(const std::string_view text) {
    Write(LogLevel::Error, text);
}
void Log::SetEcho(const bool on) {
    echo = on;
}

void Log::Write(const LogLevel level, const std::string_view text) {
    for (LogCapture* capture : Captures()) {
        capture->entries.push_back({level, std::string(text)});
    }
    if (echo) {
        // A string_view need not end in a null, so its length is passed as the precision, which
        // printf takes as an int.
        std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()),
                     text.data());
    }
}

LogCapture::LogCapture() {
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::erase(Captures(), this);
}

bool LogCapture::Contains(const LogLevel level, const std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& entry) {
        return entry.level == level && entry.text == text;
    });
}

bool LogCapture::Any(const LogLevel level) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& entry) { return entry.level == level; });
}

}  // namespace engine
