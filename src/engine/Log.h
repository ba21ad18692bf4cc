#pragma once
// The debug log: plain text lines, no levels. Sinks decide where lines go.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RunFile.h"

namespace engine {

/// Receives every debug-log line. Register with Log::addSink; unregister before it dies.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(std::string_view line) = 0;
};

class Log {
public:
    /// Writes one line to every sink (none registered: the line is dropped).
    static void line(std::string_view text);
    static void addSink(LogSink* sink);
    static void removeSink(LogSink* sink);
};

/// Shorthand for Log::line, the call game code makes.
inline void debugLog(std::string_view text) {
    Log::line(text);
}

/// Writes lines to a C stream (stderr by default), one per line, flushed. Write failures
/// are ignored: this is the sink of last resort.
class StreamLogSink final : public LogSink {
public:
    explicit StreamLogSink(std::FILE* stream = stderr) : stream_(stream) {}
    void write(std::string_view line) override;

private:
    std::FILE* stream_;
};

/// Writes lines to a run's file (see RunFile), each written through at once, so the log
/// is whole up to its last line however the run ends.
class FileLogSink final : public LogSink {
public:
    explicit FileLogSink(std::unique_ptr<RunFile> file) : file_(std::move(file)) {}
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;
    /// The file, for its owner to check and close: once a line could not be written (a
    /// full disk) it is not `ok` and lacks lines.
    RunFile& file() { return *file_; }
    void write(std::string_view line) override;

private:
    std::unique_ptr<RunFile> file_;
};

/// Keeps every line logged during its life; for tests.
class LogCapture final : public LogSink {
public:
    LogCapture() { Log::addSink(this); }
    ~LogCapture() override { Log::removeSink(this); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void write(std::string_view line) override { lines_.emplace_back(line); }
    const std::vector<std::string>& lines() const { return lines_; }
    /// True when some line equals `text` exactly.
    bool has(std::string_view text) const;
    /// Number of lines that contain `fragment`.
    int countContaining(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

}  // namespace engine
