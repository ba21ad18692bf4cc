#include "engine/Log.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<LogSink*>& sinks() {
    static std::vector<LogSink*> list;
    return list;
}

// One line and its newline, flushed: false when any of it was not written.
bool writeLine(std::FILE* stream, std::string_view line) {
    const bool written = std::fwrite(line.data(), 1, line.size(), stream) == line.size();
    return written && std::fputc('\n', stream) != EOF && std::fflush(stream) == 0;
}
}  // namespace

void Log::line(std::string_view text) {
    for (LogSink* sink : sinks()) {
        sink->write(text);
    }
}

void Log::addSink(LogSink* sink) {
    sinks().push_back(sink);
}

void Log::removeSink(LogSink* sink) {
    auto& list = sinks();
    list.erase(std::remove(list.begin(), list.end(), sink), list.end());
}

void StreamLogSink::write(std::string_view line) {
    // The console is where failures are reported: when it cannot be written there is
    // nowhere left to say so, and the run's own files are checked on their own.
    (void)writeLine(stream_, line);
}

void FileLogSink::write(std::string_view line) {
    // Lines are few: each goes out at once, so a crash loses none of what led to it.
    file_->writeLine(line);
    (void)file_->flush();  // a failure stays in the file's error for the run's check
}

bool LogCapture::has(std::string_view text) const {
    return std::find(lines_.begin(), lines_.end(), text) != lines_.end();
}

int LogCapture::countContaining(std::string_view fragment) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
        return l.find(fragment) != std::string::npos;
    }));
}

}  // namespace engine
