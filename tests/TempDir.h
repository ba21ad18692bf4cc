#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

class TempDir {
public:
    explicit TempDir(const std::string& tag = "test")
        : path_(std::filesystem::temp_directory_path() /
                ("lowlight-" + tag + "-" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter_++))) {
        // The name is this process's alone while it lives, but a process that was killed
        // leaves its folders behind, and process ids come round again: what is there is an
        // old run's, and a test must not find its files.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

}  // namespace testing_support
