#include "engine/RunFile.h"

#include <cerrno>
#include <cstddef>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Lines wait for the frame's flush; a frame that logs past this much writes them sooner.
constexpr std::size_t kMaxPendingBytes = std::size_t{1} << 20;

// The lock is taken before the file is emptied: a second run must find it, not truncate
// the first run's lines and then fail.
std::string claim(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return std::strerror(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return "";  // a device or a pipe keeps no run's file
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return errno == EWOULDBLOCK
                   ? "another run is writing it (or this run under another option); give "
                     "each its own file"
                   : std::strerror(errno);
    }
    return ::ftruncate(fd, 0) == 0 ? "" : std::strerror(errno);
}

}  // namespace

std::unique_ptr<RunFile> RunFile::open(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    if (std::string why = claim(fd); !why.empty()) {
        (void)::close(fd);  // nothing of it was written
        error = std::move(why);
        return nullptr;
    }
    return std::unique_ptr<RunFile>(new RunFile(fd, path));
}

RunFile::~RunFile() {
    // An owner that cares about the last lines calls `close` and reads its verdict.
    (void)close();
}

void RunFile::writeLine(std::string_view line) {
    if (fd_ < 0) {
        return;
    }
    pending_.append(line);
    pending_.push_back('\n');
    if (pending_.size() > kMaxPendingBytes) {
        (void)flush();  // the failure stays in `error_` for the owner's check
    }
}

bool RunFile::flush() {
    std::size_t done = 0;
    while (fd_ >= 0 && ok() && done < pending_.size()) {
        const ssize_t wrote = ::write(fd_, pending_.data() + done, pending_.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            error_ = wrote < 0 ? std::strerror(errno) : "nothing could be written";
            break;
        }
        done += static_cast<std::size_t>(wrote);
    }
    pending_.clear();
    return ok();
}

bool RunFile::close() {
    if (fd_ < 0) {
        return ok();
    }
    (void)flush();
    if (::close(fd_) != 0 && ok()) {
        error_ = std::strerror(errno);
    }
    fd_ = -1;
    return ok();
}

}  // namespace engine
