/*
 * Chooses the data folder and moves whole files between disk and memory. A request is only queued
 * at first; a later delivery pass reads it through the same bounded read that direct callers use,
 * and records either the text or the reason for failure. Writes go to a temporary file that is
 * then renamed over the target. Failures come back as values with an optional error text.
 */
#include "engine/Files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#ifndef LOWLIGHT_INSTALL_DATADIR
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

fs::path resolveDataFolder(const DataFolderSources& sources) {
    if (sources.commandLine) {
        return *sources.commandLine;
    }
    // An empty variable counts as unset, whereas a command line value is taken as given, without
    // checking that the folder exists.
    if (sources.environment && !sources.environment->empty()) {
        return *sources.environment;
    }
    fs::path nextToExe = sources.executableDir / "data";
    std::error_code ec;
    // The error_code overload returns false on failure instead of throwing, so an unreadable
    // candidate just falls through to the next.
    if (fs::is_directory(nextToExe, ec)) {
        return nextToExe;
    }
    if (!sources.installDirFromExecutable.empty()) {
        // Normalising is textual: "/opt/game/bin" with "../share/lowlight" gives
        // "/opt/game/share/lowlight".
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

std::shared_ptr<FileRequest> Files::request(const fs::path& path, std::size_t maxBytes) {
    auto req =
        std::make_shared<FileRequest>(path.is_absolute() ? path : dataFolder_ / path, maxBytes);
    pending_.push_back(req);
    return req;
}

void Files::deliverPending() {
    std::vector<std::shared_ptr<FileRequest>> batch;
    // Emptying the queue before reading leaves requests made afterwards for the next call.
    batch.swap(pending_);
    for (auto& req : batch) {
        if (std::string why; auto text = readText(req->path_, &why, req->maxBytes_)) {
            req->text_ = std::move(*text);
        } else {
            req->failed_ = true;
            req->error_ = "cannot read " + req->path_.string() + ": " + why;
        }
        req->done_ = true;
    }
}

std::optional<std::string> Files::readText(const fs::path& path, std::string* error,
                                           std::size_t maxBytes) {
    const auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return std::nullopt;
    };
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        return fail("it is a folder");
    }
    // Cleared so that a stale code from an earlier call is not reported as the reason here.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return fail(errno != 0 ? std::strerror(errno) : "it cannot be opened");
    }
    // In pieces, so a file past the limit is noticed after maxBytes + 1 bytes, not after
    // all of it is in memory.
    std::string text;
    std::array<char, std::size_t{64} * 1024> piece{};
    while (in) {
        // With a limit of 10 the first read asks for 11 bytes: a 10-byte file ends the loop and
        // passes, a longer one yields 11 and is refused.
        const std::size_t want = std::min(piece.size(), maxBytes + 1 - text.size());
        in.read(piece.data(), static_cast<std::streamsize>(want));
        text.append(piece.data(), static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes) {
            return fail("it is larger than " + std::to_string(maxBytes) + " bytes");
        }
    }
    // Reaching the end also sets the stream's fail state, so only the bad state marks a real read
    // error.
    if (in.bad()) {
        return fail(errno != 0 ? std::strerror(errno) : "reading it failed");
    }
    return text;
}

bool Files::writeText(const fs::path& path, const std::string& text, std::string* error) {
    // Kept in the target's own folder, so the rename need not cross file systems.
    const fs::path temp = fs::path(path).concat(".part");
    {
        // The enclosing block closes this stream before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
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
        // Reusing ec is fine here, since its message has already been copied out.
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
