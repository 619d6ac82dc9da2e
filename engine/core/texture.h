#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "math.h"

namespace moor {

// Backend-owned pixels or GPU handle behind a texture.
class BackendTexture {
public:
    virtual ~BackendTexture() = default;
};

struct Texture {
    std::string name;   // the bare name asked for
    std::string path;   // resolved file, empty when missing
    Size size;          // picture size in design units
    bool placeholder = false;  // missing or undecodable: drawn as a visible checker
    std::shared_ptr<BackendTexture> handle;
};
using TexturePtr = std::shared_ptr<Texture>;

// Decodes pictures. Headless reads only what it needs for sizes; desktop decodes pixels.
class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    // Fills size (and handle, if the backend wants one). False when the file cannot be decoded.
    virtual bool load(const std::string& path, Texture& out) = 0;
};

// Renders text for labels.
class FontBackend {
public:
    virtual ~FontBackend() = default;
    // A texture holding `text`; its size is the text's extent. fontPath empty means missing.
    virtual TexturePtr renderText(const std::string& fontPath, float size, const std::string& text,
                                  bool& ok) = 0;
};

// One texture per picture name; logs a missing or broken file once.
class TextureCache {
public:
    static TextureCache& get();
    TexturePtr load(const std::string& name);
    void purgeUnused();  // drop pictures no node uses any more
    void clear() {
        cache_.clear();
        reported_.clear();
    }
    size_t size() const { return cache_.size(); }
    static constexpr float kPlaceholderSize = 64.f;

private:
    std::map<std::string, TexturePtr> cache_;
    std::set<std::string> reported_;  // outlives purges: a scene change must not say it again
};

}  // namespace moor
