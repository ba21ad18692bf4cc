#include "engine/Log.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<LogSink*>& sinks() {
    static std::vector<LogSink*> list;
    return list;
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
    std::fwrite(line.data(), 1, line.size(), stream_);
    std::fputc('\n', stream_);
    std::fflush(stream_);
}

FileLogSink::FileLogSink(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {}

FileLogSink::~FileLogSink() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void FileLogSink::write(std::string_view line) {
    if (file_ == nullptr) {
        return;
    }
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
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
