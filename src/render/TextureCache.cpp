/*
 * Turns image files into mipmapped OpenGL textures on first request and answers later requests for
 * the same path from a map. Failures are stored too, as 0.
 */
#include "render/TextureCache.h"

#include <stb_image.h>

#include "engine/Log.h"

namespace render {
namespace {

// Level and asset names come from data files: keep them inside the data folder.
bool insideFolder(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute()) {
        return false;
    }
    // Any ".." part is refused, even in "a/../b.png", which would stay inside the folder.
    for (const auto& part : relative) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

// Needs the GL context that made the textures to be still current.
TextureCache::~TextureCache() {
    for (auto& [path, id] : textures_) {
        if (id != 0) {
            glDeleteTextures(1, &id);
        }
    }
}

// The map's key is `path` alone; `dataFolder` counts only on the first request.
GLuint TextureCache::get(const std::filesystem::path& dataFolder, const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) {
        return it->second;
    }
    GLuint id = 0;
    const std::filesystem::path relative(path);
    if (!insideFolder(relative)) {
        engine::debugLog("texture " + path + ": not a path inside the data folder");
    } else {
        int w = 0;
        int h = 0;
        int channels = 0;
        stbi_set_flip_vertically_on_load(1);  // GL rows run bottom up
        // Asking for 4 channels makes each pixel RGBA whatever the file holds, which matches the
        // upload format and GL's default 4-byte row alignment.
        unsigned char* pixels =
            stbi_load((dataFolder / relative).string().c_str(), &w, &h, &channels, 4);
        if (pixels == nullptr) {
            engine::debugLog("texture " + path + ": cannot read it");
        } else {
            glGenTextures(1, &id);
            glBindTexture(GL_TEXTURE_2D, id);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            // Leaves no 2D texture bound on the active unit, so callers bind theirs after a first
            // load.
            glBindTexture(GL_TEXTURE_2D, 0);
            stbi_image_free(pixels);
        }
    }
    // Storing 0 as well keeps a bad file from being read and logged again each frame.
    textures_[path] = id;
    return id;
}

}  // namespace render
