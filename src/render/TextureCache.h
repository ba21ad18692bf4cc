#pragma once
// Image files of the data folder as OpenGL textures, loaded on first use.

#include <epoxy/gl.h>

#include <filesystem>
#include <map>
#include <string>

namespace render {

class TextureCache {
public:
    ~TextureCache();
    /// The texture of an image file (PNG, JPEG …) under `dataFolder`, or 0 when it cannot
    /// be read (said once in the debug log). Paths leaving the data folder are refused.
    GLuint get(const std::filesystem::path& dataFolder, const std::string& path);

private:
    std::map<std::string, GLuint> textures_;
};

}  // namespace render
