/*
 * Chooses the data folder from an ordered list of sources, and reads and writes whole text files.
 * A request only joins a queue; a later deliverPending reads the queued files through readText and
 * stores the text or the error in the object the caller shares. Each read checks the file's kind
 * twice, by path and again on the open descriptor. Writes go to a temporary file beside the
 * target, which then takes the target's name. Failures come back as results and error strings.
 */
#include "engine/Files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef LOWLIGHT_INSTALL_DATADIR
// Fallback for a build that passes no path of its own; the same goes for the relative path below.
#define LOWLIGHT_INSTALL_DATADIR "/usr/local/share/lowlight"
#endif
#ifndef LOWLIGHT_INSTALL_DATADIR_FROM_BINDIR
#define LOWLIGHT_INSTALL_DATADIR_FROM_BINDIR "../share/lowlight"
#endif

namespace engine {
namespace fs = std::filesystem;

fs::path installDataFolder() {
    return LOWLIGHT_INSTALL_DATADIR;
}

fs::path installDataFolderFromExecutable() {
    return LOWLIGHT_INSTALL_DATADIR_FROM_BINDIR;
}

// The command line and a non-empty environment value are taken without looking at the disk, so a
// mistyped folder shows up as failing requests instead of quietly falling through to another
// folder. An empty environment value counts as unset.
fs::path resolveDataFolder(const DataFolderSources& sources) {
    if (sources.commandLine) {
        return *sources.commandLine;
    }
    if (sources.environment && !sources.environment->empty()) {
        return *sources.environment;
    }
    fs::path nextToExe = sources.executableDir / "data";
    // With an error code, is_directory answers false for a folder that cannot be examined instead
    // of throwing, and the search goes on.
    std::error_code ec;
    if (fs::is_directory(nextToExe, ec)) {
        return nextToExe;
    }
    if (!sources.installDirFromExecutable.empty()) {
        // Normalising works on the text alone: /opt/game/bin joined with ../share/lowlight becomes
        // /opt/game/share/lowlight.
        fs::path relative =
            (sources.executableDir / sources.installDirFromExecutable).lexically_normal();
        if (fs::is_directory(relative, ec)) {
            return relative;
        }
    }
    if (!sources.installDir.empty() && fs::is_directory(sources.installDir, ec)) {
        return sources.installDir;
    }
    return nextToExe;
}

// The full path is fixed here, so a later setDataFolder does not redirect a request already
// queued. The queue shares ownership, so the file is still read if the caller drops its pointer.
std::shared_ptr<FileRequest> Files::request(const fs::path& path, std::size_t maxBytes) {
    auto req =
        std::make_shared<FileRequest>(path.is_absolute() ? path : dataFolder_ / path, maxBytes);
    pending_.push_back(req);
    return req;
}

void Files::deliverPending() {
    std::vector<std::shared_ptr<FileRequest>> batch;
    // The swap empties the queue before the first read, so each request is answered once.
    batch.swap(pending_);
    for (auto& req : batch) {
        // An empty file still yields a text, so it succeeds; failed() is what tells it from an
        // unreadable one.
        if (std::string why; auto text = readText(req->path_, &why, req->maxBytes_)) {
            req->text_ = std::move(*text);
        } else {
            req->failed_ = true;
            // Composed before `why` is moved into reason_, as the move may leave it empty.
            req->error_ = "cannot read " + req->path_.string() + ": " + why;
            req->reason_ = std::move(why);
        }
        req->done_ = true;
    }
}

namespace {
// What a file that is not a regular one is, for the reason a read gives; "" for a regular
// file.
std::string notRegular(const struct stat& info) {
    if (S_ISREG(info.st_mode)) {
        return "";
    }
    const char* kind = S_ISDIR(info.st_mode)                            ? "a folder"
                       : S_ISFIFO(info.st_mode)                         ? "a named pipe (FIFO)"
                       : S_ISSOCK(info.st_mode)                         ? "a socket"
                       : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                                                                        : "of another kind";
    return std::string("it is ") + kind + ", not a regular file";
}

// Closes the descriptor it holds however a read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) {
            (void)::close(fd);  // read-only: nothing to lose
        }
    }
};
}  // namespace

bool Files::isRegularFile(const fs::path& path, std::string* error) {
    struct stat info {};
    // stat follows links, so a link is judged by its target. An empty `why` stands for success,
    // and `error` is then set to an empty string.
    std::string why = ::stat(path.c_str(), &info) != 0 ? std::strerror(errno) : notRegular(info);
    if (error != nullptr) {
        *error = why;
    }
    return why.empty();
}

std::optional<std::string> Files::readText(const fs::path& path, std::string* error,
                                           std::size_t maxBytes) {
    const auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    // A device is not even opened: opening some (a tape, a serial line) does something.
    if (std::string why; !isRegularFile(path, &why)) {
        return fail(why);
    }
    // Opened without blocking, so a named pipe put in its place since does not hold the
    // game up either, and its kind checked again on the open file.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        return fail(std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        return fail(std::strerror(errno));
    }
    if (std::string why = notRegular(info); !why.empty()) {
        return fail(why);
    }
    // In pieces, so a file past the limit (one that grows while it is read) is noticed
    // after maxBytes + 1 bytes, not after all of it is in memory.
    std::string text;
    std::array<char, std::size_t{64} * 1024> piece{};
    for (;;) {
        // Asks for one byte past the limit at most. With maxBytes 100000 the first read wants
        // 65536 and a full one leaves 34465 for the next; a file of exactly 100000 bytes then
        // meets its end, while one more byte brings the total to 100001 and fails.
        const std::size_t want = std::min(piece.size(), maxBytes + 1 - text.size());
        const ssize_t got = ::read(file.fd, piece.data(), want);
        // A signal arrived before any data did; nothing was consumed, so the read is simply
        // repeated.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return fail(std::strerror(errno));
        }
        if (got == 0) {
            return text;
        }
        text.append(piece.data(), static_cast<std::size_t>(got));
        if (text.size() > maxBytes) {
            return fail("it is larger than " + std::to_string(maxBytes) + " bytes");
        }
    }
}

bool Files::writeText(const fs::path& path, const std::string& text, std::string* error) {
    // save.txt is written as save.txt.part in the same folder, since a rename cannot cross file
    // systems. Until the rename, the old file stays whole.
    const fs::path temp = fs::path(path).concat(".part");
    {
        // The enclosing block closes the stream before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // Flushed explicitly because the stream's destructor could not report a failed write.
        if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) ||
            !out.flush()) {
            if (error != nullptr) {
                *error = "cannot write " + temp.string() + ": " + std::strerror(errno);
            }
            std::error_code ignored;
            fs::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        if (error != nullptr) {
            *error = "cannot replace " + path.string() + ": " + ec.message();
        }
        // Reuses `ec`, so the message above has to be taken first.
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
