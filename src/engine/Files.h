#pragma once
// The read-only data folder, file requests answered on a later frame, and whole-file writes.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// The largest file a text read takes unless told otherwise, in bytes.
inline constexpr std::size_t kMaxTextBytes = std::size_t{16} * 1024 * 1024;

/// A request for a file's text. Completes on a later frame, on the frame thread; a missing,
/// unreadable or too large file completes with an empty text, `failed()` true and an
/// error text.
class FileRequest {
public:
    explicit FileRequest(std::filesystem::path path, std::size_t maxBytes = kMaxTextBytes)
        : path_(std::move(path)), maxBytes_(maxBytes) {}

    const std::filesystem::path& path() const { return path_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& text() const { return text_; }
    const std::string& error() const { return error_; }
    /// Why the read failed, without the path ("No such file or directory"); empty while it
    /// has not.
    const std::string& reason() const { return reason_; }

private:
    friend class Files;
    std::filesystem::path path_;
    std::size_t maxBytes_;
    bool done_ = false;
    bool failed_ = false;
    std::string text_;
    std::string error_;
    std::string reason_;
};

/// Where the data folder comes from, strongest first.
struct DataFolderSources {
    std::optional<std::filesystem::path> commandLine;  ///< --data DIR
    std::optional<std::filesystem::path> environment;  ///< LOWLIGHT_DATA
    std::filesystem::path executableDir;               ///< its "data" child is tried
    /// The installed data folder seen from the installed executable's folder
    /// ("../share/lowlight"), so an install moved to another root still finds its data.
    std::filesystem::path installDirFromExecutable;
    std::filesystem::path installDir;  ///< the install prefix's data folder
};

/// The first of: --data, LOWLIGHT_DATA, "data" next to the executable when it exists, the
/// installed data folder relative to the executable when it exists, the install folder
/// when it exists; else "data" next to the executable (requests then fail).
std::filesystem::path resolveDataFolder(const DataFolderSources& sources);

/// The data folder of the installed game (compiled in).
std::filesystem::path installDataFolder();
/// The same relative to the installed executable's folder (compiled in).
std::filesystem::path installDataFolderFromExecutable();

class Files {
public:
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    void setDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }

    /// Asks for a file's text of at most `maxBytes`; relative paths are read from the data
    /// folder. The request completes at the start of the next frame.
    std::shared_ptr<FileRequest> request(const std::filesystem::path& path,
                                         std::size_t maxBytes = kMaxTextBytes);
    /// Completes every request made before this call. The frame loop calls it.
    void deliverPending();
    bool hasPending() const { return !pending_.empty(); }

    /// Replaces `path` with `text` whole (written beside it, then renamed over it). False,
    /// with the reason in `error` when given, if it cannot be written.
    static bool writeText(const std::filesystem::path& path, const std::string& text,
                          std::string* error = nullptr);
    /// Reads a whole file of at most `maxBytes` at once; nullopt, with the reason in
    /// `error` when given, when it cannot be read or is larger. Of a larger file no more
    /// than `maxBytes` + 1 bytes are read. Only a regular file (or a link to one) is read:
    /// a named pipe, a device, a socket or a folder is refused by name at once, without
    /// waiting for a writer that may never come ("it is a named pipe (FIFO), not a
    /// regular file").
    static std::optional<std::string> readText(const std::filesystem::path& path,
                                               std::string* error = nullptr,
                                               std::size_t maxBytes = kMaxTextBytes);
    /// True when `path` is a regular file or a link to one; else false, with the reason in
    /// `error` when given, in the words of `readText`. For readers that open a file by
    /// path themselves (the sound clips).
    static bool isRegularFile(const std::filesystem::path& path, std::string* error = nullptr);

private:
    std::filesystem::path dataFolder_ = "data";
    std::vector<std::shared_ptr<FileRequest>> pending_;
};

}  // namespace engine
