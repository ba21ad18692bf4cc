#include "engine/Files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#ifndef LOWLIGHT_INSTALL_DATADIR
#define LOWLIGHT_INSTALL_DATADIR "/usr/local/share/lowlight"
#endif

namespace engine {
namespace fs = std::filesystem;

fs::path installDataFolder() {
    return LOWLIGHT_INSTALL_DATADIR;
}

fs::path resolveDataFolder(const DataFolderSources& sources) {
    if (sources.commandLine) {
        return *sources.commandLine;
    }
    if (sources.environment && !sources.environment->empty()) {
        return *sources.environment;
    }
    fs::path nextToExe = sources.executableDir / "data";
    std::error_code ec;
    if (fs::is_directory(nextToExe, ec)) {
        return nextToExe;
    }
    if (!sources.installDir.empty() && fs::is_directory(sources.installDir, ec)) {
        return sources.installDir;
    }
    return nextToExe;
}

std::shared_ptr<FileRequest> Files::request(const fs::path& path) {
    auto req = std::make_shared<FileRequest>(path.is_absolute() ? path : dataFolder_ / path);
    pending_.push_back(req);
    return req;
}

void Files::deliverPending() {
    std::vector<std::shared_ptr<FileRequest>> batch;
    batch.swap(pending_);
    for (auto& req : batch) {
        std::error_code ec;
        if (fs::is_directory(req->path_, ec)) {
            req->failed_ = true;
            req->error_ = "cannot read " + req->path_.string() + ": it is a folder";
        } else if (auto text = readText(req->path_)) {
            req->text_ = std::move(*text);
        } else {
            req->failed_ = true;
            req->error_ = "cannot read " + req->path_.string() + ": " + std::strerror(errno);
        }
        req->done_ = true;
    }
}

std::optional<std::string> Files::readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return text.str();
}

bool Files::writeText(const fs::path& path, const std::string& text, std::string* error) {
    const fs::path temp = fs::path(path).concat(".part");
    {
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
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
