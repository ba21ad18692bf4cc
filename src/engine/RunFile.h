#pragma once
// A file that one run writes line by line as it goes: the trace, the recording, the log.
//
// While a run writes a regular file it holds an exclusive lock on it, so a second run
// given the same file is refused before it changes a byte of it, and the file ends as one
// whole run. Lines are kept until `flush`, which hands the kernel whole lines only: a file
// read while the run goes on, or left by a run that was killed, ends at the end of a line.
// A device or a pipe (/dev/null, a reader's FIFO) is written as it is, without a lock.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class RunFile {
public:
    /// Opens `path` for this run, emptied; nullptr with the reason in `error` when it cannot
    /// be opened or another writer holds it ("another run is writing it ...").
    static std::unique_ptr<RunFile> open(const std::string& path, std::string& error);
    /// Flushes what is left and closes the file, which frees it for another run.
    ~RunFile();
    RunFile(const RunFile&) = delete;
    RunFile& operator=(const RunFile&) = delete;

    const std::string& path() const { return path_; }
    /// Adds `line` and a newline; it reaches the file at the next `flush` (or once a
    /// megabyte of lines is waiting).
    void writeLine(std::string_view line);
    /// Writes every line kept so far. False once any write failed (a full disk).
    bool flush();
    /// Flushes and closes at once; false, with `error` set, when any write failed. Nothing
    /// is written after it.
    bool close();
    /// False once a write failed; `error` says why the first one did.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

private:
    RunFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    int fd_;
    std::string path_;
    std::string pending_;
    std::string error_;
};

}  // namespace engine
